/*
 * Brackets a stretch of drawing with two GL queries, created on first use and tied to the context
 * generation that made them. After a context change those names mean nothing: begin() generates
 * new ones, end() returns an invalid result and the destructor deletes nothing.
 */
#include "platform/render/gpu_work_query.h"

#include "platform/render/gl.h"

namespace spire {

GpuWorkQuery::~GpuWorkQuery() {
  if (queries_[0] && gl::loaded() && generation_ == gl::contextGeneration()) gl::DeleteQueries(2, queries_);
}

bool GpuWorkQuery::begin() {
  if (running_ || !gl::loaded() || gl::isES()) return false;
  if (!queries_[0] || generation_ != gl::contextGeneration()) {
    gl::GenQueries(2, queries_);
    generation_ = gl::contextGeneration();
  }
  gl::BeginQuery(GL_PRIMITIVES_GENERATED, queries_[0]);
  gl::BeginQuery(GL_SAMPLES_PASSED, queries_[1]);
  running_ = true;
  return true;
}

GpuWork GpuWorkQuery::end() {
  GpuWork w;
  if (!running_) return w;
  // Cleared before the context check, so a count cut short by a context change does not block the
  // next begin().
  running_ = false;
  if (!gl::loaded() || generation_ != gl::contextGeneration()) return w;
  gl::EndQuery(GL_PRIMITIVES_GENERATED);
  gl::EndQuery(GL_SAMPLES_PASSED);
  GLuint prims = 0, samples = 0;
  // 32-bit results: GLES-compatible entry point; 4 billion samples is ~8000 screens of 540 x 960.
  gl::GetQueryObjectuiv(queries_[0], GL_QUERY_RESULT, &prims);
  gl::GetQueryObjectuiv(queries_[1], GL_QUERY_RESULT, &samples);
  w.primitives = prims;
  w.samples = samples;
  w.valid = true;
  return w;
}

}  // namespace spire
