/*
 * Turns one text line of the control port into a ControlParse, which holds either a command or an
 * error text. The line is first checked for control characters and split into words; the first
 * word is looked up in kWords, and a switch on its verb checks the argument count and then the
 * values. Parsing carries nothing out and keeps no state between lines. Numbers end up in n with
 * count telling how many are set, words in text, and a down or up direction in down.
 */
#include "scenes/control_command.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/input/app_lifecycle.h"

namespace spire {

namespace {

// The words are views into `line`, not copies, so they are valid only as long as its buffer.
// parseControlCommand also relies on this to work out where the first word sits in the line. Runs
// of spaces yield no empty words.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whole-token integers only: "5x", "+5" or "1e3" are malformed, not 5 or 1.
bool toInt(std::string_view s, long long lo, long long hi, long long& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The bounds are inclusive. from_chars accepts a minus sign, so "-1" parses and it is `lo` that
  // refuses it; a number too big for long long sets ec instead.
  return ec == std::errc() && end == s.data() + s.size() && v >= lo && v <= hi;
}

// Whole-token finite numbers; "nan", "inf" and "1e999" are refused, not clamped.
bool toNumber(std::string_view s, double& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reads "nan" and "inf" without an error, so isfinite has to refuse them, while
  // "1e999" already fails through ec. The limit applies to both signs and includes
  // kMaxControlWorld itself.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v) && std::abs(v) <= kMaxControlWorld;
}

// Quoted input in an error is cut, so a pasted megabyte does not come back whole.
std::string quote(std::string_view s) {
  constexpr size_t kMax = 60;
  // Counts bytes: 60 come back unchanged, 61 come back as the first 60 and three dots.
  return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
}

ControlParse fail(std::string text) { return {std::nullopt, std::move(text)}; }

ControlParse make(ControlVerb verb, std::string text = {}, bool down = false) {
  ControlCommand c;
  c.verb = verb;
  c.text = std::move(text);
  c.down = down;
  return {std::move(c), {}};
}

struct Word {
  std::string_view name;
  ControlVerb verb;
};
// Names match exactly, including case, as in "sceneList". A new verb needs an entry here, a case
// in parseControlCommand and, if it acts as player input, one in controlVerbIsInput.
constexpr Word kWords[] = {
    {"press", ControlVerb::Press},     {"release", ControlVerb::Release}, {"button", ControlVerb::Button},
    {"click", ControlVerb::Click},     {"step", ControlVerb::Step},       {"state", ControlVerb::State},
    {"scene", ControlVerb::Scene},     {"screenshot", ControlVerb::Screenshot}, {"quit", ControlVerb::Quit},
    {"log", ControlVerb::Log},         {"objects", ControlVerb::Objects}, {"ui", ControlVerb::Ui},
    {"tap", ControlVerb::Tap},         {"clickworld", ControlVerb::ClickWorld}, {"drag", ControlVerb::Drag},
    {"touch", ControlVerb::Touch},     {"save", ControlVerb::Save},       {"sceneList", ControlVerb::SceneList},
    {"place", ControlVerb::Place},     {"app", ControlVerb::App},
};

}  // namespace

bool controlVerbIsInput(ControlVerb verb) {
  switch (verb) {
    case ControlVerb::Press: case ControlVerb::Release: case ControlVerb::Button: case ControlVerb::Click:
    case ControlVerb::Tap: case ControlVerb::ClickWorld: case ControlVerb::Drag: case ControlVerb::Touch:
    case ControlVerb::App:
      return true;
    // A verb not listed above counts as no input, so Step, Place and Scene give false, and so does
    // a newly added verb until it is listed.
    default:
      return false;
  }
}

ControlParse parseControlCommand(std::string_view line) {
  // The unsigned type matters: where char is signed, the bytes of non-ASCII UTF-8 text would be
  // negative and fail the test. Tabs and a trailing carriage return are refused too, which is why
  // splitting on spaces alone is enough.
  for (unsigned char ch : line)
    if (ch < 0x20 || ch == 0x7f) return fail("control characters are not allowed in a command");
  std::vector<std::string_view> w = words(line);
  if (w.empty()) return fail("empty command");
  const Word* word = nullptr;
  for (const Word& k : kWords)
    if (k.name == w[0]) word = &k;
  if (!word) return fail("unknown command: " + quote(w[0]));
  const ControlVerb verb = word->verb;
  const std::string name(word->name);
  const size_t args = w.size() - 1;
  // Empty means the count is right, so callers return whatever it holds. "step" gives "step:
  // missing argument; it takes N", and "step 1 2" gives the same with "extra argument". It has to
  // run before w[1] and later words are read, since it is what proves they exist.
  auto wants = [&](size_t n, const char* form) -> std::optional<ControlParse> {
    if (args == n) return std::nullopt;
    return fail(name + (args < n ? ": missing argument" : ": extra argument") + "; it takes " + form);
  };
  auto textArg = [&](std::string_view t, const char* what) -> std::optional<ControlParse> {
    if (t.size() > kMaxControlText)
      return fail(name + ": " + what + " longer than " + std::to_string(kMaxControlText) + " bytes");
    return std::nullopt;
  };

  switch (verb) {
    case ControlVerb::App: {
      if (auto e = wants(1, "focus-lost|focus-gained|background|foreground")) return *e;
      AppLifecycle what;
      // The lookup takes a C string and a view has no terminator, hence the copy. Only its success
      // counts here: the command carries the word itself, not the value in `what`.
      if (!parseAppLifecycle(std::string(w[1]).c_str(), what))
        return fail("app takes focus-lost, focus-gained, background or foreground, not " + quote(w[1]));
      return make(verb, std::string(w[1]));
    }
    case ControlVerb::Press:
    case ControlVerb::Release:
      if (auto e = wants(1, "left|right")) return *e;
      if (w[1] != "left" && w[1] != "right") return fail(name + " takes left or right, not " + quote(w[1]));
      return make(verb, std::string(w[1]));
    case ControlVerb::Button:
    case ControlVerb::Touch: {
      const bool touch = verb == ControlVerb::Touch;
      if (auto e = wants(touch ? 3 : 2, touch ? "X Y down|up" : "NAME down|up")) return *e;
      // With the count checked, the last word is the direction in both forms: "button jump down"
      // gives text "jump" and down true, "touch 10 20 up" gives n = {10, 20} and down false.
      std::string_view dir = w.back();
      if (dir != "down" && dir != "up") return fail(name + " ends in down or up, not " + quote(dir));
      if (!touch) {
        if (auto e = textArg(w[1], "NAME")) return *e;
        return make(verb, std::string(w[1]), dir == "down");
      }
      ControlParse p = make(verb, {}, dir == "down");
      for (int i = 0; i < 2; ++i) {
        long long v = 0;
        if (!toInt(w[1 + i], 0, kMaxControlPixel, v))
          return fail("touch wants pixel coordinates 0.." + std::to_string(kMaxControlPixel));
        p.command->n[i] = double(v);
      }
      p.command->count = 2;
      return p;
    }
    case ControlVerb::Click:
    case ControlVerb::Drag: {
      const bool drag = verb == ControlVerb::Drag;
      if (auto e = wants(drag ? 5 : 2, drag ? "X0 Y0 X1 Y1 N" : "X Y")) return *e;
      ControlParse p = make(verb);
      const size_t coords = drag ? 4 : 2;
      for (size_t i = 0; i < coords; ++i) {
        long long v = 0;
        if (!toInt(w[1 + i], 0, kMaxControlPixel, v))
          return fail(name + " wants pixel coordinates 0.." + std::to_string(kMaxControlPixel));
        p.command->n[i] = double(v);
      }
      // The frame count follows the four coordinates: "drag 0 0 100 50 10" gives n = {0, 0, 100,
      // 50, 10} and count 5. It starts at 1, whereas step also accepts 0.
      if (drag) {
        long long frames = 0;
        if (!toInt(w[5], 1, kMaxControlStep, frames))
          return fail("drag wants a frame count 1.." + std::to_string(kMaxControlStep));
        p.command->n[4] = double(frames);
      }
      p.command->count = int(coords) + (drag ? 1 : 0);
      return p;
    }
    case ControlVerb::Step: {
      if (auto e = wants(1, "N")) return *e;
      long long v = 0;
      if (!toInt(w[1], 0, kMaxControlStep, v)) return fail("step wants a frame count 0.." + std::to_string(kMaxControlStep));
      ControlParse p = make(verb);
      p.command->n[0] = double(v);
      p.command->count = 1;
      return p;
    }
    case ControlVerb::ClickWorld:
    case ControlVerb::Place: {
      const bool place = verb == ControlVerb::Place;
      // The optional Z makes this a range, which wants cannot express. count then tells whether Z
      // was given: "clickworld 1 2" leaves it at 2, "clickworld 1 2 3" at 3, and "place 1 2 3" is
      // an error.
      if (args < 2 || args > (place ? 2u : 3u))
        return fail(name + (args < 2 ? ": missing argument" : ": extra argument") + "; it takes " +
                    (place ? "X Y" : "X Y [Z]"));
      ControlParse p = make(verb);
      for (size_t i = 0; i < args; ++i)
        if (!toNumber(w[1 + i], p.command->n[i]))
          return fail(name + " wants finite world coordinates within " + std::to_string(long(kMaxControlWorld)));
      p.command->count = int(args);
      return p;
    }
    case ControlVerb::Scene:
    case ControlVerb::Screenshot:
      if (auto e = wants(1, verb == ControlVerb::Scene ? "NAME" : "PATH")) return *e;
      if (auto e = textArg(w[1], verb == ControlVerb::Scene ? "NAME" : "PATH")) return *e;
      return make(verb, std::string(w[1]));
    case ControlVerb::Objects:
    case ControlVerb::Tap: {
      const char* what = verb == ControlVerb::Tap ? "LABEL" : "PREFIX";
      if (args == 0) return fail(name + ": missing argument; it takes " + what);
      // Labels may contain spaces, so the argument is the rest of the raw line, not the split
      // words. For "tap  New  Game " the outer spaces go and the double space inside stays, giving
      // "New  Game".
      std::string_view rest = trimmed(line.substr(size_t(w[0].data() - line.data()) + w[0].size()));
      if (auto e = textArg(rest, what)) return *e;
      return make(verb, std::string(rest));
    }
    case ControlVerb::State: case ControlVerb::Quit: case ControlVerb::Log: case ControlVerb::Ui:
    case ControlVerb::Save: case ControlVerb::SceneList:
      if (auto e = wants(0, "no argument")) return *e;
      return make(verb);
  }
  // Each verb in kWords returns inside the switch; this catches one that is added to the table
  // without a case.
  return fail("unknown command: " + quote(w[0]));
}

}  // namespace spire
