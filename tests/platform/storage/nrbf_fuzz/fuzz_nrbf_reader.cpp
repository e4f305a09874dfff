// The reader must turn any byte string into either a graph or an nrbf::Error, never a crash, a
// read outside the input or a runaway allocation. A graph it accepts must also hold together:
// the root and every reference it hands out resolve.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <variant>

#include "platform/storage/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spire::nrbf;
  std::optional<Graph> g;
  try {
    g = read(std::span<const uint8_t>(data, size));
  } catch (const Error&) {
    return 0;
  }
  auto resolves = [&](const Value& v) {
    const auto* r = std::get_if<ObjectRef>(&v);
    if (r && !g->objects.count(r->id)) std::abort();
  };
  if (!g->objects.count(g->rootId)) std::abort();
  for (const auto& [id, o] : g->objects) {
    for (const auto& m : o.members) resolves(m.value);
    for (const auto& e : o.elements) resolves(e);
  }
  return 0;
}
