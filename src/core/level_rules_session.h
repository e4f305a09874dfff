#pragma once
// The level rules' part of a world's session: what outlives a level's scene (hearts carried to
// the next level, the run's high score). gameManager::health and ::hiScore forward here.
#include "platform/core/session.h"

namespace spire {

class levelRulesSession : public SessionPart<levelRulesSession> {
 public:
  int health = 0;   // hearts left minus one; -1: none left
  int hiScore = 0;  // best final score since the program started; never saved
};

}  // namespace spire
