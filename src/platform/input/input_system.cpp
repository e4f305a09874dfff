/*
 * Gathers keyboard, gamepad, mouse and touch input once per frame and offers it as named buttons,
 * axes, keys and pointers. SDL events become RawInput records; beginFrame takes a frame's records
 * from the live queue or a replay, writes them to a running recording, and passes them to apply,
 * which updates the device state. Named values are derived from that state, and then scene objects
 * hear of presses, drags and releases. Recording and replay sit before apply, so a replayed frame
 * takes the same path as a live one. Edge flags such as pressed last one frame.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_recording.h"
#include "platform/input/pointer_pick.h"
#include "platform/storage/settings_store.h"

namespace spire {
namespace {

// A window's size in points (what mouse events use) and in drawable pixels (what the renderer and
// the UI use); they differ on high-DPI screens.
struct WindowScale {
  Vec2 pixels;
  Vec2 pixelsPerPoint{1, 1};
};

// Works out the pixel size the game draws at and the factor from mouse points to those pixels. A
// window of 800x600 points with a 1600x1200 drawable and a render scale of 0.75 gives 1200x900
// pixels and 1.5 pixels per point. An unknown window id uses the fallback size with a factor of 1.
WindowScale windowScale(uint32_t windowId, int fallbackW, int fallbackH) {
  int w = fallbackW, h = fallbackH;
  SDL_Window* win = SDL_GetWindowFromID(windowId);
  if (win) SDL_GetWindowSize(win, &w, &h);
  int pw = w, ph = h;
  if (win && (SDL_GetWindowFlags(win) & SDL_WINDOW_OPENGL)) {
    SDL_GL_GetDrawableSize(win, &pw, &ph);
    if (pw <= 0 || ph <= 0) { pw = w; ph = h; }
  }
  // The game may draw fewer pixels than the drawable has (a dense screen under the window's
  // pixel-ratio cap): positions are in the pixels it draws.
  if (win) {
    if (auto* scale = static_cast<const float*>(SDL_GetWindowData(win, "spire.renderScale")); scale && *scale > 0) {
      pw = int(float(pw) * *scale + 0.5f);
      ph = int(float(ph) * *scale + 0.5f);
    }
  }
  WindowScale s;
  s.pixels = {float(pw), float(ph)};
  // A window with no width or height keeps the factor of 1, which avoids a division by zero.
  if (w > 0 && h > 0) s.pixelsPerPoint = {float(pw) / float(w), float(ph) / float(h)};
  return s;
}

// SDL numbers the buttons left 1, middle 2, right 3; here they are left 0, right 1, middle 2.
// Further buttons just shift down by one, so SDL's 4 becomes 3. Code 0 matters most: apply lets
// only that one press and drag.
int pointerButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return int(sdlButton) - 1;
  }
}

}  // namespace

InputSystem::InputSystem() : InputSystem(Options{}) {}

// Returns the world's input system, adding one on first use, so callers need not care which of
// them comes first.
InputSystem& InputSystem::of(World& world) {
  if (InputSystem* in = world.system<InputSystem>()) return *in;
  // Without a window (tests, tools) nothing reads devices or the player's bindings file.
  Options o;
  o.pollSdl = o.loadConfig = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  return world.addSystem<InputSystem>(std::move(o));
}

// Only the change from released to held counts as a press, so repeated calls while held give no
// second edge. updateNamed looks these names up per defined button, so a name without a button
// definition has no effect.
void InputSystem::pressButton(const std::string& name) {
  if (codeHeld_.insert(name).second) codePressed_.insert(name);
}
// codePressed_ is left alone, so a press and release between two frames still shows as one tap in
// the next updateNamed.
void InputSystem::releaseButton(const std::string& name) { codeHeld_.erase(name); }

// The defaults go in before loadBindings runs, because that method relies on them: it writes them
// out when there is no file and keeps them when the file cannot be used.
InputSystem::InputSystem(Options options) : options_(std::move(options)) {
  static_assert(SDL_CONTROLLER_BUTTON_MAX <= int(kPadButtons) && SDL_CONTROLLER_AXIS_MAX <= int(kPadAxes));
  picker = defaultPointerPicker();
  bindings_ = InputBindings::defaults();
  if (options_.loadConfig) loadBindings();
  if (options_.pollSdl) {
    // Touches come as touches only; SDL's synthetic mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as the AC Back key, which the default Back button lists.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // sdlInit_ records success, so the destructor gives back only what was taken, and beginFrame
    // polls only when events are up.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) sdlInit_ = true;
    else debugLog::warning(std::string("Input: no gamepad support (") + SDL_GetError() + ")");
  }
}

InputSystem::~InputSystem() {
  // frame_ has already moved past the last finished frame, so the difference is the number of
  // frames recorded, including trailing ones without input.
  if (recordFile_) *recordFile_ << "end " << (frame_ - recordStart_) << "\n";
  // Controllers are closed while their SDL subsystem is still running.
  for (auto& [id, h] : padHandles_) SDL_GameControllerClose(h);
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Ends in one of four ways: an unreadable file keeps the defaults, a missing one is created from
// them, a broken one keeps them and is left unchanged, and a good one replaces them.
void InputSystem::loadBindings() {
  std::filesystem::path folder = options_.configFolder.empty() ? SettingsStore::dataFolder() : options_.configFolder;
  SettingsStore store(folder);
  std::string where = (folder / (std::string(kConfigKey) + ".txt")).string();  // the store's naming
  const SettingsStore::Read file = store.readAll({kConfigKey})[0];
  if (file.status == SettingsStore::ReadStatus::Failed) {
    // Not overwritten: the player's file (or whatever stands in its place) stays for them to fix.
    debugLog::error("Input: " + file.error + "; using the default bindings");
    return;
  }
  if (file.status == SettingsStore::ReadStatus::Missing) {
    // A first run leaves the defaults where a player can find and edit them.
    store.set(kConfigKey, bindings_.serialize());
    return;
  }
  std::string err;
  if (auto parsed = InputBindings::parse(file.text, &err)) {
    bindings_ = std::move(*parsed);
    // Names the game relies on fall back to their defaults when a file leaves them out.
    InputBindings d = InputBindings::defaults();
    // Both kinds are checked because a name may exist only once: if the file makes Up an axis, the
    // default button Up is not added beside it. A file that defines only Back still gets Submit
    // and the other defaults.
    for (auto& b : d.buttons) if (!bindings_.button(b.name) && !bindings_.axis(b.name)) bindings_.buttons.push_back(b);
    for (auto& a : d.axes) if (!bindings_.button(a.name) && !bindings_.axis(a.name)) bindings_.axes.push_back(a);
  } else {
    debugLog::error("Input: the bindings in " + escape(where, 256) + " are broken (" + err + "); using the defaults");
  }
}

// Clearing the derived values stops removed names from answering. It also forgets which buttons
// were held, so a key still down under the new bindings reports a fresh press in the next frame.
void InputSystem::setBindings(InputBindings b) {
  bindings_ = std::move(b);
  named_.clear();
  axisValues_.clear();
}

// ---------------------------------------------------------------- SDL events

void InputSystem::handleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are dropped; a held key is one press.
      if (!e.key.repeat) inject({RawInput::Kind::Key, 0, int(e.key.keysym.scancode), e.type == SDL_KEYDOWN});
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event which is a device index, while removal, button and axis events carry the
      // instance id. Pads are therefore keyed by the instance id, read from the opened controller.
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        debugLog::warning(std::string("Input: could not open a gamepad: ") + SDL_GetError());
        break;
      }
      int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      // SDL counts opens of the same controller, so the extra one is closed again and the stored
      // handle stays valid.
      if (padHandles_.count(id)) { SDL_GameControllerClose(gc); break; }  // already open
      padHandles_[id] = gc;
      debugLog::info(std::string("Input: gamepad connected: ") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
      inject({RawInput::Kind::PadAdded, id});
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = padHandles_.find(e.cdevice.which);
      if (it != padHandles_.end()) {
        SDL_GameControllerClose(it->second);
        padHandles_.erase(it);
        debugLog::info("Input: gamepad disconnected");
      }
      inject({RawInput::Kind::PadRemoved, e.cdevice.which});
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      inject({RawInput::Kind::PadButton, e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range is -32768 to 32767, so full negative comes to slightly below -1 before the
      // clamp.
      inject({RawInput::Kind::PadAxis, e.caxis.which, e.caxis.axis, false,
              std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes up from touches are skipped, since the finger events already
      // report them.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      WindowScale ws = windowScale(e.button.windowID, screenW_, screenH_);
      // Device -1 stands for the mouse. SDL measures y downward from the top in points, while
      // positions here grow upward in pixels: with 900 pixels of height and a factor of 1.5, y 100
      // becomes 750.
      inject({e.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::PointerDown : RawInput::Kind::PointerUp, -1,
              pointerButton(e.button.button), false, float(e.button.x) * ws.pixelsPerPoint.x,
              ws.pixels.y - float(e.button.y) * ws.pixelsPerPoint.y});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      WindowScale ws = windowScale(e.motion.windowID, screenW_, screenH_);
      inject({RawInput::Kind::PointerMove, -1, 0, false, float(e.motion.x) * ws.pixelsPerPoint.x,
              ws.pixels.y - float(e.motion.y) * ws.pixelsPerPoint.y});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int64_t finger = int64_t(e.tfinger.fingerId);
      auto it = fingerIds_.find(finger);
      if (it == fingerIds_.end()) {
        // Only a finger going down gets an id. Moves and lifts of an unknown finger, and fingers
        // beyond kMaxTouches, are ignored.
        if (e.type != SDL_FINGERDOWN || fingerIds_.size() >= kMaxTouches) break;
        // With touches 0 and 1 down, lifting 0 frees it, and the next finger becomes 0 again.
        int id = 0;  // the lowest free touch id, as touch ids are reused on phones
        while (std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](auto& p) { return p.second == id; })) ++id;
        it = fingerIds_.emplace(finger, id).first;
      }
      // Finger positions are fractions of the window from 0 to 1, so they need the pixel size and
      // not the point factor.
      Vec2 size = windowScale(e.tfinger.windowID, screenW_, screenH_).pixels;
      RawInput::Kind k = e.type == SDL_FINGERDOWN ? RawInput::Kind::PointerDown
                         : e.type == SDL_FINGERUP ? RawInput::Kind::PointerUp
                                                  : RawInput::Kind::PointerMove;
      inject({k, it->second, 0, false, e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y});
      // Freed only after the lift has been injected, because the record needs the id.
      if (e.type == SDL_FINGERUP) fingerIds_.erase(it);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setScreenSize(e.window.data1, e.window.data2);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) raiseLifecycle(AppLifecycle::FocusLost);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) raiseLifecycle(AppLifecycle::FocusGained);
      break;
    case SDL_APP_WILLENTERBACKGROUND: raiseLifecycle(AppLifecycle::WillEnterBackground); break;
    case SDL_APP_DIDENTERFOREGROUND: raiseLifecycle(AppLifecycle::DidEnterForeground); break;
    default: break;
  }
  // Listeners get every event handled here, including types the switch ignores, after its
  // translation.
  onSdlEvent.invoke(e);
}

// ---------------------------------------------------------------- the frame

void InputSystem::beginFrame(World& world) {
  // Events are handled during a replay too, so closing the window still sets quit_.
  if (options_.pollSdl && sdlInit_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleSdlEvent(e);
  }
  std::vector<RawInput> inputs;
  // Replay frames count from the start of the replay. A frame without an entry runs with no input,
  // and the first frame past the end goes back to the live queue.
  if (replay_) {
    uint64_t f = frame_ - replayStart_;
    if (f >= replayEnd_) {
      debugLog::info("Input: replay finished after " + std::to_string(replayEnd_) + " frames");
      replay_.reset();
      inputs = std::move(queued_);
    } else if (auto it = replay_->find(f); it != replay_->end()) {
      inputs = it->second;
    }
  } else {
    inputs = std::move(queued_);
  }
  // During a replay this discards live input, which would otherwise mix with the recorded input or
  // burst out when the replay ends.
  queued_.clear();
  // Runs after the source is chosen, so recording during a replay stores the replayed inputs.
  if (recordFile_) {
    *recordFile_ << inputRecording::formatStep(frame_ - recordStart_, world.time().unscaledDeltaTime);
    record(inputs);
  }

  // Last frame's edges are cleared before the new inputs apply. Held state stays, since it changes
  // only when an input says so.
  keysPressed_.clear();
  keysReleased_.clear();
  padPressed_.clear();
  mouse_.pressed = mouse_.released = false;
  mouse_.delta = {};
  // A lifted touch stays in the list for the frame of its release, so that queries and messages
  // can see it, and goes at the start of the next one.
  std::erase_if(touches_, [](const PointerState& t) { return !t.held; });
  for (auto& t : touches_) { t.pressed = t.released = false; t.delta = {}; }

  for (const RawInput& e : inputs) apply(e);
  updateNamed();
  // Cleared only after updateNamed has read the presses; earlier, a press made from code would be
  // lost.
  codePressed_.clear();
  sendPointerMessages(world);
  // Raised last, so that recording and replay use the same number throughout the frame.
  ++frame_;
}

// Finds a touch by id, or adds it when create is set. It returns null for an unknown touch that
// may not be created and when the list is full. Adding a touch can move the others, so the pointer
// must not be kept across calls.
PointerState* InputSystem::touch(int id, bool create) {
  // Kept sorted by id, so the first touch is the lowest; a new one is inserted in place.
  auto it = std::lower_bound(touches_.begin(), touches_.end(), id, [](const PointerState& t, int v) { return t.id < v; });
  if (it != touches_.end() && it->id == id) return &*it;
  if (!create || touches_.size() >= kMaxTouches) return nullptr;
  PointerState t;
  t.id = id;
  return &*touches_.insert(it, t);
}

void InputSystem::apply(const RawInput& e) {
  using K = RawInput::Kind;
  switch (e.kind) {
    case K::Key:
      // Membership in keysHeld_ decides whether an event is a change, so a second down for a held
      // key makes no edge. A tap within one frame lands in both the pressed and the released set
      // while ending up not held.
      if (e.down && keysHeld_.insert(e.code).second) keysPressed_.insert(e.code);
      if (!e.down && keysHeld_.erase(e.code)) keysReleased_.insert(e.code);
      break;
    case K::PadAdded: pads_.try_emplace(e.device); break;
    case K::PadRemoved: pads_.erase(e.device); break;  // its held buttons read as released
    case K::PadButton:
      if (e.code >= 0 && e.code < SDL_CONTROLLER_BUTTON_MAX) {
        // Indexing adds the pad if no PadAdded came before, as happens when a recording starts
        // with the pad already connected. The range check above keeps the array index valid.
        bool& b = pads_[e.device].buttons[size_t(e.code)];
        if (e.down && !b) padPressed_.insert({e.device, e.code});
        b = e.down;
      }
      break;
    case K::PadAxis:
      if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) pads_[e.device].axes[size_t(e.code)] = e.x;
      break;
    case K::PointerDown:
    case K::PointerUp:
    case K::PointerMove: {
      // Only a press may create a touch; a move or lift without one finds nothing and is skipped.
      PointerState* p = e.device < 0 ? &mouse_ : touch(e.device, e.kind == K::PointerDown);
      if (!p) break;
      Vec2 pos{e.x, e.y};
      // A new touch has no earlier position to measure from, so a finger landing at (500, 300)
      // must not count as a movement of that size. Later moves in the frame add up: x going 10,
      // 14, 11 gives a delta of 1.
      bool fresh = e.device >= 0 && e.kind == K::PointerDown && !p->held;
      if (!fresh) p->delta += pos - p->position;
      p->position = pos;
      // Other mouse buttons still move the pointer, but leave held and its edges alone.
      if (e.code != 0) break;  // only the main button presses and drags
      if (e.kind == K::PointerDown && !p->held) { p->held = true; p->pressed = true; }
      if (e.kind == K::PointerUp && p->held) { p->held = false; p->released = true; }
      break;
    }
  }
}

// Derives each named button from its keys, pad buttons and presses made from code, and each axis
// from its sources. Needs the frame's inputs applied first, and compares with the held state that
// the previous call left.
void InputSystem::updateNamed() {
  auto bindingHeld = [&](const ButtonBinding& b) {
    if (b.kind == ButtonBinding::Kind::Key) return keysHeld_.count(b.code) > 0;
    // A button held on any connected pad counts.
    for (auto& [id, pad] : pads_) if (pad.buttons[size_t(b.code)]) return true;
    return false;
  };
  auto bindingPressed = [&](const ButtonBinding& b) {
    if (b.kind == ButtonBinding::Kind::Key) return keysPressed_.count(b.code) > 0;
    for (auto& [id, pad] : pads_) if (padPressed_.count({id, b.code})) return true;
    return false;
  };
  for (const ButtonDef& def : bindings_.buttons) {
    bool held = false, pressed = false;
    for (const auto& b : def.bindings) {
      held = held || bindingHeld(b);
      pressed = pressed || bindingPressed(b);
    }
    held = held || codeHeld_.count(def.name) > 0;
    pressed = pressed || codePressed_.count(def.name) > 0;
    // Edges belong to the named button, not to each key: holding A and then pressing Left as
    // well is one press; a tap shorter than a frame still goes down and up once.
    NamedState& s = named_[def.name];
    bool was = s.held;
    // For a tap within one frame, was and held are false and pressed is true, so down and up are
    // both set. If Left joins an already held A, was is true and down stays false; up comes only
    // when the last of them is released.
    s.down = !was && (held || pressed);
    s.up = was ? !held : (pressed && !held);
    s.held = held;
  }
  const PointerState& ptr = pointer();
  for (const AxisDef& def : bindings_.axes) {
    float v = 0, pointerPart = 0;
    for (const AxisSource& s : def.sources) {
      switch (s.kind) {
        case AxisSource::Kind::PadAxis: {
          // The pad pushed furthest wins, whatever its sign: -0.4 on one and 0.3 on another give
          // -0.4. Pads are not added together.
          float best = 0;
          for (auto& [id, pad] : pads_) {
            float a = pad.axes[size_t(s.code)];
            if (std::abs(a) > std::abs(best)) best = a;
          }
          // Values past the dead zone pass unchanged and are not stretched to start at 0: with
          // 0.1, a stick at 0.11 reads 0.11.
          if (std::abs(best) < def.deadZone) best = 0;
          v += s.invert ? -best : best;
          break;
        }
        case AxisSource::Kind::Keys:
          // Both keys held cancel out to 0.
          v += float(keysHeld_.count(s.code2)) - float(keysHeld_.count(s.code));
          break;
        case AxisSource::Kind::PointerX: pointerPart += ptr.delta.x * def.scale; break;
        case AxisSource::Kind::PointerY: pointerPart += ptr.delta.y * def.scale; break;
      }
    }
    // Sticks and keys together stay within -1 to 1, but pointer movement is added after the clamp:
    // 30 pixels at a scale of 0.1 read as 3.
    axisValues_[def.name] = std::clamp(v, -1.f, 1.f) + pointerPart;
  }
}

// ---------------------------------------------------------------- queries

bool InputSystem::getButton(const std::string& name) const {
  auto it = named_.find(name);
  if (it != named_.end()) return it->second.held;
  if (!bindings_.button(name) && unknownLogged_.insert(name).second)
    debugLog::error("Input: no button named '" + name + "'");
  return false;
}
bool InputSystem::getButtonDown(const std::string& name) const {
  auto it = named_.find(name);
  if (it != named_.end()) return it->second.down;
  // A name missing from named_ gets false from getButton too; the call is there for its error
  // message.
  return getButton(name);
}
bool InputSystem::getButtonUp(const std::string& name) const {
  auto it = named_.find(name);
  if (it != named_.end()) return it->second.up;
  return getButton(name);
}
// Like getButton, reads 0 for an axis not updated yet and logs an unknown name once.
float InputSystem::getAxis(const std::string& name) const {
  auto it = axisValues_.find(name);
  if (it != axisValues_.end()) return it->second;
  if (!bindings_.axis(name) && unknownLogged_.insert(name).second)
    debugLog::error("Input: no axis named '" + name + "'");
  return 0;
}
bool InputSystem::getKey(int sc) const { return keysHeld_.count(sc) > 0; }
bool InputSystem::getKeyDown(int sc) const { return keysPressed_.count(sc) > 0; }
bool InputSystem::getKeyUp(int sc) const { return keysReleased_.count(sc) > 0; }

// With fingers down the touch with the lowest id leads, otherwise the mouse. A lifted touch still
// counts in its release frame, so its last movement reaches the pointer axes.
const PointerState& InputSystem::pointer() const { return touches_.empty() ? mouse_ : touches_.front(); }

// ---------------------------------------------------------------- pointer messages

void InputSystem::dispatch(SceneObject& target, const PointerEvent& ev, int which) {
  // References are gathered first because a handler may change the object's component list during
  // the loop. Each one is checked again just before its call, since an earlier handler may have
  // destroyed or disabled it.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (which == 0) c->onPointerDown(ev);
    else if (which == 1) c->onPointerDrag(ev);
    else c->onPointerUp(ev);
  }
}

// Sends down to the object under a new press, drag in each later frame while held, and up on
// release. The object picked at the press keeps the pointer until release, even when the pointer
// leaves it; no new pick is made in between.
void InputSystem::sendPointerMessages(World& world) {
  // These point into touches_, so the list must not gain or lose touches while the loop runs.
  std::vector<const PointerState*> all{&mouse_};
  for (auto& t : touches_) all.push_back(&t);
  for (const PointerState* p : all) {
    PointerEvent ev;
    ev.position = p->position;
    ev.delta = p->delta;
    ev.pointerId = p->id;
    if (p->pressed && picker) {
      if (auto hit = picker(world, p->position); hit && hit->object) {
        // Stored before dispatch. Drags and the final up repeat this world point and triangle, so
        // they describe where the press hit and not where the pointer is now.
        drags_[p->id] = {Ref<SceneObject>(hit->object), hit->worldPoint, hit->triangleIndex};
        ev.worldPoint = hit->worldPoint;
        ev.triangleIndex = hit->triangleIndex;
        ev.target = hit->object;
        dispatch(*hit->object, ev, 0);
      }
    } else if (p->held) {
      // A press that hit nothing has no entry, so its drag goes to no one. Otherwise the message
      // comes even in frames without movement, with a zero delta.
      auto it = drags_.find(p->id);
      if (it != drags_.end()) {
        if (SceneObject* o = it->second.target.get()) {
          ev.worldPoint = it->second.worldPoint;
          ev.triangleIndex = it->second.triangle;
          ev.target = o;
          dispatch(*o, ev, 1);
        }
      }
    }
    // Not part of the else chain above, so a tap within one frame sends down and then up.
    if (p->released) {
      auto it = drags_.find(p->id);
      if (it != drags_.end()) {
        // Copied out so that the entry can be erased before the handler runs; it goes even if the
        // target no longer exists.
        Drag d = it->second;
        drags_.erase(it);
        if (SceneObject* o = d.target.get()) {
          ev.worldPoint = d.worldPoint;
          ev.triangleIndex = d.triangle;
          ev.target = o;
          dispatch(*o, ev, 2);
        }
      }
    }
  }
}

// ---------------------------------------------------------------- recording

bool InputSystem::startRecording(const std::filesystem::path& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) {
    debugLog::error("Input: could not create the recording " + path.string());
    return false;
  }
  *f << inputRecording::kHeader << "\n";
  // Taken over only once the file is open and has its header, so a failed start leaves a running
  // recording untouched.
  recordFile_ = std::move(f);
  // Makes recorded frames count from 0: started at frame 120, the recording writes frame 120 as 0.
  recordStart_ = frame_;
  return true;
}

void InputSystem::record(const std::vector<RawInput>& frame) {
  for (const RawInput& e : frame) *recordFile_ << inputRecording::formatInput(frame_ - recordStart_, e);
  recordFile_->flush();  // a crash still leaves every frame up to it
}

bool InputSystem::startReplay(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    debugLog::error("Input: could not open the replay " + path.string());
    return false;
  }
  std::string err;
  // The whole file is parsed before any member changes, so a bad recording leaves the current
  // input source as it was.
  auto rec = inputRecording::parse(in, &err);
  if (!rec) {
    debugLog::error("Input: bad " + err + " in the replay " + escape(path.string(), 256));
    return false;
  }
  replay_ = std::move(rec->frames);
  replayDeltas_ = std::move(rec->deltas);
  replayEnd_ = rec->end;
  // Ties recorded frame 0 to the current frame_, whatever it was when the recording was made.
  replayStart_ = frame_;
  debugLog::info("Input: replaying " + path.string());
  return true;
}

// The recorded step for the current frame_, which until beginFrame finishes is the frame about to
// run. Empty without a replay or when the recording has no step for that frame, so the caller
// needs a step of its own.
std::optional<float> InputSystem::replayFrameDelta() const {
  if (!replay_) return std::nullopt;
  auto it = replayDeltas_.find(frame_ - replayStart_);
  if (it == replayDeltas_.end()) return std::nullopt;
  return it->second;
}

}  // namespace spire
