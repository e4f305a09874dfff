#pragma once
// The on-screen controls of a phone: a touch on the left half of the screen is the left input,
// one on the right half the right input, for as long as the finger stays down (wherever it
// slides). Presses and releases go through the level rules (gameManager.playerButtonDown/Up) in
// the frame update, like the keys do.
#include <vector>

#include "platform/core/component.h"

namespace spire {

class playerTouchInput : public Behaviour<playerTouchInput> {
 public:
  void update(float dt) override;
  void onDisable() override;

 private:
  struct Finger {
    int id;
    bool right;
  };
  void release(const Finger& f);
  std::vector<Finger> fingers_;  // touches that pressed a side and have not lifted yet
};

}  // namespace spire
