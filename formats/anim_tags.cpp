#include "formats/anim_tags.h"

namespace kst {
namespace {

// The table is data typed in by hand; these checks catch a misplaced row or a
// name typed twice when the program is built rather than when a string misplays.
constexpr bool idsMatchPositions() {
    for (size_t i = 0; i < kAnimTags.size(); ++i)
        if (static_cast<size_t>(kAnimTags[i].tag) != i) return false;
    return true;
}

constexpr bool everyNameFindsItsTag() {
    for (const auto& info : kAnimTags) {
        auto found = findAnimTag(info.name);
        if (!found || *found != info.tag) return false;
    }
    return true;
}

constexpr bool namesAreTagShaped() {
    for (const auto& info : kAnimTags) {
        if (info.name.empty() || info.name.size() > 3) return false;
        if (info.name[0] < 'a' || info.name[0] > 'z') return false;
    }
    return true;
}

static_assert(idsMatchPositions(), "a tag sits at the wrong position of the table");
static_assert(everyNameFindsItsTag(), "a tag name is missing from the index or typed twice");
static_assert(namesAreTagShaped(), "tag names are one to three characters starting with a lower-case letter");
static_assert(!findAnimTag("") && !findAnimTag("a") && !findAnimTag("jf3") && !findAnimTag("bpdx"));

}  // namespace
}  // namespace kst
