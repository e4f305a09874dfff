/*
 * Hook overrides pass through one private log function, which appends "id.hook" to a Trace owned
 * by the test; joined() makes that one string to compare.
 */
#pragma once
// A component that appends every hook it receives to a shared trace, for order tests.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace spire::test {

struct Trace {
  std::vector<std::string> calls;
  void add(const std::string& s) { calls.push_back(s); }
  std::string joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

class recorder : public Behaviour<recorder> {
 public:
  // Not owned. It must outlive the component, whose teardown hooks still log.
  Trace* trace = nullptr;
  std::string id;
  // False silences only the fixed, update and late entries.
  bool logFrames = true;
  void onCreate() override { log("create"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void fixedUpdate(float) override { if (logFrames) log("fixed"); }
  void update(float) override { if (logFrames) log("update"); }
  void lateUpdate(float) override { if (logFrames) log("late"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }

 private:
  // Hooks that run before trace is set go unrecorded.
  void log(const char* what) { if (trace) trace->add(id + "." + what); }
};

}  // namespace spire::test
