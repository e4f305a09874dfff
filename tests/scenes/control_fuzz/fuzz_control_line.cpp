// Feeds arbitrary bytes to the control port's line parser: every line gets a command or a reason,
// never a crash, a read out of bounds or a number that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/control_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const spire::ControlParse p = spire::parseControlCommand(std::string_view(reinterpret_cast<const char*>(data), size));
  if (p.command.has_value() == !p.error.empty()) std::abort();  // one or the other, always
  if (p.command) {
    if (p.command->text.size() > spire::kMaxControlText) std::abort();
    for (int i = 0; i < p.command->count; ++i)
      if (!std::isfinite(p.command->n[size_t(i)])) std::abort();
  }
  return 0;
}
