#pragma once
// A debug view of the generator's streaming, toggled with F3 in windowed runs and off by
// default: an outline on every placed copy's cell, the window's rows, the boundary where the
// newest floor begins, and counts of live, hidden and destroyed copies. Sits on the generator's
// object; reads the key every frame and redraws after the frame's updates while shown.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class levelGenerator;
class LineRenderer;
class Text;

class streamingOverlay : public Behaviour<streamingOverlay> {
 public:
  bool shown = false;
  Ref<levelGenerator> generator;  // the generator on this object when not set

  void update(float dt) override;
  void lateUpdate(float dt) override;
  void setShown(bool on);

  struct counts {
    int live = 0, hidden = 0;
    long long destroyed = 0;
  };
  static counts countCopies(const levelGenerator& gen);

 private:
  LineRenderer& line(size_t i);
  std::vector<Ref<LineRenderer>> lines_;
  Ref<Text> label_;
  Ref<SceneObject> root_;
};

}  // namespace spire
