// The introduction as a newcomer plays it, through the control port alone: the boot sends a
// fresh device there, the player runs into the end trigger, the closing book opens within 6 s,
// its close stores the finished flag and the field loads 2.5 s later; the next start goes to the
// main menu. Every way through the closing (played out, skipped, a book already seen) ends the
// level exactly once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/save_game_manager.h"
#include "story/story_memory.h"
#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

class IntroductionRoad : public ControlSession {
 protected:
  static bool ending(const json& s) { return s["introduction"].is_object() && s["introduction"]["ending"] == true; }
  static bool bookOpened(const json& s) {
    return s["introduction"].is_object() && s["introduction"]["bookOpened"] == true;
  }
  static bool leaving(const json& s) { return s["introduction"].is_object() && s["introduction"]["leaving"] == true; }
  // Taps the book on through its pages until the level leaves (or the budget ends).
  json readTheBook(int taps) {
    json s = ok("state");
    for (int i = 0; i < taps && !leaving(s); ++i) {
      if (s["book"].is_object()) ok("click 270 480");
      s = ok("step 10");
    }
    return s;
  }
  // From the level's end to the field: returns the game time, measured from endLevel, at which
  // the scene loader was asked for the field.
  double untilTheFieldLoads(const json& left) {
    const double leftAt = left["introduction"]["leftAt"];
    json s = left;
    double askedAfter = -1;
    for (int i = 0; i < 600 && askedAfter < 0; ++i) {
      if (sceneLoader::loading && s["introduction"].is_object())
        askedAfter = s["introduction"]["time"].get<double>() - leftAt;
      if (askedAfter < 0) s = ok("step 1");
    }
    s = stepUntil(900, inScene("field0-0"));
    EXPECT_EQ(s["scene"], "field0-0");
    return askedAfter;
  }
};

TEST_F(IntroductionRoad, AFirstStartPlaysItToTheBookAndOnIntoTheFieldTheNextGoesToTheMenu) {
  world_->loadSceneNow("boot");
  json s = stepUntil(600, inScene("introduction"));
  ASSERT_EQ(s["scene"], "introduction") << "a new device starts with the introduction";
  EXPECT_TRUE(s["cutscene"].is_null()) << "no shots before the closing sequence: the rig has the camera";
  EXPECT_EQ(s["story"]["finishedIntro"], false);

  // The comet lands, the player climbs out and runs on its own to the tower's door, the leading
  // camera shaking at the impact and then running ahead of it.
  bool shook = false, ledAhead = false;
  for (int i = 0; i < 60 * 20 && !ending(s); ++i) {
    s = ok("step 1");
    if (s["leadingCamera"].is_object() && s["player"].is_object()) {
      shook = shook || s["leadingCamera"]["shake"][0].get<double>() > 0;
      ledAhead = ledAhead || s["camera"]["x"].get<double>() > s["player"]["x"].get<double>() + 2;
    }
  }
  ASSERT_TRUE(ending(s)) << "the player never reached the end trigger";
  EXPECT_TRUE(shook) << "the impact shakes the leading camera";
  EXPECT_TRUE(ledAhead) << "the view leads ahead of the run";
  EXPECT_TRUE(s["leadingCamera"].is_null()) << "the closing stops the rig";
  EXPECT_EQ(s["player"]["scripted"], true) << "the walk to the door is the script's";
  const double triggeredAt = s["introduction"]["endTriggeredAt"];
  // The closing shots go up the tower from the door, each in turn, the camera following.
  std::vector<std::string> shotsSeen;
  double lastY = -1e9;
  bool climbing = true;
  for (int i = 0; i < 60 * 7 && !bookOpened(s); ++i) {
    s = ok("step 1");
    if (s["cutscene"].is_object() && s["cutscene"]["shot"].is_string()) {
      std::string shot = s["cutscene"]["shot"];
      if (shotsSeen.empty() || shotsSeen.back() != shot) shotsSeen.push_back(shot);
      if (shot != "book") {
        climbing = climbing && s["camera"]["y"].get<double>() >= lastY - 1e-3;
        if (!climbing) ADD_FAILURE() << shot << " " << s["camera"].dump() << " after " << lastY;
        lastY = s["camera"]["y"];
      }
    }
  }
  // The rest on the book's shot may come just after the book opens.
  if (shotsSeen.size() == 4 && shotsSeen.back() == "book") shotsSeen.pop_back();
  EXPECT_EQ(shotsSeen, (std::vector<std::string>{"door", "tower", "top"}));
  EXPECT_TRUE(climbing) << "the camera only rises through the shots";
  ASSERT_TRUE(bookOpened(s));
  EXPECT_LE(s["introduction"]["time"].get<double>() - triggeredAt, 6.0 + 1.0 / 30);
  s = ok("step 2");
  EXPECT_TRUE(s["book"].is_object()) << "the book is on screen";
  EXPECT_EQ(s["story"]["finishedIntro"], false) << "stored only once the book has closed";

  s = readTheBook(400);
  ASSERT_TRUE(leaving(s)) << "the book never closed";
  EXPECT_EQ(s["story"]["finishedIntro"], true);
  EXPECT_EQ(ok("save")["record"]["story"]["finishedIntro"], true) << "written through to the store at once";
  EXPECT_NEAR(untilTheFieldLoads(s), 2.5, 0.05);

  // The next start of the program reads the record afresh and goes to the main menu.
  saveGameManager::currentSave.reset();
  ok("scene boot");
  s = stepUntil(600, inScene("mainMenu"));
  EXPECT_EQ(s["scene"], "mainMenu");
}

TEST_F(IntroductionRoad, EveryWayThroughTheClosingEndsTheLevelOnce) {
  struct Case {
    const char* name;
    bool skip;         // either control mid-sequence
    bool bookPlayed;   // the book was already shown this run
  };
  for (const Case& c : {Case{"played out", false, false}, Case{"skipped mid-sequence", true, false},
                        Case{"book already played", false, true}, Case{"skipped, book already played", true, true}}) {
    SCOPED_TRACE(c.name);
    storyMemory::of(*world_).playedBooks.clear();
    if (c.bookPlayed) storyMemory::of(*world_).playedBooks.push_back("introduction");
    world_->loadSceneNow("introduction");
    json s = stepUntil(60 * 20, ending);
    ASSERT_TRUE(ending(s));
    s = ok("step 60");
    ASSERT_TRUE(s["timeline"]["playing"]) << s["timeline"].dump();
    if (c.skip) {
      ok("press right");
      s = ok("step 1");
      ok("release right");
      EXPECT_FALSE(s["timeline"]["playing"]);
      EXPECT_DOUBLE_EQ(s["timeline"]["time"].get<double>(), s["timeline"]["length"].get<double>())
          << "a skip goes to the sequence's real end";
      EXPECT_TRUE(bookOpened(s)) << "a skipped sequence opens the book at once";
      s = ok("step 1");
      EXPECT_EQ(s["cutscene"]["playing"], false) << "the skip ends the shots too";
      EXPECT_EQ(s["cutscene"]["shot"], "book") << "and the camera rests where the book is";
    }
    s = readTheBook(400);
    ASSERT_TRUE(leaving(s));
    const double leftAt = s["introduction"]["leftAt"];
    // Presses after the end change nothing: the end is taken once.
    ok("press left");
    ok("step 1");
    ok("release left");
    s = ok("step 1");
    EXPECT_EQ(s["introduction"]["leftAt"], leftAt);
    EXPECT_NEAR(untilTheFieldLoads(s), 2.5, 0.05);
    s = ok("step 180");
    EXPECT_EQ(s["scene"], "field0-0") << "one load, not a second";
    EXPECT_EQ(s["story"]["finishedIntro"], true);
  }
}

}  // namespace
}  // namespace spire
