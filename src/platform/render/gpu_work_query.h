#pragma once
// What the GPU was asked to do between begin() and end() on the current GL context: triangles
// that reached the rasterizer (GL_PRIMITIVES_GENERATED) and samples that passed the depth test
// (GL_SAMPLES_PASSED, i.e. fragments shaded, every render target and post pass included).
// Desktop GL only (GLES 3.0 has neither query): there begin() is false and nothing is counted.
// end() waits for the GPU, so read it in benchmarks and debug views, not every shipped frame.
#include <cstdint>

namespace spire {

struct GpuWork {
  uint64_t primitives = 0;  // triangles (a full-screen pass is one)
  uint64_t samples = 0;
  bool valid = false;
};

class GpuWorkQuery {
 public:
  GpuWorkQuery() = default;
  GpuWorkQuery(const GpuWorkQuery&) = delete;
  GpuWorkQuery& operator=(const GpuWorkQuery&) = delete;
  ~GpuWorkQuery();
  // False without a desktop GL context, or while a count is already running.
  bool begin();
  // The counts since begin() (valid false when begin() was not true).
  GpuWork end();

 private:
  unsigned queries_[2] = {0, 0};
  unsigned generation_ = 0;  // the context the query names belong to
  bool running_ = false;
};

}  // namespace spire
