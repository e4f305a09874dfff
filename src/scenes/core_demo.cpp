/*
 * Sets up a parent and a child object whose logger writes each hook it receives. On start the
 * logger also launches a routine and a scheduled call, so their lines appear among those of the
 * frame hooks. The update hooks log only up to a frame limit held by each object, and fixedUpdate
 * only for the first steps the world counts.
 */
#include "scenes/core_demo.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {

namespace {

// Logs the hooks it receives, with the frame number, so a headless run shows the frame order.
class lifecycleLogger : public Behaviour<lifecycleLogger> {
 public:
  int logUpdatesUntilFrame = 3;

  void onCreate() override { say("onCreate"); }
  void onEnable() override { say("onEnable"); }
  void start() override {
    say("start");
    startRoutine(countdown());
    invoke("halfway", 1.0f, [this] { say("scheduled call after 1 s of game time"); });
  }
  void fixedUpdate(float) override {
    if (world().time().fixedStepCount < 2) say("fixedUpdate");
  }
  void update(float) override {
    if (static_cast<int>(world().time().frameCount) <= logUpdatesUntilFrame) say("update");
  }
  void lateUpdate(float) override {
    if (static_cast<int>(world().time().frameCount) <= logUpdatesUntilFrame) say("lateUpdate");
  }
  void onDisable() override { say("onDisable"); }
  void onDestroy() override { say("onDestroy"); }

 private:
  Routine countdown() {
    // Three waits of 0.5 s put the last line about 1.5 s after the routine begins, later than the
    // scheduled call.
    for (int i = 3; i > 0; --i) {
      say("routine: " + std::to_string(i));
      co_await waitSeconds(0.5f);
    }
    say("routine: done");
  }
  void say(const std::string& what) {
    debugLog::info("[frame " + std::to_string(world().time().frameCount) + "] " + object().name() + ": " + what);
  }
};

}  // namespace

void registerCoreDemoScene(SceneRegistry& registry) {
  registry.add("coreDemo", [](Scene& scene) {
    SceneObject& a = scene.createObject("Alpha");
    a.addComponent<lifecycleLogger>();
    SceneObject& b = scene.createObject("Beta", &a);
    b.addComponent<lifecycleLogger>().logUpdatesUntilFrame = 1;
  });
}

}  // namespace spire
