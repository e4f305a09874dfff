/*
 * Formats the input and frame-step lines of a recording and reads a whole recording back into maps
 * keyed by frame number. The first word and the word count decide which form a line has, and its
 * numbers go through readers that refuse trailing characters and values out of range. Lines may
 * come in any frame order, since the maps sort them, but inputs of one frame keep their file
 * order. One bad line makes the parser return nothing.
 */
#include "platform/input/input_recording.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace spire::inputRecording {

const char* kindName(RawInput::Kind k) {
  switch (k) {
    case RawInput::Kind::Key: return "key";
    case RawInput::Kind::PadAdded: return "padadd";
    case RawInput::Kind::PadRemoved: return "padremove";
    case RawInput::Kind::PadButton: return "padbutton";
    case RawInput::Kind::PadAxis: return "padaxis";
    case RawInput::Kind::PointerDown: return "down";
    case RawInput::Kind::PointerUp: return "up";
    case RawInput::Kind::PointerMove: return "move";
  }
  return "?";
}

// Compares against kindName for each value up to PointerMove, so the names stand in one place; a
// kind added after PointerMove would not be found.
std::optional<RawInput::Kind> kindFrom(const std::string& s) {
  for (int i = 0; i <= int(RawInput::Kind::PointerMove); ++i)
    if (s == kindName(RawInput::Kind(i))) return RawInput::Kind(i);
  return std::nullopt;
}

std::string formatInput(uint64_t frame, const RawInput& e) {
  // Nine significant digits bring a finite float back exactly, so a replay sees the same
  // positions. The widest values still make a line of under 100 characters, so nothing is cut.
  char line[160];
  std::snprintf(line, sizeof line, "%llu %s %d %d %d %.9g %.9g\n", static_cast<unsigned long long>(frame),
                kindName(e.kind), e.device, e.code, e.down ? 1 : 0, double(e.x), double(e.y));
  return line;
}

std::string formatStep(uint64_t frame, float dt) {
  char line[64];
  std::snprintf(line, sizeof line, "%llu dt %.9g\n", static_cast<unsigned long long>(frame), double(dt));
  return line;
}

namespace {

// Whole tokens only: "12x" or "+3" is no frame number, "1e400" or "nan" no value.
bool readFrame(const std::string& s, uint64_t& out) {
  // Twenty digits cover the widest uint64_t. A larger twenty-digit number makes strtoull return
  // its maximum, which the kMaxFrame test then refuses.
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  char* stop = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &stop, 10);
  if (*stop || v > kMaxFrame) return false;
  out = v;
  return true;
}

bool readInt(const std::string& s, int& out) {
  // Eleven characters hold a sign and ten digits. The lower bound leaves out -2147483648 itself.
  if (s.empty() || s.size() > 11) return false;
  char* stop = nullptr;
  long v = std::strtol(s.c_str(), &stop, 10);
  if (*stop || v < -2147483647L || v > 2147483647L) return false;
  out = int(v);
  return true;
}

bool readFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* stop = nullptr;
  out = std::strtof(s.c_str(), &stop);
  return !*stop && std::isfinite(out);
}

}  // namespace

std::optional<InputRecording> parse(std::istream& in, std::string* error) {
  std::string line;
  int lineNo = 1;
  auto fail = [&](const std::string& why) -> std::optional<InputRecording> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  if (!std::getline(in, line) || line != kHeader) return fail("not an input recording");
  InputRecording r;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    std::istringstream ls(line);
    std::vector<std::string> t;
    // Eight words are enough to show that a line is too long, since the longest valid form has
    // seven.
    for (std::string w; ls >> w && t.size() < 8;) t.push_back(w);
    if (t.empty()) continue;
    if (t[0] == "end") {
      uint64_t n = 0;
      if (t.size() != 2 || !readFrame(t[1], n)) return fail("'end' needs one frame count");
      r.end = std::max(r.end, n);  // frames without input at the end of the run still count
      continue;
    }
    uint64_t f = 0;
    if (!readFrame(t[0], f)) return fail("expected a frame number");
    if (t.size() == 3 && t[1] == "dt") {
      float dt = 0;
      if (!readFloat(t[2], dt) || dt < 0 || dt > kMaxFrameStep)
        return fail("the frame step must be a number of seconds in [0, 60]");
      // A second step for the same frame replaces the first. Frame numbers start at 0, so a last
      // line of "9 dt 0.016" means that the run had ten frames.
      r.deltas[f] = dt;
      r.end = std::max(r.end, f + 1);
      continue;
    }
    auto kind = t.size() == 7 ? kindFrom(t[1]) : std::nullopt;
    if (!kind) return fail("expected 'F dt SECONDS' or 'F KIND DEVICE CODE DOWN X Y'");
    RawInput e;
    e.kind = *kind;
    int down = 0;
    if (!readInt(t[2], e.device) || !readInt(t[3], e.code) || !readInt(t[4], down) || (down != 0 && down != 1) ||
        !readFloat(t[5], e.x) || !readFloat(t[6], e.y))
      return fail("bad input fields");
    e.down = down == 1;
    bool pointer = e.kind == RawInput::Kind::PointerDown || e.kind == RawInput::Kind::PointerUp ||
                   e.kind == RawInput::Kind::PointerMove;
    // Only pointer ids are bounded: -1 is the mouse and 0 to 15 are touches. For the pad kinds
    // device is a joystick instance id, which need not be small.
    if (pointer && (e.device < -1 || e.device > kMaxTouchId)) return fail("pointer id out of range");
    auto& frame = r.frames[f];
    // Checked before the push: 256 inputs fit and the 257th fails the whole recording.
    if (frame.size() >= kMaxInputsPerFrame) return fail("too many inputs in one frame");
    frame.push_back(e);
    r.end = std::max(r.end, f + 1);
  }
  return r;
}

}  // namespace spire::inputRecording
