#pragma once
// The timing of a completed location's tower collapse, apart from the component: the fade of
// the people, the dust and the rubble over a sequence of seconds, and which rubble pieces still
// show. Pure.
#include "platform/math/vec.h"

namespace spire {

// 1 before v.x, falling linearly to 0 at v.y (a step at v.x when the two are equal).
float collapseFade(float timer, Vec2 v);

// Whether rubble piece i of n shows while the rubble's fade is r (1 = all, 0 = none). The pieces
// go in index order as r falls; every piece shows at the start, piece 0 included.
bool rubblePieceShows(int i, int n, float r);

}  // namespace spire
