#pragma once
// A value of a screen effect's settings that a scene profile may override. A renderer starts from
// its settings' defaults and lets each profile in turn replace the values it marks as overridden.
#include <memory>
#include <vector>

namespace spire {

template <class T>
struct PostParameter {
  T value{};
  bool overrideState = false;

  PostParameter() = default;
  PostParameter(T v) : value(v) {}  // NOLINT: a default written as its plain value
  // A profile entry: the value, marked as overriding.
  static PostParameter overriding(T v) {
    PostParameter p(v);
    p.overrideState = true;
    return p;
  }
  operator const T&() const { return value; }  // NOLINT
  void takeIfOverridden(const PostParameter& o) {
    if (o.overrideState) value = o.value;
  }
};

// The values in effect: the defaults with every profile's overridden fields applied in order.
template <class Settings>
Settings blendProfiles(const Settings& defaults, const std::vector<std::shared_ptr<const Settings>>& profiles) {
  Settings s = defaults;
  for (const auto& p : profiles)
    if (p) s.overrideWith(*p);
  return s;
}

}  // namespace spire
