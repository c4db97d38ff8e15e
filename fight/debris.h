#pragma once
// Oil and armour pieces a hit knocks off a fighter.
#include "fight/fighter.h"

namespace kst {

// Pieces fly from (x, y) on the victim; more and bigger ones the harder the hit.
void debrisBurst(SceneObject& v, int strength, double x, double y);

}  // namespace kst
