/*
 * Checks a timeline moved by hand, then a player that moves one with the world's scaled time. The
 * first tests call moveTo and read back the markers it passed and whether the end was reached. The
 * player tests collect its signals in one log, so the order of cues and end is checked along with
 * their number. Both use the same three cues.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/timeline.h"
#include "platform/core/timeline_player.h"
#include "platform/core/world.h"

namespace spire {
namespace {

// Markers given out of order, one at the very start: length 3, cues at 0, 1 and 2.
Timeline threeCues() {
  Timeline t;
  t.length = 3;
  t.markers = {{2, "c"}, {0, "a"}, {1, "b"}};
  return t;
}

std::vector<std::string> names(const Timeline& t, const Timeline::Move& m) {
  std::vector<std::string> out;
  // fired holds indices into t.markers, so t must be the timeline that made the move.
  for (int i : m.fired) out.push_back(t.markers[size_t(i)].name);
  return out;
}

TEST(Timeline, MovesFireEachPassedMarkerOnceInTimeOrderAndTheEndOnce) {
  struct Step {
    double to;
    std::vector<std::string> fired;
    bool ended;
    double timeAfter;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Steps of a case share one timeline, so each starts where the last stopped. Going back from 3
  // to 1.5 re-arms only c, at 2; a and b stay fired, and the next move to 3 gives c and the end.
  const std::vector<Case> cases = {
      {"played through in small steps",
       {{0, {"a"}, false, 0}, {0.5, {}, false, 0.5}, {1.5, {"b"}, false, 1.5}, {3, {"c"}, true, 3}}},
      {"a skip far past the end passes every cue left, in order, and ends at the length",
       {{0.5, {"a"}, false, 0.5}, {300, {"b", "c"}, true, 3}, {300, {}, false, 3}}},
      {"a cue exactly on the time fires",
       {{1, {"a", "b"}, false, 1}, {1, {}, false, 1}}},
      {"moving back re-arms the cues after the new time and the end",
       {{3, {"a", "b", "c"}, true, 3}, {1.5, {}, false, 1.5}, {3, {"c"}, true, 3}}},
      {"a time below zero clamps to the start",
       {{-5, {"a"}, false, 0}}},
      {"NaN is refused and moves nothing",
       {{1.5, {"a", "b"}, false, 1.5}, {std::nan(""), {}, false, 1.5}, {3, {"c"}, true, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Timeline t = threeCues();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      Timeline::Move m = t.moveTo(s.to);
      EXPECT_EQ(names(t, m), s.fired);
      EXPECT_EQ(m.ended, s.ended);
      EXPECT_DOUBLE_EQ(t.time(), s.timeAfter);
    }
  }
}

TEST(Timeline, RewindArmsEverythingAgainWithoutFiring) {
  Timeline t = threeCues();
  t.moveTo(3);
  t.rewind();
  EXPECT_EQ(t.time(), 0);
  EXPECT_FALSE(t.atEnd());
  // The cue at 0 is armed again too, so one move gives all three.
  EXPECT_EQ(names(t, t.moveTo(3)), (std::vector<std::string>{"a", "b", "c"}));
}

struct heard {
  std::vector<std::string> log;
};

// The world owns the returned player. Its listeners keep a reference to h, so h must live as long
// as signals can fire. They are added before play, which already signals the cue at 0.
TimelinePlayer& player(World& w, heard& h) {
  auto& p = w.createObject("director").addComponent<TimelinePlayer>();
  p.timeline = threeCues();
  p.signalled.add([&h](const std::string& n) { h.log.push_back(n); });
  p.ended.add([&h] { h.log.push_back("end"); });
  return p;
}

TEST(TimelinePlayer, PlaysOnScaledTimeAndStopsAtTheEndOnce) {
  World w;
  heard h;
  TimelinePlayer& p = player(w, h);
  p.play();
  EXPECT_EQ(h.log, (std::vector<std::string>{"a"}));
  for (int i = 0; i < 60; ++i) w.frame(0.02f);  // 1.2 s
  EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b"}));
  w.setTimeScale(0);
  for (int i = 0; i < 200; ++i) w.frame(0.02f);
  EXPECT_EQ(h.log.size(), 2u) << "a frozen game holds the timeline";
  w.setTimeScale(1);
  // 4 s of frames, more than the 1.8 s left after the first 1.2, so a second end would show up in
  // the log.
  for (int i = 0; i < 200; ++i) w.frame(0.02f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b", "c", "end"}));
  EXPECT_FALSE(p.playing);
  EXPECT_DOUBLE_EQ(p.time(), 3);
}

TEST(TimelinePlayer, SkippingMidwayFiresTheCuesLeftAndTheEndOnceAndAnotherPlayStartsAgain) {
  World w;
  heard h;
  TimelinePlayer& p = player(w, h);
  p.play();
  // Stops short of b at 1, so the skip still has b and c to fire.
  w.frame(0.5f);
  p.skipToEnd();
  // The second skip finds nothing left and must not log another end.
  p.skipToEnd();
  EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b", "c", "end"}));
  for (int i = 0; i < 10; ++i) w.frame(0.02f);
  EXPECT_EQ(h.log.size(), 4u);
  p.play();
  EXPECT_TRUE(p.playing);
  EXPECT_EQ(h.log.back(), "a") << "play from the end runs the sequence again";
}

}  // namespace
}  // namespace spire
