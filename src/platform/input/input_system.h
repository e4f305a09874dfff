#pragma once
// The input service of a world (WorldSystem order 0): each frame's beginFrame gathers the raw
// events (SDL's queue, or a replay file), records them if asked, updates keys, gamepads and
// pointers, then the named buttons and axes with their edges, then sends press, drag and release
// messages to the object whose collider is under each pointer.
//
// Every world that plays has one (InputSystem::of adds it on first use): headless runs read no
// device but still serve buttons, axes, replays and presses made from code, so controllers never
// check for a missing input system. SDL stays behind the .cpp; callers that feed SDL events or
// name scancodes include SDL themselves.
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/input/app_lifecycle.h"
#include "platform/input/input_bindings.h"
#include "platform/input/pointer_event.h"
#include "platform/input/raw_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace spire {

class SceneObject;
class World;

struct PointerState {
  int id = -1;
  Vec2 position, delta;
  bool held = false, pressed = false, released = false;  // button 0; edges of this frame
};

// What a pick under the pointer found.
struct PointerHit {
  SceneObject* object = nullptr;
  Vec3 worldPoint;
  int triangleIndex = -1;
};
// Answers the collider under a screen point: 3D mesh picks first, then 2D colliders.
using PointerPicker = std::function<std::optional<PointerHit>(World&, Vec2 screen)>;

class InputSystem : public WorldSystem {
 public:
  struct Options {
    bool pollSdl = true;           // read SDL's event queue (off in tests that inject)
    bool loadConfig = true;        // read the bindings file from the data folder
    std::filesystem::path configFolder;  // empty: SettingsStore::dataFolder()
  };
  InputSystem();
  explicit InputSystem(Options options);
  ~InputSystem() override;

  // The world's input system, added the first time it is asked for. Added this way it reads SDL
  // and the bindings file only when a window is open (SDL video initialised): a headless world
  // polls nothing and uses the default bindings.
  static InputSystem& of(World& world);

  int order() const override { return 0; }
  void beginFrame(World& world) override;

  // ---- named buttons and axes
  bool getButton(const std::string& name) const;
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;
  float getAxis(const std::string& name) const;
  const InputBindings& bindings() const { return bindings_; }
  void setBindings(InputBindings b);
  // The settings-store key of the bindings file (input.txt in the data folder).
  static constexpr const char* kConfigKey = "input";

  // ---- raw keys (SDL scancodes) and pointers
  bool getKey(int scancode) const;
  bool getKeyDown(int scancode) const;
  bool getKeyUp(int scancode) const;
  // The mouse, or the first touch while one is down.
  const PointerState& pointer() const;
  Vec2 pointerPosition() const { return pointer().position; }
  const std::vector<PointerState>& touches() const { return touches_; }
  size_t gamepadCount() const { return pads_.size(); }

  // ---- the outside world
  // Queues an input for the next beginFrame, as if it came from SDL (tests, on-screen tools).
  void inject(const RawInput& e) { queued_.push_back(e); }
  // Holds a named button from code (on-screen controls, scripted runs) until released; merged with
  // the devices at the next beginFrame with the same edges, so a press and release between two
  // frames still goes down and up once. Not recorded: the code that presses runs again on replay.
  void pressButton(const std::string& name);
  void releaseButton(const std::string& name);
  // Turns one SDL event into queued inputs; focus and background changes into onLifecycle;
  // every event is then passed on through onSdlEvent, for the platform's own window code.
  void handleSdlEvent(const SDL_Event& e);
  Event<const SDL_Event&> onSdlEvent;
  // The app's focus and background changes, raised at once (game code listens here).
  Event<AppLifecycle> onLifecycle;
  void raiseLifecycle(AppLifecycle e) { onLifecycle.invoke(e); }
  bool quitRequested() const { return quit_; }
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }
  // Finds the collider under a pointer press; defaults to defaultPointerPicker() (pointer_pick.h).
  PointerPicker picker;

  // ---- recording
  // Writes every frame's inputs to `path`; false (logged) when it cannot be created.
  bool startRecording(const std::filesystem::path& path);
  // Replays a recorded file from the next frame on; live input is ignored while it lasts.
  // False (logged, live input kept) when the file is missing or malformed.
  bool startReplay(const std::filesystem::path& path);
  bool replaying() const { return replay_.has_value(); }
  // The frame step the recorded run used for the coming frame, so a runner can repeat it exactly.
  std::optional<float> replayFrameDelta() const;
  uint64_t inputFrame() const { return frame_; }

 private:
  // Room for SDL's gamepad buttons and axes (checked against SDL's counts in the .cpp).
  static constexpr size_t kPadButtons = 32, kPadAxes = 8;
  // Touches held at once: a hand has five fingers, a device ten; more are ignored until one lifts.
  static constexpr size_t kMaxTouches = 10;
  struct PadState {
    std::array<bool, kPadButtons> buttons{};
    std::array<float, kPadAxes> axes{};
  };
  struct NamedState { bool held = false, down = false, up = false; };
  struct Drag { Ref<SceneObject> target; Vec3 worldPoint; int triangle = -1; };

  void loadBindings();
  void apply(const RawInput& e);
  void updateNamed();
  void sendPointerMessages(World& world);
  void record(const std::vector<RawInput>& frame);
  PointerState* touch(int id, bool create);
  void dispatch(SceneObject& target, const PointerEvent& ev, int which);

  Options options_;
  InputBindings bindings_;
  bool sdlInit_ = false;
  bool quit_ = false;
  int screenW_ = 0, screenH_ = 0;
  uint64_t frame_ = 0;
  std::vector<RawInput> queued_;

  std::set<int> keysHeld_, keysPressed_, keysReleased_;
  std::map<int, PadState> pads_;
  std::map<int, _SDL_GameController*> padHandles_;  // open SDL controllers by instance id
  std::map<int64_t, int> fingerIds_;               // SDL finger -> our touch id
  std::set<std::pair<int, int>> padPressed_;  // (pad, button) pressed this frame
  std::set<std::string> codeHeld_, codePressed_;  // named buttons held from code; pressed since last frame
  PointerState mouse_;
  std::vector<PointerState> touches_;
  std::map<std::string, NamedState> named_;
  std::map<std::string, float> axisValues_;
  mutable std::set<std::string> unknownLogged_;
  std::map<int, Drag> drags_;  // by pointer id

  std::unique_ptr<std::ofstream> recordFile_;
  std::optional<std::map<uint64_t, std::vector<RawInput>>> replay_;
  std::map<uint64_t, float> replayDeltas_;
  uint64_t replayEnd_ = 0;
  uint64_t replayStart_ = 0;
  uint64_t recordStart_ = 0;
};

}  // namespace spire
