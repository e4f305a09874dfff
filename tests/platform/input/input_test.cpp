// Named buttons and axes, bindings files, SDL event translation, pointer messages and replays.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/storage/settings_store.h"

namespace spire {
namespace {

namespace fs = std::filesystem;
using K = RawInput::Kind;

// RawInput is filled by position: kind, device or pointer id, code, down, then x and y. Fields
// left out are zero.
RawInput key(SDL_Scancode sc, bool down) { return {K::Key, 0, int(sc), down}; }
RawInput pad(SDL_GameControllerButton b, bool down, int id = 7) { return {K::PadButton, id, int(b), down}; }
// An axis has no position, so its value travels in the x field.
RawInput axis(SDL_GameControllerAxis a, float v, int id = 7) { return {K::PadAxis, id, int(a), false, v}; }
// Touch ids start at 0, so the default of -1 keeps this pointer apart from the fingers.
RawInput ptr(K k, float x, float y, int id = -1) { return {k, id, 0, false, x, y}; }

// Without SDL polling and the player's config file, the system sees only what a test injects and
// uses the default bindings, so results don't depend on the machine.
InputSystem::Options quiet() {
  InputSystem::Options o;
  o.pollSdl = false;
  o.loadConfig = false;
  return o;
}

// A world with one quiet input system. The world is declared first because the input reference is
// initialised from it and the world owns the system.
struct InputWorld : ::testing::Test {
  World world;
  InputSystem& input = world.addSystem<InputSystem>(quiet());
  // Runs one frame with these inputs and answers "Press Left" as held/down/up letters.
  std::string step(std::vector<RawInput> in, const std::string& button = "Press Left") {
    // Inputs only queue up here. The frame that follows turns them into held, down and up states,
    // and those are read before another frame can clear the edges.
    for (auto& e : in) input.inject(e);
    world.frame(1 / 60.f);
    std::string s;
    if (input.getButton(button)) s += 'H';
    if (input.getButtonDown(button)) s += 'D';
    if (input.getButtonUp(button)) s += 'U';
    return s.empty() ? "-" : s;
  }
};

TEST_F(InputWorld, NamedButtonEdgesComeOncePerPressWhateverDrivesThem) {
  struct Case {
    const char* what;
    std::vector<std::vector<RawInput>> frames;
    std::vector<std::string> want;  // per frame
  };
  // Each inner list is the input of one frame and stands beside the letters expected after it. H
  // is the state at the end of the frame, while D and U tell that an edge happened within it, so a
  // tap gives DU without H. With overlapping keys, A goes down first and Left goes up last, and
  // only those two moments are edges.
  const Case cases[] = {
      {"press, hold, release",
       {{key(SDL_SCANCODE_LEFT, true)}, {}, {key(SDL_SCANCODE_LEFT, false)}, {}},
       {"HD", "H", "U", "-"}},
      {"two keys of one button overlap: one press, one release",
       {{key(SDL_SCANCODE_A, true)}, {key(SDL_SCANCODE_LEFT, true)}, {key(SDL_SCANCODE_A, false)},
        {key(SDL_SCANCODE_LEFT, false)}},
       {"HD", "H", "H", "U"}},
      {"a tap inside one frame still goes down and up",
       {{key(SDL_SCANCODE_A, true), key(SDL_SCANCODE_A, false)}, {}},
       {"DU", "-"}},
      {"key repeat does not press again",
       {{key(SDL_SCANCODE_LEFT, true)}, {key(SDL_SCANCODE_LEFT, true)}, {key(SDL_SCANCODE_LEFT, false)}},
       {"HD", "H", "U"}},
      {"gamepad shoulder and d-pad",
       {{{K::PadAdded, 7}, pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)},
        {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)},
        {pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)}},
       {"HD", "H", "U"}},
      {"unplugging a pad releases what it held",
       {{{K::PadAdded, 7}, pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, {{K::PadRemoved, 7}}, {}},
       {"HD", "U", "-"}},
      {"the right-hand keys leave the left button alone",
       {{key(SDL_SCANCODE_RIGHT, true), key(SDL_SCANCODE_D, true)}, {key(SDL_SCANCODE_RIGHT, false)}},
       {"-", "-"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh world, because a key left held by one case would change the edges of
    // the next. The last case does leave D down.
    World w;
    auto& in = w.addSystem<InputSystem>(quiet());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (auto& e : c.frames[f]) in.inject(e);
      w.frame(1 / 60.f);
      std::string s;
      if (in.getButton("Press Left")) s += 'H';
      if (in.getButtonDown("Press Left")) s += 'D';
      if (in.getButtonUp("Press Left")) s += 'U';
      EXPECT_EQ(s.empty() ? "-" : s, c.want[f]) << c.what << ", frame " << f;
    }
  }
}

TEST_F(InputWorld, AxesReadTheStickOnlyAndThePointerDelta) {
  // The right arrow is never released in this test, so it would disturb the later Horizontal
  // readings if keys fed the axis.
  step({{K::PadAdded, 7}, axis(SDL_CONTROLLER_AXIS_LEFTX, 0.75f), key(SDL_SCANCODE_RIGHT, true)});
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.75f);
  step({axis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f)});
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0) << "inside the dead zone";
  EXPECT_TRUE(input.getButton("Press Right")) << "the arrow key is a button, never the axis";
  step({axis(SDL_CONTROLLER_AXIS_LEFTY, -1)});
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1) << "stick up is positive";

  // Gives the pointer a known starting place, so the next frame's delta is measured from (100,
  // 100).
  step({ptr(K::PointerMove, 100, 100)});
  // Moves within one frame add up: from (100, 100) to (150, 80) is 50 and -20 pixels, which read
  // as 5 and -2, a tenth of the distance.
  step({ptr(K::PointerMove, 130, 90), ptr(K::PointerMove, 150, 80)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -2);
  step({});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0) << "a still pointer has no delta";

  LogCapture log;
  // An unknown name answers false rather than failing. Both calls ask for the same missing button,
  // yet one log line is expected.
  EXPECT_FALSE(input.getButton("Jump"));
  EXPECT_FALSE(input.getButtonDown("Jump"));
  EXPECT_EQ(log.count("no button named 'Jump'"), 1u) << "logged once, not every frame";
}

TEST(InputBindings, FileRoundTripDefaultsAndBrokenFiles) {
  // Parsing what the defaults serialize to must give equal bindings, so a file written out for the
  // player loses nothing when it is read again.
  EXPECT_EQ(InputBindings::parse(InputBindings::defaults().serialize(), nullptr), InputBindings::defaults());

  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files. The folder is removed first in case an earlier run left it.
  fs::path dir = fs::temp_directory_path() / ("spire_input_cfg_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  InputSystem::Options o = quiet();
  o.loadConfig = true;
  o.configFolder = dir;
  {
    InputSystem first(o);  // no file yet: defaults, written out for the player to edit
    EXPECT_EQ(first.bindings(), InputBindings::defaults());
    EXPECT_TRUE(SettingsStore(dir).has(InputSystem::kConfigKey));
  }
  SettingsStore store(dir);
  // Replaces the whole file with one button and one axis. The comment line between them must be
  // skipped, and names not mentioned fall back to the defaults.
  store.set(InputSystem::kConfigKey, "button \"Press Left\" = key:J\n# comment\naxis \"Mouse X\" = pointer:x scale:2\n");
  {
    InputSystem custom(o);
    ASSERT_TRUE(custom.bindings().button("Press Left"));
    // The list is replaced, not extended: J is now the only binding, and the default keys of Press
    // Left are gone.
    EXPECT_EQ(custom.bindings().button("Press Left")->bindings,
              (std::vector<ButtonBinding>{{ButtonBinding::Kind::Key, SDL_SCANCODE_J}}));
    EXPECT_FLOAT_EQ(custom.bindings().axis("Mouse X")->scale, 2);
    EXPECT_TRUE(custom.bindings().button("Press Right")) << "names left out keep their defaults";
  }
  // One bad line rejects the whole file. These cover an unknown key, an open quote, a dead zone
  // that is no number, an unknown statement, a name defined twice, and scales that parse as floats
  // but are not finite.
  const char* broken[] = {
      "button \"Press Left\" = key:NoSuchKey\n",
      "button \"Press Left = key:A\n",
      "axis Horizontal = padaxis:leftx deadzone:lots\n",
      "bogus line\n",
      "button Up = key:W\nbutton Up = key:S\n",
      "# the scale below is no number\naxis \"Mouse X\" = pointer:x scale:nan\n",
      "axis \"Mouse X\" = pointer:x scale:inf\n",
  };
  for (const char* text : broken) {
    store.set(InputSystem::kConfigKey, text);
    LogCapture log;
    // The constructor loads the file, so each text needs a new system. The log capture has to
    // exist before it to catch the message.
    InputSystem sys(o);
    EXPECT_EQ(sys.bindings(), InputBindings::defaults()) << text;
    EXPECT_TRUE(log.contains("are broken (line")) << text;
    EXPECT_EQ(store.getString(InputSystem::kConfigKey), text) << "the player's file is left as it was";
  }
  std::string err;
  EXPECT_FALSE(InputBindings::parse("# the scale below is no number\naxis \"Mouse X\" = pointer:x scale:nan\n", &err));
  EXPECT_EQ(err, "line 2: scale must be a number");

  // A folder where the file belongs: the defaults, a logged reason, and nothing left behind.
  fs::remove_all(dir);
  // A directory with the name of the settings file can be neither read nor replaced as a file,
  // which takes the load and the save down their failure paths.
  fs::create_directories(dir / "input.txt");
  // Started twice, because the first start must leave the folder in a state where the second
  // behaves the same.
  for (int start = 0; start < 2; ++start) {
    LogCapture log;
    InputSystem sys(o);
    EXPECT_EQ(sys.bindings(), InputBindings::defaults());
    EXPECT_TRUE(log.contains("is not a file"));
  }
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
  fs::remove_all(dir);
}

TEST(InputSystemOf, AHeadlessWorldAlwaysHasOneServingCodePressesAndReplays) {
  World world;
  // No system was added by hand: of() creates one on first use and returns the same one
  // afterwards, which the next two checks confirm.
  InputSystem& input = InputSystem::of(world);
  EXPECT_EQ(&InputSystem::of(world), &input) << "one per world";
  EXPECT_EQ(world.system<InputSystem>(), &input);
  // (frame, press, release) for "Submit": edges as a device would give them, taps shorter than a
  // frame included.
  struct Step {
    bool press, release;
    const char* want;  // held / down / up
  };
  // The third step presses a button that is already held, which gives no second D. The sixth
  // presses and releases before the frame runs, so both edges show while the button ends up not
  // held.
  const Step steps[] = {{true, false, "HD"}, {false, false, "H"}, {true, false, "H"}, {false, true, "U"},
                        {false, false, "-"}, {true, true, "DU"}, {false, false, "-"}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].press) input.pressButton("Submit");
    if (steps[i].release) input.releaseButton("Submit");
    world.frame(1 / 60.f);
    std::string s;
    if (input.getButton("Submit")) s += 'H';
    if (input.getButtonDown("Submit")) s += 'D';
    if (input.getButtonUp("Submit")) s += 'U';
    EXPECT_EQ(s.empty() ? "-" : s, steps[i].want);
  }
  // A code press and a key on the same button are one press.
  input.pressButton("Press Left");
  // Two sources now hold Press Left, the code and the arrow key. The button goes up only when the
  // last of them lets go, so releasing the code press alone gives no up edge.
  input.inject(key(SDL_SCANCODE_LEFT, true));
  world.frame(1 / 60.f);
  EXPECT_TRUE(input.getButtonDown("Press Left"));
  input.releaseButton("Press Left");
  world.frame(1 / 60.f);
  EXPECT_TRUE(input.getButton("Press Left")) << "the key still holds it";
  EXPECT_FALSE(input.getButtonUp("Press Left"));
}

TEST_F(InputWorld, SdlEventsBecomeInputs) {
  // Pixel positions depend on this size: the height turns SDL's downward y into an upward one, and
  // finger positions are fractions of the width and height.
  input.setScreenSize(800, 600);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  input.handleSdlEvent(e);
  e.key.repeat = 1;
  input.handleSdlEvent(e);  // held-key repeats are not presses
  // The event is cleared between uses because SDL_Event is a union, and fields of the last event
  // type would otherwise show through in the next.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 100;
  input.handleSdlEvent(e);
  e = {};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  // No added event was sent for pad 5, so its first button press has to be enough for it to count.
  e.cbutton.which = 5;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  input.handleSdlEvent(e);
  e = {};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 5;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest 16-bit value has no positive twin, since the range ends at 32767. It must still
  // read exactly -1 and not slightly beyond.
  e.caxis.value = -32768;
  input.handleSdlEvent(e);
  world.frame(1 / 60.f);
  EXPECT_TRUE(input.getButtonDown("Back"));
  EXPECT_TRUE(input.pointer().pressed);
  // SDL counts y from the top: 600 - 100 = 500.
  EXPECT_EQ(input.pointerPosition(), (Vec2{10, 500})) << "screen y grows upward";
  EXPECT_TRUE(input.getButtonDown("Press Right"));
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1) << "the full stick range reads -1..1";
  e = {};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removed controller, SDL's which is the instance id, the same number that button and axis
  // events carry. That is how the pad's held button and stick value are found and dropped.
  e.cdevice.which = 5;
  input.handleSdlEvent(e);
  world.frame(1 / 60.f);
  EXPECT_TRUE(input.getButtonUp("Press Right")) << "an unplugged pad lets go";
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
  EXPECT_FALSE(input.getButtonDown("Back")) << "a press is news for one frame only";
  // Escape was pressed and never released, so Back stays held after its down edge has passed.
  EXPECT_TRUE(input.getButton("Back"));

  // Fingers take the lowest free touch id, so a second finger after the first lifts is 0 again.
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event f{};
    f.type = type;
    f.tfinger.fingerId = id;
    f.tfinger.x = x;
    f.tfinger.y = y;
    input.handleSdlEvent(f);
  };
  // SDL's finger ids can be any number, so they are mapped to small touch ids: 1001 becomes 0 and
  // 1002 becomes 1.
  finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 1002, 0.25f, 0.0f);
  world.frame(1 / 60.f);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[1].id, 1);
  EXPECT_EQ(input.touches()[1].position, (Vec2{200, 600}));
  EXPECT_EQ(input.pointerPosition(), (Vec2{400, 300})) << "the first touch leads";
  finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
  // Finger 1003 lands in the same frame in which 1001 lifts. Touch id 0 is already free again by
  // then, so the new finger takes it while 1002 keeps id 1.
  finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f);
  world.frame(1 / 60.f);
  // The lift and the new touch shared id 0 in the frame before, so another frame runs before the
  // list is read.
  world.frame(1 / 60.f);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_TRUE(input.touches()[0].held);
  EXPECT_EQ(input.touches()[0].position, (Vec2{80, 540}));
}

// Records the pointer messages it receives.
struct Clickable : Behaviour<Clickable> {
  // Not owned. It is set right after the component is added, must be set before the first pointer
  // message arrives, and the list has to outlive the messages.
  std::vector<std::string>* log = nullptr;
  void onPointerDown(const PointerEvent& e) override { log->push_back(object().name() + " down " + std::to_string(e.triangleIndex)); }
  void onPointerDrag(const PointerEvent& e) override { log->push_back(object().name() + " drag " + std::to_string(int(e.delta.x))); }
  void onPointerUp(const PointerEvent& e) override { log->push_back(object().name() + " up"); }
};

TEST_F(InputWorld, PressDragAndReleaseGoToTheObjectThatWasPressed) {
  std::vector<std::string> got;
  SceneObject& left = world.createObject("left");
  SceneObject& right = world.createObject("right");
  left.addComponent<Clickable>().log = &got;
  right.addComponent<Clickable>().log = &got;
  // Held as Ref and not as plain references because left is destroyed further down while the
  // picker stays installed and still asks for it.
  Ref<SceneObject> l(left), r(right);
  // Splits the screen by x alone: below 100 is left, below 200 is right, and beyond that nothing.
  // Left reports triangle 4 and right reports -1, so the log shows that the index of the hit
  // reaches the handler.
  input.picker = [&](World&, Vec2 p) -> std::optional<PointerHit> {
    SceneObject* o = p.x < 100 ? l.get() : p.x < 200 ? r.get() : nullptr;
    if (!o) return std::nullopt;
    return PointerHit{o, {p.x, p.y, 0}, p.x < 100 ? 4 : -1};
  };
  step({ptr(K::PointerDown, 50, 0)});
  // The press chose left as the receiver, and drag and release stay with it although the pointer
  // is now over right. The drag delta is 150 - 50 = 100.
  step({ptr(K::PointerMove, 150, 0)});        // dragged over the other object
  step({ptr(K::PointerUp, 150, 0)});          // released there
  // A press that hits nothing has no receiver, so neither it nor its release adds a line.
  step({ptr(K::PointerDown, 250, 0)});        // nothing under it
  step({ptr(K::PointerUp, 250, 0)});
  // Down and up arrive in one frame, and both messages must still be sent, in that order. This one
  // uses touch id 0 instead of the default pointer.
  step({ptr(K::PointerDown, 150, 0, 0), ptr(K::PointerUp, 150, 0, 0)});  // a quick tap
  EXPECT_EQ(got, (std::vector<std::string>{"left down 4", "left drag 100", "left up", "right down -1", "right up"}));

  got.clear();
  step({ptr(K::PointerDown, 50, 0)});
  // The object goes away between press and release. The later move and release at x = 60 would
  // still fall into its area, yet nothing may be delivered for them.
  world.destroyImmediate(left);
  step({ptr(K::PointerMove, 60, 0)});
  step({ptr(K::PointerUp, 60, 0)});
  EXPECT_TRUE(got.size() == 1 && got[0] == "left down 4") << "a destroyed target hears nothing more";
}

// Logs what the game would react to, frame by frame.
struct InputLogger : Behaviour<InputLogger> {
  void update(float) override {
    auto& in = *world().system<InputSystem>();
    // Frame number and running time are part of each line, so a replay that is a frame late or
    // uses other frame steps gives different text even when the inputs match.
    std::string f = "frame " + std::to_string(world().time().frameCount) + " at " +
                    std::to_string(world().time().unscaledTime) + ": ";
    for (const char* b : {"Press Left", "Press Right", "Back"}) {
      if (in.getButtonDown(b)) debugLog::info(f + b + " down");
      if (in.getButtonUp(b)) debugLog::info(f + b + " up");
    }
    // An axis at exactly zero logs nothing, so idle frames add no lines.
    if (float h = in.getAxis("Horizontal")) debugLog::info(f + "horizontal " + std::to_string(h));
    if (in.pointer().pressed) debugLog::info(f + "press at " + std::to_string(in.pointerPosition().x));
    if (float mx = in.getAxis("Mouse X")) debugLog::info(f + "mouse x " + std::to_string(mx));
  }
};

TEST(InputReplay, AReplayedFileReproducesTheRecordedRun) {
  fs::path file = fs::temp_directory_path() / ("spire_input_" + std::to_string(::getpid()) + ".rec");
  // Forty frames, most of them empty, so the recording must also keep the gaps between inputs.
  std::vector<std::vector<RawInput>> script(40);
  script[2] = {key(SDL_SCANCODE_LEFT, true)};
  // A value with more digits than a short decimal form would keep.
  script[5] = {{K::PadAdded, 3}, axis(SDL_CONTROLLER_AXIS_LEFTX, 0.123456789f, 3)};
  script[9] = {key(SDL_SCANCODE_LEFT, false), key(SDL_SCANCODE_D, true), ptr(K::PointerDown, 12.5f, 7)};
  script[10] = {ptr(K::PointerMove, 40.25f, 9), ptr(K::PointerUp, 40.25f, 9), key(SDL_SCANCODE_D, false)};
  script[20] = {key(SDL_SCANCODE_ESCAPE, true), key(SDL_SCANCODE_ESCAPE, false)};
  // Runs the same scene either way and returns its log. The world is destroyed when the lambda
  // returns, so the recording run is over before the replay run opens the file.
  auto run = [&](bool record) {
    LogCapture log;
    World world;
    auto& in = world.addSystem<InputSystem>(quiet());
    // Recording or replay starts before the first frame, so frame 0 is covered as well.
    if (record) EXPECT_TRUE(in.startRecording(file));
    else EXPECT_TRUE(in.startReplay(file));
    world.createObject("logger").addComponent<InputLogger>();
    for (size_t f = 0; f < script.size(); ++f) {
      // Live input during a replay is ignored, so the replay run gets a stray key.
      if (record) for (auto& e : script[f]) in.inject(e);
      else if (f == 3) in.inject(key(SDL_SCANCODE_RIGHT, true));
      // While recording, even frames last 1/60 s and odd ones 1/30 s. The replay has to ask for
      // each step before it runs the frame. If the file had none, the fallback of a whole second
      // would show in the logged times.
      float dt = record ? (f % 2 ? 1 / 30.f : 1 / 60.f) : in.replayFrameDelta().value_or(1);
      world.frame(dt);
    }
    std::vector<std::string> lines;
    // Other messages, such as those of the input system itself, may differ between the two runs
    // and are left out.
    for (auto& l : log.lines()) if (l.rfind("frame ", 0) == 0) lines.push_back(l);
    return lines;
  };
  auto recorded = run(true);
  auto replayed = run(false);
  // Two empty logs would also be equal, so this makes sure that something was recorded.
  EXPECT_GE(recorded.size(), 8u);
  EXPECT_EQ(replayed, recorded);

  std::ofstream(file) << "spire-input 1\n0 key 0 80 1 0 0\n1 key zero 80 1 0 0\n";
  LogCapture log;
  InputSystem sys(quiet());
  EXPECT_FALSE(sys.startReplay(file));
  EXPECT_FALSE(sys.replaying());
  EXPECT_TRUE(log.contains("bad line 3"));
  fs::remove(file);
}

}  // namespace
}  // namespace spire
