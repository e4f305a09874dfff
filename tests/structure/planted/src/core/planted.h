#pragma once
// Statics the session check must find (marked FIND) and leave alone (the rest).
#include <map>
#include <string>

namespace spire {

class planted {
 public:
  static inline int hearts = 3;                                       // FIND
  static inline const char* name = "tower";                           // FIND: the pointer changes
  static inline const char* const kFixed = "tower";
  static constexpr int kFloors = 9;
  static inline const std::map<int, int> kTable = {{1, 2}};
  static inline SessionStatic<part, int, &part::hearts> forwarded;
  static inline SelfRef<planted> self;
  static int out;                                                     // FIND
  static void reset();
  static std::string describe(int floors, const char* why = "x");
  int member = 0;
};

}  // namespace spire
