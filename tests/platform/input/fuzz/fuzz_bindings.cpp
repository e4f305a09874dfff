// Feeds arbitrary bytes to the bindings file reader as an input.txt: it answers bindings within
// the caps or a reason; whatever it accepts serializes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/input_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string err;
  auto b = spire::InputBindings::parse(std::string(reinterpret_cast<const char*>(data), size), &err);
  if (!b) {
    if (err.empty()) std::abort();
    return 0;
  }
  if (b->buttons.size() + b->axes.size() > spire::InputBindings::kMaxEntries) std::abort();
  auto again = spire::InputBindings::parse(b->serialize(), &err);
  if (!again || again->buttons.size() != b->buttons.size() || again->axes.size() != b->axes.size()) std::abort();
  return 0;
}
