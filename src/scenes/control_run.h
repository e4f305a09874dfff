#pragma once
// Runs the control port over standard input and output (spire --control). With a window (an
// offscreen GL context under SDL_VIDEODRIVER=offscreen) `screenshot` works; headless it answers
// an error. The debug log goes to standard error so standard output stays one JSON per line.
#include <string>

namespace spire {

class World;
struct WindowOptions;

int runControlSession(World& world, const std::string& scene, bool withWindow, const WindowOptions& window);

}  // namespace spire
