/*
 * Turns each command line into an action on the world and one line of JSON. handle() parses the
 * text and run() switches on the verb, first refusing input verbs while a replay plays. Pointer
 * and button commands only inject raw events; frames run in stepFrames(), which also sends what a
 * click or drag still owes, kept in pendingRelease_ and drag_. A click or drag therefore needs a
 * later step to finish, while a touch stays in touches_ until it is lifted. runControlPort()
 * repeats this over a stream until quit or the end of input.
 */
#include "scenes/control_port.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "core/save_game_manager.h"
#include "core/save_record_view.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/storage/settings_store.h"
#include "scenes/control_objects.h"
#include "scenes/control_state.h"
#include "scenes/control_ui.h"

namespace spire {

namespace {

using nlohmann::json;

// The refusal in run() spells this number out as a word, so change both together.
constexpr size_t kMaxTouches = 10;

// Answers are one line whatever the game's texts hold: invalid UTF-8 is replaced, not thrown on.
std::string line(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Counts bytes, so a 61-byte name keeps 60 and gains three dots. A multibyte character may be
// split; line() replaces the broken part when the answer is written.
std::string cut(std::string_view s) {
  constexpr size_t kMax = 60;
  return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
}

std::string pixels(Vec2 p) { return std::to_string(long(p.x)) + " " + std::to_string(long(p.y)); }

// The data folder's files, so a tool sees what the game keeps (names and sizes, never contents).
json dataFiles(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, uintmax_t>> found;
  std::error_code ec;
  // Errors land in ec instead of being thrown: a folder that cannot be opened gives an empty list,
  // and a failed increment ends the list with what was found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    uintmax_t size = it->file_size(fe);
    found.emplace_back(it->path().filename().string(), fe ? 0 : size);
  }
  // Directory order is unspecified, so sorting keeps the answer the same for the same files.
  std::sort(found.begin(), found.end());
  json list = json::array();
  for (auto& [name, size] : found) list.push_back({{"name", name}, {"bytes", size}});
  return list;
}

}  // namespace

std::string ControlPort::error(std::string_view text) const {
  return line(json{{"ok", false}, {"error", std::string(text)}, {"frame", frame_}});
}

std::string ControlPort::ok() const { return line(json{{"ok", true}, {"frame", frame_}}); }

std::string ControlPort::stateJson() const { return controlStateJson(world_, frame_); }

// Returns false when the button is unknown or has no keyboard binding; bindings of other kinds are
// skipped. No release is queued here, so the caller has to send the up itself.
bool ControlPort::pressButton(const std::string& name, bool down) {
  auto& input = world_.getOrAddSystem<InputSystem>();
  const ButtonDef* def = input.bindings().button(name);
  if (!def) return false;
  for (const ButtonBinding& b : def->bindings) {
    if (b.kind != ButtonBinding::Kind::Key) continue;
    // The button's first key, exactly as the keyboard would give it (recordings see it too).
    input.inject({RawInput::Kind::Key, 0, b.code, down, 0, 0});
    return true;
  }
  return false;
}

void ControlPort::pointer(int kind, int id, Vec2 topLeft) {
  // Window pixels count from the top; the input system's from the bottom.
  float y = controlScreenSize(world_).y - topLeft.y;
  // In a window 720 pixels high, a y of 20 from the top is injected as 700.
  world_.getOrAddSystem<InputSystem>().inject({RawInput::Kind(kind), id, 0, false, topLeft.x, y});
}

// The move goes first so the pointer is already at the spot when the press arrives. The release is
// only noted here; stepFrames() sends it after the next frame.
void ControlPort::pressAt(Vec2 topLeft) {
  pointer(int(RawInput::Kind::PointerMove), -1, topLeft);
  pointer(int(RawInput::Kind::PointerDown), -1, topLeft);
  pendingRelease_ = topLeft;
}

void ControlPort::stepFrames(long long n) {
  for (long long i = 0; i < n; ++i) {
    // The frame runs before the release and the drag moves are injected, so it sees the press
    // alone. Injecting them first would put press and release into the same frame.
    world_.frame(kFrameStep);
    ++frame_;
    // A click is a press in one frame and a release in the next, as a real tap would be.
    if (pendingRelease_) {
      pointer(int(RawInput::Kind::PointerUp), -1, *pendingRelease_);
      pendingRelease_.reset();
    }
    // A drag moves on one even step a frame and lets go with its last move.
    if (drag_) {
      Drag& d = *drag_;
      // Counted up before use, so a drag of 4 frames from x 0 to 100 moves to 25, 50, 75 and 100
      // and does not repeat the start that run() already sent.
      ++d.done;
      float t = float(d.done) / float(d.frames);
      pointer(int(RawInput::Kind::PointerMove), -1, d.from + (d.to - d.from) * t);
      if (d.done >= d.frames) {
        pointer(int(RawInput::Kind::PointerUp), -1, d.to);
        drag_.reset();
      }
    }
    if (afterFrame) afterFrame();
  }
}

std::string ControlPort::place(Vec2 at) {
  SceneObject* player = world_.findWithTag("Player");
  if (!player) return error("no player to place (no active object tagged \"Player\")");
  Transform& t = player->transform();
  t.setPosition({at.x, at.y, t.position().z});
  // The body is moved along with the transform, and its velocity is zeroed so that a fall in
  // progress does not carry on from the new spot.
  if (auto* body = player->getComponent<Rigidbody2D>()) {
    body->setPosition(at);
    body->setVelocity({0, 0});
  }
  return ok();
}

std::string ControlPort::handle(std::string_view text) {
  ControlParse p = parseControlCommand(text);
  if (!p.command) return error(p.error);
  return run(*p.command);
}

std::string ControlPort::run(const ControlCommand& c) {
  auto with = [&](json j) {
    j["ok"] = true;
    j["frame"] = frame_;
    return line(j);
  };
  // controlState() already fills in the frame, so only ok is added. The state is built at the
  // call, so after a step it shows the world as the last frame left it.
  auto okState = [&] {
    json j = controlState(world_, frame_);
    j["ok"] = true;
    return line(j);
  };
  const bool mouseBusy = drag_.has_value();
  // A replay owns the input until it ends: a press sent meanwhile would be dropped, and answering
  // ok would say it was not.
  if (controlVerbIsInput(c.verb) && InputSystem::of(world_).replaying())
    return error("a replay is playing: input commands wait until it ends");

  switch (c.verb) {
    case ControlVerb::Press:
    case ControlVerb::Release:
      if (!pressButton(c.text == "left" ? "Press Left" : "Press Right", c.verb == ControlVerb::Press))
        return error("no key is bound to " + c.text);
      return ok();
    case ControlVerb::Button:
      if (!pressButton(c.text, c.down)) return error("no keyboard button named " + cut(c.text));
      return ok();
    case ControlVerb::Click:
      if (mouseBusy) return error("a drag is still running");
      pressAt({float(c.n[0]), float(c.n[1])});
      return ok();
    case ControlVerb::Tap: {
      if (mouseBusy) return error("a drag is still running");
      std::vector<UiElement> all = listUiElements(world_);
      const UiElement* found = nullptr;
      bool seen = false;
      for (const UiElement& e : all)
        if (e.label == c.text) {
          seen = true;
          // Labels can repeat: the search passes over widgets that take no input and stops at the
          // first that does. The seen flag lets the error tell a disabled widget from a missing
          // one.
          if (e.interactable) { found = &e; break; }
        }
      if (!found)
        return error(seen ? "the widget labelled " + cut(c.text) + " takes no input now"
                          : "no widget labelled " + cut(c.text) + " on screen");
      Vec2 centre = found->screen.center();
      pressAt(centre);
      return with({{"x", centre.x}, {"y", centre.y}});
    }
    case ControlVerb::ClickWorld: {
      if (mouseBusy) return error("a drag is still running");
      // Without a Z the point lies on the plane z = 0.
      Vec3 point{float(c.n[0]), float(c.n[1]), c.count > 2 ? float(c.n[2]) : 0.0f};
      std::optional<Vec2> at = screenPointOf(world_, point);
      if (!at) return error("no camera shows that point");
      pressAt(*at);
      return with({{"x", at->x}, {"y", at->y}});
    }
    case ControlVerb::Drag: {
      if (mouseBusy) return error("a drag is still running");
      // The click's release would let go of the drag's press a frame in.
      if (pendingRelease_) return error("a click is still down until the next frame");
      Drag d{{float(c.n[0]), float(c.n[1])}, {float(c.n[2]), float(c.n[3])}, int(c.n[4]), 0};
      // Only the start is sent now. The moves and the release follow from stepFrames(), one move a
      // frame, so the mouse stays busy until enough frames are stepped.
      pointer(int(RawInput::Kind::PointerMove), -1, d.from);
      pointer(int(RawInput::Kind::PointerDown), -1, d.from);
      drag_ = d;
      return ok();
    }
    case ControlVerb::Touch: {
      Vec2 at{float(c.n[0]), float(c.n[1])};
      // Positions are compared exactly, so an up must give the same pixels as its down.
      auto held = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.at == at; });
      if (c.down) {
        if (held != touches_.end()) return error("a touch is already down at " + pixels(at));
        if (touches_.size() >= kMaxTouches) return error("ten touches are down already");
        int id = 0;  // the lowest free id, as phones reuse them
        while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; })) ++id;
        touches_.push_back({id, at});
        pointer(int(RawInput::Kind::PointerDown), id, at);
      } else {
        if (held == touches_.end()) return error("no touch is down at " + pixels(at));
        // The id is read before erase() makes held invalid, and the erase frees that id for the
        // next touch.
        pointer(int(RawInput::Kind::PointerUp), held->id, at);
        touches_.erase(held);
      }
      return ok();
    }
    case ControlVerb::Step:
      stepFrames((long long)c.n[0]);
      return okState();
    case ControlVerb::State:
      return okState();
    case ControlVerb::Scene:
      if (!world_.sceneRegistry().has(c.text)) return error("no scene named " + cut(c.text));
      world_.loadScene(c.text);
      return ok();
    case ControlVerb::Screenshot:
      if (!screenshot) return error("no GL context: run without --headless under SDL_VIDEODRIVER=offscreen");
    {
      std::string why;
      if (!screenshot(c.text, &why)) return error("screenshot not written: " + why);
    }
      return ok();
    case ControlVerb::Quit:
      // Only sets the flag: runControlPort() still writes this answer and then stops before
      // reading another line.
      quit_ = true;
      return ok();
    case ControlVerb::Log: {
      ControlLog::Taken t = log_.take();
      return with({{"lines", t.lines}, {"dropped", t.dropped}});
    }
    case ControlVerb::Objects:
      return with(listObjects(world_, c.text));
    case ControlVerb::Ui:
      return with(listUi(world_));
    case ControlVerb::SceneList:
      return with(listSceneNames(world_));
    case ControlVerb::Save: {
      SettingsStore& store = saveGameManager::store();
      bool readable = true;
      saveGameManager::saveObject record = saveGameManager::readStored(&readable);
      json r{{"stored", store.has(saveGameManager::kSaveKey)},
             {"readable", readable},
             {"story", storyFlagsJson(record.story)},
             {"settings", settingsJson(record)}};
      return with({{"record", r}, {"folder", store.folder().string()}, {"files", dataFiles(store.folder())}});
    }
    case ControlVerb::Place:
      return place({float(c.n[0]), float(c.n[1])});
    case ControlVerb::App: {
      // As the window or the phone would say it: raised at once, heard by the running scene.
      AppLifecycle what;
      if (!parseAppLifecycle(c.text.c_str(), what)) return error("unknown app event " + cut(c.text));
      InputSystem::of(world_).raiseLifecycle(what);
      return ok();
    }
  }
  // Each case above returns, so only a value outside the enumerators gets here.
  return error("unknown command");
}

void runControlPort(ControlPort& port, std::istream& in, std::ostream& out) {
  for (std::string l; !port.quitRequested() && std::getline(in, l);) {
    // getline() leaves the carriage return of a CRLF line ending, which would otherwise become
    // part of the command.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Flushed after each answer, since a tool in lockstep waits for it before sending the next
    // command.
    out << port.handle(l) << '\n' << std::flush;
  }
}

}  // namespace spire
