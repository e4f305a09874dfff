// Feeds arbitrary bytes to the input recording reader: a recording within its bounds (frame steps,
// pointer ids, inputs a frame) or a reason with its line, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/input/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace r = spire::inputRecording;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string err;
  auto rec = r::parse(in, &err);
  if (!rec) {
    if (err.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (const auto& [f, dt] : rec->deltas)
    if (!(dt >= 0 && dt <= r::kMaxFrameStep)) std::abort();
  for (const auto& [f, inputs] : rec->frames) {
    if (inputs.size() > r::kMaxInputsPerFrame || f >= rec->end) std::abort();
    for (const auto& e : inputs)
      if (!std::isfinite(e.x) || !std::isfinite(e.y)) std::abort();
  }
  return 0;
}
