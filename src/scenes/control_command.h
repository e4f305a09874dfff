#pragma once
// Reads one line of the control port into a command, or says why it is not one. Pure: no world,
// no input, no log, so a fuzzer and the tests can feed it anything. The port runs what it returns.
//
// Words are split on spaces. LABEL and PREFIX are the rest of the line after the command word
// (inner spaces kept, outer ones dropped), so "tap MAIN MENU" names the label "MAIN MENU".
// Lines with control characters, and texts over kMaxText bytes, are refused whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace spire {

enum class ControlVerb {
  Press, Release, Button, Click, Step, State, Scene, Screenshot, Quit,
  Log, Objects, Ui, Tap, ClickWorld, Drag, Touch, Save, SceneList, Place, App,
};

struct ControlCommand {
  ControlVerb verb = ControlVerb::State;
  // The text argument: button, scene, path, label or prefix; "left"/"right" for press and release.
  std::string text;
  bool down = false;               // button and touch: down (true) or up
  std::array<double, 5> n{};       // numeric arguments in the order given
  int count = 0;                   // how many of n were given (clickworld's Z is optional)
};

struct ControlParse {
  std::optional<ControlCommand> command;
  std::string error;  // set when command is not
};

constexpr size_t kMaxControlText = 256;    // bytes of a LABEL, PREFIX, NAME or PATH
constexpr long long kMaxControlStep = 100000;  // frames one `step` (or a drag) may ask for
constexpr long long kMaxControlPixel = 100000;  // window pixels of click, drag and touch
constexpr double kMaxControlWorld = 1e6;   // world units of clickworld and place

ControlParse parseControlCommand(std::string_view line);

// Commands that feed the game's input (a replayed run refuses them; its input is the recording's).
bool controlVerbIsInput(ControlVerb verb);

}  // namespace spire
