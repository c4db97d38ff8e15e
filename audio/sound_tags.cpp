/*
 * Turns an animation frame's sound tags into a sound request. The slot is looked up in the
 * translation table for the sound id, then each tag that is present overrides a default in
 * SoundParams, and the pan comes from the object's x position when no fixed balance is given.
 * musicForTag maps an `SMO` number to a module name.
 */
#include "audio/sound_tags.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

// Pan of a native x position: trunc((x - 160) * 100 / 160), clamped to +-100.
int panOfX(double x) {
    // Truncation is toward zero: x 240 gives 50, x 159 gives 0, x 0 gives -100, and x 400 gives
    // 150, clamped to 100.
    const double p = std::trunc((x - 160) * 100 / 160);
    return static_cast<int>(std::clamp(p, -100.0, 100.0));
}

constexpr std::array<std::string_view, 7> kTagMusic = {"END.PSM",    "MENU.PSM",   "ARENA0.PSM", "ARENA1.PSM",
                                                       "ARENA2.PSM", "ARENA3.PSM", "ARENA4.PSM"};
}  // namespace

int soundIdForSlot(std::span<const uint8_t> table, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return -1;
    // A table entry of 0 gives -1, meaning no sound; an entry of 5 gives id 4.
    return static_cast<int>(table[static_cast<size_t>(slot)]) - 1;
}

std::optional<SoundRequest> soundRequestFromTags(const SoundTagValues& t, std::span<const uint8_t> table,
                                                 double objectX, uint32_t objectId) {
    if (!t.s) return std::nullopt;
    SoundRequest req;
    req.id = soundIdForSlot(table, *t.s);
    if (req.id < 0) return std::nullopt;
    SoundParams& p = req.params;
    // L 40 gives volume 80; L 70 gives 140, clamped to 127.
    if (t.l) p.volume = std::clamp(2 * *t.l, 0, 127);
    p.panning = t.sb ? std::clamp(*t.sb, -100, 100) : panOfX(objectX);
    if (t.sf) p.pitch = *t.sf;
    if (t.sp) p.priority = *t.sp;
    // SC 0 stops duplicates, and SC 1 to 3 pick channels 0 to 2, with larger values clamped to 2;
    // negative values change nothing.
    if (t.sc) {
        if (*t.sc == 0)
            p.stopDuplicate = true;
        else if (*t.sc > 0)
            p.channel = std::clamp(*t.sc - 1, 0, 2);
    }
    p.skipDuplicate = t.sd;
    // Sounds with ids 0 to 9 follow the object even without `SA`.
    if (t.sa || req.id <= 9) p.followObjectId = objectId;
    // SL is used when present, even if SE is also set.
    if (const std::optional<int>& end = t.sl ? t.sl : t.se) {
        p.panningEnd = std::clamp(*end, -100, 100);
        p.hasPanningSweep = true;
    }
    return req;
}

std::string_view musicForTag(int n) {
    if (n <= 0) return {};
    // n from 1 to 7 picks entry n - 1, a larger n gives the first entry, and n of 0 or less gives
    // an empty view.
    return static_cast<size_t>(n) <= kTagMusic.size() ? kTagMusic[static_cast<size_t>(n) - 1] : kTagMusic[0];
}

}  // namespace kst
