/*
 * Looks up the named effect range in kEffectRanges and returns a ramp-0 effect material spanning
 * it; unknown names throw Error.
 */
#include "gen/material.h"

#include "core/error.h"

namespace kst::gen {

Material effectMat(std::string_view range, double tone, double shine, bool glow) {
    for (const EffectRange& e : kEffectRanges) {
        if (e.name == range) return {0, tone, shine, glow, e.first, e.count};
    }
    throw Error("unknown effect range " + std::string(range));
}

}  // namespace kst::gen
