/*
 * Returns the build's version string, as the KESTROM_VERSION macro gives it.
 */
#include "core/version.h"

namespace kst {

const char* kestromVersion() {
    return KESTROM_VERSION;
}

}  // namespace kst
