#pragma once
// The two ways a manager registers itself in its static `self`.
#include "platform/core/ref.h"

namespace spire {

// The first live instance keeps the role; later ones leave it alone until the first is destroyed.
template <class T>
void claimFirst(Ref<T>& self, T* instance) {
  if (!self.alive()) self = Ref<T>(instance);
}

// The latest instance takes the role.
template <class T>
void claimLatest(Ref<T>& self, T* instance) {
  self = Ref<T>(instance);
}

}  // namespace spire
