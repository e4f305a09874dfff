#pragma once
// Marks where a tile template's big treasure goes: its object's transform. No data, no behaviour.
#include "platform/core/component.h"

namespace spire {

class bigTreasureLocation : public Behaviour<bigTreasureLocation> {};

}  // namespace spire
