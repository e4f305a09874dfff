/*
 * Maps each lifecycle value to its text name and back through one table, so a name that one lookup
 * returns is accepted by the other.
 */
#include "platform/input/app_lifecycle.h"

#include <cstring>

namespace spire {

namespace {
constexpr struct {
  AppLifecycle value;
  const char* name;
} kNames[] = {
    {AppLifecycle::FocusLost, "focus-lost"},
    {AppLifecycle::FocusGained, "focus-gained"},
    {AppLifecycle::WillEnterBackground, "background"},
    {AppLifecycle::DidEnterForeground, "foreground"},
};
}  // namespace

const char* appLifecycleName(AppLifecycle e) {
  for (const auto& n : kNames)
    if (n.value == e) return n.name;
  return "?";
}

bool parseAppLifecycle(const char* name, AppLifecycle& out) {
  for (const auto& n : kNames)
    if (std::strcmp(n.name, name) == 0) {
      // Written only on a match; an unknown name leaves out as it was.
      out = n.value;
      return true;
    }
  return false;
}

}  // namespace spire
