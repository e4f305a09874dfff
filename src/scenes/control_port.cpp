#include "scenes/control_port.h"

#include <charconv>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "scenes/control_state.h"

namespace spire {

namespace {

using nlohmann::json;

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Whole-token integers only: "5x", " 5" or "1e3" are malformed, not 5 or 1.
bool toInt(const std::string& s, long long& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Quoted input in an error is cut, so a pasted megabyte does not come back whole.
std::string cutQuote(std::string_view s) {
  constexpr size_t kMax = 60;
  return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
}

}  // namespace

std::string ControlPort::error(std::string_view text) const {
  json j{{"ok", false}, {"error", std::string(text)}, {"frame", frame_}};
  // Invalid UTF-8 in a command is replaced rather than thrown on.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ControlPort::stateJson() const { return controlStateJson(world_, frame_); }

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

std::string ControlPort::handle(std::string_view line) {
  std::vector<std::string> w = words(line);
  if (w.empty()) return error("empty command");
  const std::string& cmd = w[0];
  auto okState = [&] {
    json j = json::parse(stateJson());
    j["ok"] = true;
    return j.dump();
  };
  auto ok = [&] { return json{{"ok", true}, {"frame", frame_}}.dump(); };

  if ((cmd == "press" || cmd == "release") && w.size() == 2 && (w[1] == "left" || w[1] == "right")) {
    if (!pressButton(w[1] == "left" ? "Press Left" : "Press Right", cmd == "press"))
      return error("no key is bound to " + w[1]);
    return ok();
  }
  if (cmd == "button" && w.size() == 3 && (w[2] == "down" || w[2] == "up")) {
    if (!pressButton(w[1], w[2] == "down")) return error("no keyboard button named " + cutQuote(w[1]));
    return ok();
  }
  if (cmd == "click" && w.size() == 3) {
    long long x = 0, y = 0;
    if (!toInt(w[1], x) || !toInt(w[2], y) || x < 0 || y < 0 || x > 100000 || y > 100000)
      return error("click wants two pixel coordinates");
    auto& input = world_.getOrAddSystem<InputSystem>();
    Vec2 screen = RenderSystem::defaultScreenSize();
    if (auto* rs = world_.system<RenderSystem>()) screen = rs->screenSize();
    // Window pixels count from the top; the input system's from the bottom.
    float px = float(x), py = screen.y - float(y);
    input.inject({RawInput::Kind::PointerMove, -1, 0, false, px, py});
    input.inject({RawInput::Kind::PointerDown, -1, 0, false, px, py});
    pendingRelease_ = Vec2{px, py};
    return ok();
  }
  if (cmd == "step" && w.size() == 2) {
    long long n = 0;
    if (!toInt(w[1], n) || n < 0 || n > kMaxStep) return error("step wants a frame count 0.." + std::to_string(kMaxStep));
    for (long long i = 0; i < n; ++i) {
      world_.frame(kFrameStep);
      ++frame_;
      // A click is a press in one frame and a release in the next, as a real tap would be.
      if (pendingRelease_) {
        world_.getOrAddSystem<InputSystem>().inject(
            {RawInput::Kind::PointerUp, -1, 0, false, pendingRelease_->x, pendingRelease_->y});
        pendingRelease_.reset();
      }
      if (afterFrame) afterFrame();
    }
    return okState();
  }
  if (cmd == "state" && w.size() == 1) return okState();
  if (cmd == "scene" && w.size() == 2) {
    if (!world_.sceneRegistry().has(w[1])) return error("no scene named " + cutQuote(w[1]));
    world_.loadScene(w[1]);
    return ok();
  }
  if (cmd == "screenshot" && w.size() == 2) {
    if (!screenshot) return error("no GL context: run without --headless under SDL_VIDEODRIVER=offscreen");
    std::string why;
    if (!screenshot(w[1], &why)) return error("screenshot not written: " + why);
    return ok();
  }
  if (cmd == "quit" && w.size() == 1) {
    quit_ = true;
    return ok();
  }
  return error("unknown or malformed command: " + cutQuote(line));
}

void runControlPort(ControlPort& port, std::istream& in, std::ostream& out) {
  for (std::string line; !port.quitRequested() && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << port.handle(line) << '\n' << std::flush;
  }
}

}  // namespace spire
