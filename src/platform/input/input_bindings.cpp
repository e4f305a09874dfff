/*
 * Turns the text of named buttons and axes into InputBindings and writes it back. The parser
 * splits each line into tokens, checks that it reads as kind, name, equals sign and parts, and
 * resolves key and pad names to SDL codes, which are what the bindings store. The first bad line
 * abandons the whole text, so no partial set comes out. The built-in defaults pass through the
 * same parser, and serialize writes the same grammar, quoting names that the tokenizer would
 * otherwise split.
 */
#include "platform/input/input_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <unordered_set>

#include "platform/core/quote.h"

namespace spire {
namespace {

// Splits a line into tokens at white space; double quotes group (and are dropped).
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string* error) {
  std::string cur;
  // any says that a token has begun, which cur alone cannot tell: "" gives an empty token, which
  // parse then refuses as an empty name, while a run of spaces gives none. Quotes may also open
  // inside a token, so key:"AC Back" becomes the single token key:AC Back.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') { quoted = !quoted; any = true; continue; }
    // An unquoted '#' ends the line even in the middle of a token: key:A#x leaves key:A, which is
    // pushed after the loop.
    if (!quoted && c == '#') break;
    if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
    any = true;
  }
  if (quoted) { *error = "unclosed quote"; return false; }
  if (any) out.push_back(cur);
  return true;
}

// An empty string needs quotes too, or its token would vanish when the line is read back.
std::string quoteIfNeeded(const std::string& s) {
  return s.find_first_of(" \t#") == std::string::npos && !s.empty() ? s : "\"" + s + "\"";
}

// A finite number and nothing else: "nan" or "inf" would reach every axis read unnoticed.
bool parseFloat(const std::string& s, float& out) {
  // strtof stops at the first character it cannot use, so end must sit on the terminator: "0.1x"
  // is refused. A value too large for a float, such as "1e99", comes back infinite and fails the
  // last test.
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

bool keyCode(const std::string& name, int& code) {
  code = int(SDL_GetScancodeFromName(name.c_str()));
  return code != SDL_SCANCODE_UNKNOWN;
}

// The quotes open after the key: prefix, giving key:"AC Back", which tokenize accepts in
// mid-token.
std::string keyName(int code) { return quoteIfNeeded(SDL_GetScancodeName(SDL_Scancode(code))); }

}  // namespace

const ButtonDef* InputBindings::button(const std::string& name) const {
  for (const auto& b : buttons) if (b.name == name) return &b;
  return nullptr;
}
const AxisDef* InputBindings::axis(const std::string& name) const {
  for (const auto& a : axes) if (a.name == name) return &a;
  return nullptr;
}

// Parses the text on every call and dereferences the result without a check, so each line below
// has to satisfy parse: SDL must know the key and pad names, and no name may appear twice.
InputBindings InputBindings::defaults() {
  static const char* kText =
      "button \"Press Left\" = key:Left key:A pad:leftshoulder pad:dpleft\n"
      "button \"Press Right\" = key:Right key:D pad:rightshoulder pad:dpright\n"
      "button Back = key:Escape key:\"AC Back\" pad:b\n"
      "button Submit = key:Return key:Space pad:a\n"
      "button Up = key:Up key:W pad:dpup\n"
      "button Down = key:Down key:S pad:dpdown\n"
      "button DebugView = key:F3\n"
      "axis Horizontal = padaxis:leftx deadzone:0.1\n"
      "axis Vertical = padaxis:-lefty deadzone:0.1\n"
      "axis \"Mouse X\" = pointer:x scale:0.1\n"
      "axis \"Mouse Y\" = pointer:y scale:0.1\n";
  std::string err;
  return *parse(kText, &err);
}

std::optional<InputBindings> InputBindings::parse(const std::string& text, std::string* error) {
  InputBindings out;
  std::unordered_set<std::string> names;  // a hash, not a search per line: 100,000 lines took 22 s
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Captures lineNo by reference, so the message names the line being read when the failure
  // happens.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::vector<std::string> t;
    std::string why;
    if (!tokenize(line, t, &why)) return fail(why);
    // Blank lines and pure comments end here, but they have been counted, so line numbers in
    // errors match the file.
    if (t.empty()) continue;
    // The equals sign must be a token of its own: button Up=key:W has two tokens and is refused.
    // Nothing has to follow it, so "button Up =" defines a button that no key or pad drives.
    if (t.size() < 3 || t[2] != "=" || (t[0] != "button" && t[0] != "axis"))
      return fail("expected 'button NAME = ...' or 'axis NAME = ...'");
    const std::string& name = t[1];
    if (name.empty()) return fail("empty name");
    // A name is written back into the file and shown in messages: no control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
      return fail("a name holds a control character");
    // Buttons and axes share this one set, so a name cannot be both.
    if (!names.insert(name).second) return fail(quote(name, 64) + " is defined twice");
    // Checked after the insert: 256 names pass and the 257th fails.
    if (names.size() > kMaxEntries)
      return fail("more than " + std::to_string(kMaxEntries) + " buttons and axes");
    if (t.size() - 3 > kMaxSources) return fail("more than " + std::to_string(kMaxSources) + " bindings on one line");
    if (t[0] == "button") {
      ButtonDef def{name, {}};
      for (size_t i = 3; i < t.size(); ++i) {
        // Only the first colon splits. A token without one becomes all kind and an empty value,
        // because a substr length of npos takes the whole string.
        auto colon = t[i].find(':');
        std::string kind = t[i].substr(0, colon), value = colon == std::string::npos ? "" : t[i].substr(colon + 1);
        int code = 0;
        if (kind == "key") {
          if (!keyCode(value, code)) return fail("unknown key " + quote(value));
          def.bindings.push_back({ButtonBinding::Kind::Key, code});
        } else if (kind == "pad") {
          code = SDL_GameControllerGetButtonFromString(value.c_str());
          if (code == SDL_CONTROLLER_BUTTON_INVALID) return fail("unknown pad button " + quote(value));
          def.bindings.push_back({ButtonBinding::Kind::PadButton, code});
        } else {
          return fail("unknown binding " + quote(t[i]));
        }
      }
      out.buttons.push_back(std::move(def));
    } else {
      AxisDef def;
      def.name = name;
      for (size_t i = 3; i < t.size(); ++i) {
        auto colon = t[i].find(':');
        std::string kind = t[i].substr(0, colon), value = colon == std::string::npos ? "" : t[i].substr(colon + 1);
        AxisSource src;
        if (kind == "padaxis") {
          src.kind = AxisSource::Kind::PadAxis;
          // A leading '-' goes into invert and is skipped for the lookup: -lefty stores the code
          // of lefty with invert set.
          src.invert = !value.empty() && value[0] == '-';
          src.code = SDL_GameControllerGetAxisFromString(value.c_str() + (src.invert ? 1 : 0));
          if (src.code == SDL_CONTROLLER_AXIS_INVALID) return fail("unknown pad axis " + quote(value));
          def.sources.push_back(src);
        } else if (kind == "keys") {
          auto comma = value.find(',');
          // keys:Down,Up puts Down in code as the negative key and Up in code2 as the positive
          // one; updateNamed in the input system subtracts in that order.
          if (comma == std::string::npos || !keyCode(value.substr(0, comma), src.code) ||
              !keyCode(value.substr(comma + 1), src.code2))
            return fail("keys: needs two known keys, negative,positive");
          src.kind = AxisSource::Kind::Keys;
          def.sources.push_back(src);
        } else if (kind == "pointer" && (value == "x" || value == "y")) {
          src.kind = value == "x" ? AxisSource::Kind::PointerX : AxisSource::Kind::PointerY;
          def.sources.push_back(src);
        } else if (kind == "deadzone") {
          // The dead zone and the scale belong to the axis, not to the source before them, so they
          // may stand anywhere among the parts, and a repeated one overwrites the earlier.
          if (!parseFloat(value, def.deadZone) || def.deadZone < 0 || def.deadZone >= 1)
            return fail("deadzone must be a number in [0, 1)");
        } else if (kind == "scale") {
          if (!parseFloat(value, def.scale)) return fail("scale must be a number");
        } else {
          return fail("unknown axis part " + quote(t[i]));
        }
      }
      out.axes.push_back(std::move(def));
    }
  }
  return out;
}

// Dead zone and scale are written for every axis, even at their default values, so reading the
// text back does not depend on the defaults in AxisDef. The default Horizontal comes out as: axis
// Horizontal = padaxis:leftx deadzone:0.1 scale:1.
std::string InputBindings::serialize() const {
  std::ostringstream o;
  o << "# Input bindings: edit and restart. Key names are SDL scancode names.\n";
  for (const auto& b : buttons) {
    o << "button " << quoteIfNeeded(b.name) << " =";
    for (const auto& x : b.bindings) {
      if (x.kind == ButtonBinding::Kind::Key) o << " key:" << keyName(x.code);
      else o << " pad:" << SDL_GameControllerGetStringForButton(SDL_GameControllerButton(x.code));
    }
    o << "\n";
  }
  for (const auto& a : axes) {
    o << "axis " << quoteIfNeeded(a.name) << " =";
    for (const auto& s : a.sources) {
      switch (s.kind) {
        case AxisSource::Kind::PadAxis:
          o << " padaxis:" << (s.invert ? "-" : "")
            << SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(s.code));
          break;
        case AxisSource::Kind::Keys: o << " keys:" << keyName(s.code) << "," << keyName(s.code2); break;
        case AxisSource::Kind::PointerX: o << " pointer:x"; break;
        case AxisSource::Kind::PointerY: o << " pointer:y"; break;
      }
    }
    o << " deadzone:" << a.deadZone << " scale:" << a.scale << "\n";
  }
  return o.str();
}

}  // namespace spire
