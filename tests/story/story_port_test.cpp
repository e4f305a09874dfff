#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "story/glyph_translator.h"
#include "story/story_memory.h"
#include "story/picture_book_trigger.h"
#include "support/headless_world.h"

namespace spire {
namespace {

using nlohmann::json;

// The story as an outside tool sees it: only through the control port.
struct StoryPort : ::testing::Test {
  StoryPort() {
    registerGameScenes(*registry);
    world.getOrAddSystem<RenderSystem>().setScreenSize({540, 960});
  }
  json send(const std::string& line) { return json::parse(port.handle(line)); }
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  World world{registry};
  ControlPort port{world};
};

TEST_F(StoryPort, TheClosingBookPagesOnTapsNarratesAndCloses) {
  addHeadlessInput(world);
  world.loadSceneNow("bookDemo");
  json s = send("step 30");
  ASSERT_TRUE(s["book"].is_object()) << s.dump();
  EXPECT_EQ(s["book"]["page"], 0);
  EXPECT_EQ(s["book"]["pages"], 6);
  EXPECT_EQ(s["book"]["closing"], false);
  EXPECT_EQ(s["dialogue"]["typing"], true);
  EXPECT_EQ(s["dialogue"]["visible"], true);

  // A tap anywhere completes the line being typed, the next one moves on.
  ASSERT_EQ(send("click 270 480")["ok"], true);
  s = send("step 5");
  EXPECT_EQ(s["dialogue"]["typing"], false);
  EXPECT_EQ(s["dialogue"]["text"], "Long ago, a tower stood alone at the edge of the world.");
  send("click 270 480");
  s = send("step 5");
  EXPECT_EQ(s["dialogue"]["line"], 1);
  EXPECT_EQ(s["book"]["page"], 0);

  // Left alone it goes on to the end, fades and is gone.
  int lastPage = 0;
  for (int i = 0; i < 60 && send("state")["book"].is_object(); ++i) {
    s = send("step 60");
    if (s["book"].is_object()) lastPage = s["book"]["page"].get<int>();
  }
  EXPECT_EQ(lastPage, 5);
  s = send("state");
  EXPECT_TRUE(s["book"].is_null());
  EXPECT_TRUE(s["dialogue"].is_null());
}

TEST_F(StoryPort, TowerBubblesTypeGlyphsAsThePlayerPasses) {
  loadHeadlessTower(world, 7);
  json s = send("step 240");
  ASSERT_TRUE(s["bubbles"].is_array());
  ASSERT_GE(s["bubbles"].size(), 1u);
  const json& first = s["bubbles"][0];
  EXPECT_EQ(first["open"], true) << "the first speaker stands at the start";
  ASSERT_TRUE(s["glyphs"].is_string());
  const std::string known = s["glyphs"];
  const std::string text = first["text"];
  // Known letters in white capitals, the others as yellow glyphs.
  EXPECT_NE(text.find("<color="), std::string::npos);
  for (char c : known) EXPECT_EQ(text.find(std::string("<color=yellow>") + char(c - 'A' + 'a') + "<"), std::string::npos);
}

// Whether the letters are drawn by the first bubble or were drawn before the level began, a
// seeded tower makes the same draws from the shared generator: its floors never depend on the
// bubbles.
TEST(StoryDraws, BubblesLeaveASeededTowersDrawsAlone) {
  auto run = [](bool lettersDrawnBefore) {
    auto registry = std::make_shared<SceneRegistry>();
    registerGameScenes(*registry);
    World world{registry};
    if (lettersDrawnBefore) storyMemory::of(world).letters = GlyphAlphabet();
    loadHeadlessTower(world, 7);
    std::vector<Random::State> states;  // the shared generator after every frame
    for (int i = 0; i < 300; ++i) {
      world.frame(ControlPort::kFrameStep);
      states.push_back(world.random().state());
    }
    return states;
  };
  const auto drawnByTheFirstBubble = run(false);
  EXPECT_TRUE(drawnByTheFirstBubble == run(true));
}

}  // namespace
}  // namespace spire
