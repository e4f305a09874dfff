/*
 * Exercises coroutines and timed calls that a component starts and the world's frames drive. The
 * routine functions write to their host's log at each stage, and the tests compare that log after
 * a chosen number of frames. Together they pin down when a wait ends, which clock it follows, and
 * what stops a routine or a scheduled call.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace spire {
namespace {

class host : public Behaviour<host> {
 public:
  std::vector<std::string> log;
};

Routine scaledWait(host& h, float s) {
  h.log.push_back("before");
  co_await waitSeconds(s);
  h.log.push_back("after");
}

Routine realWait(host& h, float s) {
  co_await waitRealSeconds(s);
  h.log.push_back("real");
}

// With n = 2 it logs f0 when started and f1 in the first frame, and it finishes in the second,
// because the last wait must also end.
Routine frames(host& h, int n) {
  for (int i = 0; i < n; ++i) {
    h.log.push_back("f" + std::to_string(i));
    co_await nextFrame();
  }
}

Routine parent(host& h) {
  h.log.push_back("parent start");
  // Awaiting the handle holds the parent until the child is done, so "parent end" can't come
  // before f1.
  co_await h.startRoutine(frames(h, 2));
  h.log.push_back("parent end");
  co_await RoutineHandle{};  // a routine never started counts as finished
  h.log.push_back("parent after none");
}

TEST(Routines, RunToFirstWaitAtOnceThenResumeAfterUpdates) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  auto r = h.startRoutine(frames(h, 2));
  EXPECT_EQ(h.log, (std::vector<std::string>{"f0"}));
  w.frame(0.016f);
  EXPECT_EQ(h.log.back(), "f1");
  w.frame(0.016f);
  EXPECT_TRUE(r.done());
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  w.setTimeScale(0);
  h.startRoutine(scaledWait(h, 0.1f));
  h.startRoutine(realWait(h, 0.1f));
  // Twenty frames of 0.02 pass 0.4 s of real time but no scaled time, so only the real wait of 0.1
  // s ends.
  for (int i = 0; i < 20; ++i) w.frame(0.02f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"before", "real"}));
  w.setTimeScale(1);
  // Six frames add 0.12 s of scaled time, enough for the 0.1 s wait.
  for (int i = 0; i < 6; ++i) w.frame(0.02f);
  EXPECT_EQ(h.log.back(), "after");
}

TEST(Routines, NestedRoutineIsAwaited) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  h.startRoutine(parent(h));
  for (int i = 0; i < 4; ++i) w.frame(0.016f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"parent start", "f0", "f1", "parent end", "parent after none"}));
}

TEST(Routines, StoppedByCallDeactivationAndDestruction) {
  World w;
  SceneObject& o = w.createObject("h");
  auto& h = o.addComponent<host>();
  auto a = h.startRoutine(frames(h, 100));
  h.stopAllRoutines();
  EXPECT_TRUE(a.done());

  auto b = h.startRoutine(frames(h, 100));
  o.setActive(false);
  EXPECT_TRUE(b.done());
  o.setActive(true);
  // The count includes f0 from both routines, so a stopped routine that resumed would show up as
  // an extra entry.
  size_t before = h.log.size();
  w.frame(0.016f);
  EXPECT_EQ(h.log.size(), before);  // nothing resumes after reactivation

  auto c = h.startRoutine(frames(h, 100));
  w.destroyImmediate(o);
  EXPECT_TRUE(c.done());
  EXPECT_EQ(w.runningRoutineCount(), 0u);
}

TEST(Routines, CannotStartOnInactiveObject) {
  World w;
  SceneObject& o = w.createObject("h");
  auto& h = o.addComponent<host>();
  o.setActive(false);
  // The handle reads as done and the body never runs: frames would otherwise log f0 before its
  // first wait.
  auto r = h.startRoutine(frames(h, 3));
  EXPECT_TRUE(r.done());
  EXPECT_TRUE(h.log.empty());
}

Routine fixedWaiter(host& h) {
  co_await nextFixedStep();
  h.log.push_back("fixed");
}

TEST(Routines, FixedStepWaitResumesAfterAPhysicsStep) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  h.startRoutine(fixedWaiter(h));
  w.frame(0.01f);  // no fixed step yet
  EXPECT_TRUE(h.log.empty());
  // The two frames of 0.01 add up to one fixed step of 0.02.
  w.frame(0.01f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"fixed"}));
}

Routine throwing(host& h) {
  // Waiting first moves the throw out of startRoutine and into the frame that resumes the routine.
  co_await nextFrame();
  throw std::runtime_error("bad data");
}

TEST(Routines, AFailingRoutineEndsWithoutEscaping) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  auto r = h.startRoutine(throwing(h));
  EXPECT_NO_THROW(w.frame(0.016f));
  EXPECT_TRUE(r.done());
}

TEST(ScheduledCalls, FireOnScaledTimeRepeatAndCancel) {
  World w;
  auto& h = w.createObject("h").addComponent<host>();
  h.invoke("hide", 0.1f, [&] { h.log.push_back("hide"); });
  // A zero delay still waits for the next frame. The tick fires at 0.05 and again at 0.1, when
  // hide is due too and is logged ahead of it.
  h.invokeRepeating("tick", 0.0f, 0.1f, [&] { h.log.push_back("tick"); });
  EXPECT_TRUE(h.isInvoking("hide"));
  w.frame(0.05f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"tick"}));
  w.frame(0.05f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"tick", "hide", "tick"}));
  EXPECT_FALSE(h.isInvoking("hide"));
  w.setTimeScale(0);
  for (int i = 0; i < 5; ++i) w.frame(0.05f);
  EXPECT_EQ(h.log.size(), 3u);
  w.setTimeScale(1);
  // Without a name it cancels the repeating tick as well; the 0.2 s frame would otherwise fire it.
  h.cancelInvoke();
  w.frame(0.2f);
  EXPECT_EQ(h.log.size(), 3u);
  EXPECT_FALSE(h.isInvoking());
}

TEST(ScheduledCalls, DroppedWhenTheOwnerIsDestroyed) {
  World w;
  SceneObject& o = w.createObject("h");
  bool fired = false;
  o.addComponent<host>().invoke("x", 0.01f, [&] { fired = true; });
  w.destroy(o);
  // A zero-length frame carries out the deferred destroy without advancing time, so the owner is
  // gone before the 0.01 s call is due.
  w.frame(0.0f);
  w.frame(0.1f);
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace spire
