#include "core/planted.h"

namespace spire {

int planted::out = 0;  // FIND

namespace {
int calls = 0;                                // FIND
const int kLimit = 4;
std::map<int, int> seen = {{1, {2}}};         // FIND
const char* label = "a; b { c }";             // FIND
Thing made{1, 2};                             // FIND
void helper(int a);
}  // namespace

void planted::reset() {
  static int resets;                          // FIND
  static const std::string kWord = "word";
  // process-wide: a cache of pictures, the same in every world
  static std::map<std::string, int> pictures;
  static std::map<int, int> sounds;  // process-wide: decoded sounds
  for (int i = 0; i < 3; ++i) { int local = i; (void)local; }
  ++resets;
}

}  // namespace spire
