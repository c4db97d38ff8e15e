/*
 * Two objects pair when their layer masks share a bit and their groups differ, or are both 1, or
 * are both 2.
 */
#include "core/object_pass.h"

namespace kst {

bool collisionPairs(int groupA, int layersA, int groupB, int layersB) {
    if ((layersA & layersB) == 0) return false;
    return groupA != groupB || groupA == 1 || groupB == 1 || (groupA == 2 && groupB == 2);
}

}  // namespace kst
