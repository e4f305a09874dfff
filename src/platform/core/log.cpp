/*
 * Sends each log line to the newest sink on a process-wide stack, or to standard error when the
 * stack is empty. Sinks are found by id, not position, so they may be removed in any order.
 * LogCapture is one such sink, pushed by its constructor and popped by its destructor.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace spire {

namespace {
struct SinkEntry {
  int id;
  debugLog::Sink sink;
};
std::vector<SinkEntry>& sinks() {
  static std::vector<SinkEntry> s;
  return s;
}
int nextId = 1;

void consoleWrite(LogLevel level, std::string_view text) {
  // The precision argument is needed because a string_view need not end in a null character.
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

namespace debugLog {
void write(LogLevel level, std::string_view text) {
  auto& s = sinks();
  if (s.empty()) consoleWrite(level, text);
  else s.back().sink(level, text);
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

int pushSink(Sink sink) {
  int id = nextId++;
  sinks().push_back({id, std::move(sink)});
  return id;
}
void popSink(int id) {
  auto& s = sinks();
  for (auto it = s.begin(); it != s.end(); ++it)
    if (it->id == id) { s.erase(it); return; }
}
void passOn(int id, LogLevel level, std::string_view text) {
  auto& s = sinks();
  // With sinks 1, 2 and 3 stacked, passOn(2) reaches sink 1 and passOn(1) reaches standard error.
  // Going through write() instead would start again at the newest sink.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].id == id) {
      if (i == 0) consoleWrite(level, text);
      else s[i - 1].sink(level, text);
      return;
    }
  consoleWrite(level, text);
}
}  // namespace debugLog

LogCapture::LogCapture(bool echo) {
  // The closure holds this, so the capture must stay at one address while registered. Echo goes
  // straight to standard error, bypassing older sinks.
  id_ = debugLog::pushSink([this, echo](LogLevel level, std::string_view text) {
    lines_.emplace_back(text);
    if (echo) consoleWrite(level, text);
  });
}

LogCapture::~LogCapture() { debugLog::popSink(id_); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a fragment found twice in one line adds one.
size_t LogCapture::count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace spire
