/*
 * Pins down the grammar of control commands, with no world or port involved. Tables of lines go
 * through parseControlCommand, which yields either a command (verb, text, down flag, numbers) or
 * an error text. One table lists lines with the exact fields expected, another lists lines that
 * must be refused, and a last test sorts verbs by what controlVerbIsInput says of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/control_command.h"

namespace spire {
namespace {

// Lines that are commands, and what the port is told to do.
TEST(ControlCommand, ReadsEveryCommandWithItsArguments) {
  // Expected result for one line. Fields a verb does not use keep their empty values: `click 0
  // 960` has no text, down is false and n holds two numbers.
  struct Case {
    std::string line;
    ControlVerb verb;
    std::string text;
    bool down;
    std::vector<double> n;
  };
  // Several rows sit on a limit: steps run from 0 to 100000, and a world coordinate of 1000000
  // passes while the refusal table has 1000001. `clickworld` takes two or three numbers, so count
  // tells the forms apart.
  const Case cases[] = {
      {"press left", ControlVerb::Press, "left", false, {}},
      {"  release   right ", ControlVerb::Release, "right", false, {}},
      {"button Back down", ControlVerb::Button, "Back", true, {}},
      {"button Submit up", ControlVerb::Button, "Submit", false, {}},
      {"click 0 960", ControlVerb::Click, "", false, {0, 960}},
      {"step 0", ControlVerb::Step, "", false, {0}},
      {"step 100000", ControlVerb::Step, "", false, {100000}},
      {"state", ControlVerb::State, "", false, {}},
      {"scene tower0", ControlVerb::Scene, "tower0", false, {}},
      {"screenshot out.png", ControlVerb::Screenshot, "out.png", false, {}},
      {"quit", ControlVerb::Quit, "", false, {}},
      {"log", ControlVerb::Log, "", false, {}},
      {"ui", ControlVerb::Ui, "", false, {}},
      {"save", ControlVerb::Save, "", false, {}},
      {"sceneList", ControlVerb::SceneList, "", false, {}},
      // Labels and prefixes are the rest of the line: inner spaces stay, outer ones go.
      {"tap MAIN MENU", ControlVerb::Tap, "MAIN MENU", false, {}},
      {"tap   PLAY  ", ControlVerb::Tap, "PLAY", false, {}},
      {"objects 12 ", ControlVerb::Objects, "12", false, {}},
      {"objects Sound: walk", ControlVerb::Objects, "Sound: walk", false, {}},
      {"clickworld 1.5 -2", ControlVerb::ClickWorld, "", false, {1.5, -2}},
      {"clickworld 1 2 -3.25", ControlVerb::ClickWorld, "", false, {1, 2, -3.25}},
      {"drag 10 20 300 400 30", ControlVerb::Drag, "", false, {10, 20, 300, 400, 30}},
      {"touch 100 900 down", ControlVerb::Touch, "", true, {100, 900}},
      {"touch 100 900 up", ControlVerb::Touch, "", false, {100, 900}},
      {"place -12.5 1000000", ControlVerb::Place, "", false, {-12.5, 1e6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ControlParse p = parseControlCommand(c.line);
    // An assertion, because the lines below dereference the command; a failure ends the test at
    // this row.
    ASSERT_TRUE(p.command) << p.error;
    EXPECT_EQ(p.command->verb, c.verb);
    EXPECT_EQ(p.command->text, c.text);
    EXPECT_EQ(p.command->down, c.down);
    // The count must match before n is compared, since the loop covers just the expected numbers
    // and would miss extra ones.
    ASSERT_EQ(p.command->count, int(c.n.size()));
    for (size_t i = 0; i < c.n.size(); ++i) EXPECT_DOUBLE_EQ(p.command->n[i], c.n[i]);
  }
}

// Everything else is refused with a reason: the port then answers ok:false and does nothing.
TEST(ControlCommand, RefusesMalformedLinesWithAReason) {
  // One character over the limit, while longestText is exactly at it, so the pair fixes the
  // boundary from both sides.
  const std::string longText(kMaxControlText + 1, 'a');
  const std::string longestText(kMaxControlText, 'a');
  // Verbs are case sensitive, hence `Step 1`. The row with an embedded zero passes its length, 7,
  // because a plain literal would end at the zero and become the valid `tap A`.
  const std::string bad[] = {
      "", "   ", "jump", "Step 1", "sceneslist",
      // missing and extra arguments
      "press", "press left now", "button Back", "button Back down now", "click 1", "click 1 2 3", "step",
      "step 1 2", "state now", "scene", "scene a b", "screenshot", "quit please", "log all", "ui now",
      "save now", "sceneList all", "objects", "objects    ", "tap", "tap   ", "clickworld 1", "clickworld 1 2 3 4",
      "drag 1 2 3 4", "drag 1 2 3 4 5 6", "touch 1 2", "touch 1 2 down now", "place 1", "place 1 2 3",
      // words and numbers that are not what the command takes
      "press up", "button Back sideways", "touch 1 2 held", "step -1", "step 1.5", "step 5x", "step +5",
      "step 1e3", "step 100001", "step 99999999999999999999", "click -1 5", "click 100001 5", "click a b",
      "click 1.5 2", "drag 1 2 3 4 0", "drag 1 2 3 4 100001", "drag 1 2 3 -4 5", "touch -1 2 down",
      "touch 1 2.5 up", "clickworld nan 0", "clickworld 0 inf", "clickworld 0 -inf", "clickworld 1e999 0",
      "clickworld 1000001 0", "clickworld 0x10 0", "clickworld 1,5 0", "place 0 nan", "place - 1",
      // texts too long, and control characters anywhere
      "tap " + longText, "objects " + longText, "scene " + longText, "button " + longText + " down",
      "screenshot " + longText, "state\t", "tap PLAY\x01", std::string("tap A\0B", 7), "step 1\x7f", "quit\r",
  };
  for (const std::string& line : bad) {
    // Over-long rows are cut to 80 characters so that a failure message stays readable.
    SCOPED_TRACE(line.size() > 80 ? line.substr(0, 80) + "..." : line);
    ControlParse p = parseControlCommand(line);
    EXPECT_FALSE(p.command);
    EXPECT_FALSE(p.error.empty());
    EXPECT_LT(p.error.size(), 200u) << "an error quotes at most a short piece of the line";
  }
  // The limits themselves are accepted.
  EXPECT_TRUE(parseControlCommand("tap " + longestText).command);
  EXPECT_TRUE(parseControlCommand("objects " + longestText).command);
}

// The port refuses these input verbs while a replay plays. `place` counts as no input although it
// moves the player. The lines must parse, as their command is read directly.
TEST(ControlCommand, TheInputCommandsAreThoseThatFeedTheGamesInput) {
  for (const char* line : {"press left", "release right", "button Back down", "click 1 2", "tap PLAY",
                           "clickworld 0 0", "drag 1 2 3 4 5", "touch 1 2 down"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(controlVerbIsInput(parseControlCommand(line).command->verb));
  }
  for (const char* line : {"step 1", "state", "scene a", "log", "objects a", "ui", "save", "sceneList", "place 0 0",
                           "screenshot a.png", "quit"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(controlVerbIsInput(parseControlCommand(line).command->verb));
  }
}

}  // namespace
}  // namespace spire
