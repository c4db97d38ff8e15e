/*
 * Keeps a fighter's newest direction digit in front, shifting older digits back and dropping the
 * oldest.
 */
#include "fight/input_history.h"

namespace kst {

bool InputHistory::push(int digit) {
    if (digit < 0 || digit > 9) return false;
    char c = static_cast<char>('0' + digit);
    if (inputs[0] == c) return false;
    for (int i = kSize - 1; i > 0; --i) inputs[i] = inputs[i - 1];
    inputs[0] = c;
    return true;
}

}  // namespace kst
