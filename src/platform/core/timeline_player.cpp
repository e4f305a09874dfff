#include "platform/core/timeline_player.h"

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"

namespace spire {

namespace {

// The playing timeline, else the first one of the scene; null when there is none.
const StateBlock kTimelineBlock("timeline", [](World& w) -> nlohmann::json {
  TimelinePlayer* shown = nullptr;
  w.enabled<TimelinePlayer>().each([&](TimelinePlayer& t) {
    if (!shown || (t.playing && !shown->playing)) shown = &t;
  });
  if (!shown) return nullptr;
  return {{"name", shown->object().name()},
          {"time", shown->time()},
          {"playing", shown->playing},
          {"length", shown->length()},
          {"ended", shown->timeline.atEnd()}};
});

}  // namespace

void TimelinePlayer::start() {
  if (playOnAwake && !playing) play();
}

void TimelinePlayer::play() {
  if (timeline.atEnd()) timeline.rewind();
  playing = true;
  // Markers at the very start fire as the sequence begins.
  setTime(timeline.time());
}

void TimelinePlayer::stop() {
  playing = false;
  timeline.rewind();
  evaluated.invoke(0);
}

void TimelinePlayer::setTime(double t) {
  Timeline::Move move = timeline.moveTo(t);
  // A listener may end the scene (a deferred destroy) or stop us; the handle guards the rest.
  Ref<TimelinePlayer> me(this);
  evaluated.invoke(timeline.time());
  for (int i : move.fired) {
    if (!me) return;
    std::string name = timeline.markers[size_t(i)].name;
    signalled.invoke(name);
  }
  if (!me) return;
  if (move.ended) {
    playing = false;
    ended.invoke();
  }
}

void TimelinePlayer::update(float dt) {
  if (!playing) return;
  setTime(timeline.time() + dt);
}

}  // namespace spire
