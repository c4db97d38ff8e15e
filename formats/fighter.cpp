/*
 * Turns a parsed AF file into the fighter model and makes select and versus portraits from it.
 * buildFighterData copies the file's stats and every filled move slot. It builds each move's
 * animation with one SpriteSurfaces for the file, moves the jump down and silences sound slots 25
 * to 27. afMove is the bounds-checked slot lookup that portraitSurface relies on. A portrait is
 * the move's own first sprite; failing that, it is made from the first usable standing sprite,
 * either cropped into a 51x36 cell or scaled for the versus screen.
 */
#include "formats/fighter.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kst {

namespace {

// Standing sprites this wide or wider are passed over as portrait sources.
constexpr int kPortraitSourceMaxWidth = 1000;
constexpr int kCellW = 51, kCellH = 36;
// Palette index shown wherever the cell has no opaque source pixel behind it.
constexpr uint8_t kCellFill = 208;
// Height the versus portrait is scaled toward, within a factor of 1 to 3.
constexpr double kVsHeight = 130.0;

bool hasOpaquePixel(const Surface& s) {
    return std::any_of(s.data.begin(), s.data.end(), [&](uint8_t p) { return p != s.transparent; });
}

// Null, zero-sized and fully transparent surfaces all count as empty, so firstOpaqueRow is only
// called on a surface where it returns a row below h.
bool isEmptySurface(const std::shared_ptr<Surface>& s) {
    return !s || s->w == 0 || s->h == 0 || !hasOpaquePixel(*s);
}

// Scans whole rows top-down; returns s.h when no pixel is opaque.
int firstOpaqueRow(const Surface& s) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.getPixel(x, y) != s.transparent) return y;
    return s.h;
}

// Crops a 36-row window that starts 3 rows above the first opaque row, centred on the mean x of
// the opaque pixels in that window. Example: opaque pixels only at x 10 and 30 give centre 20,
// left 20 - 25 = -5, so cell column 5 shows source column 0.
std::shared_ptr<Surface> cellPortrait(const Surface& src, int top) {
    auto out = std::make_shared<Surface>(kCellW, kCellH, 0);
    out->clear(kCellFill);
    int64_t sum = 0, count = 0;
    // from is negative when top < 3; the loop starts at row 0, and the cell rows above the source
    // keep the fill.
    int from = top - 3;
    for (int y = std::max(0, from); y < std::min(src.h, from + kCellH); ++y)
        for (int x = 0; x < src.w; ++x)
            if (src.getPixel(x, y) != src.transparent) {
                sum += x;
                ++count;
            }
    // count > 0: the first opaque row lies in the sampled rows.
    int centre = static_cast<int>(sum / count);
    int left = centre - kCellW / 2;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            int sx = left + x, sy = from + y;
            // Positions outside the source keep the fill colour, as do transparent source pixels
            // below.
            if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
            uint8_t p = src.getPixel(sx, sy);
            if (p != src.transparent) out->data[static_cast<size_t>(y) * kCellW + x] = p;
        }
    return out;
}

// Nearest-neighbour scale of the rows from top down. Example: 100 rows gives f = 1.3, so an
// 80-wide sprite becomes 104 x 130. 30 rows would give 4.33, clamped to 3 (90 rows out). 200 rows
// would give 0.65, raised to 1 (an unscaled copy).
std::shared_ptr<Surface> vsPortrait(const Surface& src, int top) {
    const int remaining = src.h - top;
    const double f = std::clamp(kVsHeight / remaining, 1.0, 3.0);
    const int ow = static_cast<int>(num::roundHalfUpInt(src.w * f));
    const int oh = static_cast<int>(num::roundHalfUpInt(remaining * f));
    auto out = std::make_shared<Surface>(ow, oh, 0);
    for (int y = 0; y < oh; ++y) {
        // The min keeps a rounded-down source row inside the sprite at the last output rows.
        int sy = std::min(src.h - 1, top + static_cast<int>(std::floor(y / f)));
        for (int x = 0; x < ow; ++x) {
            int sx = std::min(src.w - 1, static_cast<int>(std::floor(x / f)));
            out->data[static_cast<size_t>(y) * ow + x] = src.getPixel(sx, sy);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<FighterData> buildFighterData(const AfFile& af, const std::string& file) {
    auto f = std::make_shared<FighterData>();
    f->id = af.fighterId;
    f->endurance = af.endurance;
    f->health = af.health;
    f->forwardSpeed = af.forwardSpeed;
    f->reverseSpeed = af.reverseSpeed;
    f->jumpSpeed = af.jumpSpeed;
    f->fallSpeed = af.fallSpeed;
    f->aiProjectileYThreshold = af.aiProjectileYThreshold;
    f->file = file;
    SpriteSurfaces surfaces(file);
    for (int id = 0; id < kAfMoveSlots; ++id) {
        const auto& m = af.moves[id];
        // An empty slot stays nullopt, which afMove reports as no move.
        if (!m) continue;
        FighterMove fm;
        fm.id = id;
        fm.ani = buildAnimationData(m->body, id, surfaces);
        if (id == move_id::JUMP) fm.ani.fixupCoordinates(0, kJumpMoveShiftY);
        // Only the low byte goes here; the whole value is kept in posConstraintsFull.
        fm.posConstraints = m->posConstraint & 255;
        fm.posConstraintsFull = m->posConstraint;
        fm.aiFlags = m->aiFlags;
        fm.nextMove = m->playIfHit;
        fm.successorId = m->successorId;
        fm.category = m->category;
        // E.g. 3 in the file scores 1200.
        fm.points = m->points * 400;
        fm.blockDamage = m->blockDamage;
        fm.blockStun = m->blockStun;
        fm.throwDuration = m->throwDuration;
        fm.extraStringSelector = m->extraStringSelector;
        fm.damage = m->damageAmount;
        fm.moveString = m->moveString;
        fm.footerString = m->footerString;
        f->moves[id] = std::move(fm);
    }
    f->soundTranslationTable = af.soundTable;
    // Copied first, then slots 25, 26 and 27 zeroed.
    for (int slot : kSilentSoundSlots) f->soundTranslationTable[slot] = 0;
    return f;
}

// The pointer points into f.moves and is only valid while f lives.
const FighterMove* afMove(const FighterData& f, int id) {
    if (id < 0 || id >= kAfMoveSlots || !f.moves[id]) return nullptr;
    return &*f.moves[id];
}

std::shared_ptr<Surface> portraitSurface(const FighterData& f, int moveId) {
    // The move's own first sprite is returned as the shared surface itself, not a copy.
    if (const FighterMove* own = afMove(f, moveId)) {
        const AnimationSprite* first = own->ani.getSprite(0);
        if (first && !isEmptySurface(first->surface)) return first->surface;
    }
    const FighterMove* standing = afMove(f, move_id::STANDING);
    // Only moves 60 and 61 fall back to the standing animation; any other id without its own
    // sprite gets none.
    if (!standing || (moveId != move_id::PORTRAIT_CELL && moveId != move_id::PORTRAIT_VS)) return nullptr;
    for (const auto& sprite : standing->ani.sprites) {
        // A sprite without an opaque pixel has no rows or columns to centre on.
        if (isEmptySurface(sprite.surface) || sprite.surface->w >= kPortraitSourceMaxWidth) continue;
        const Surface& src = *sprite.surface;
        int top = firstOpaqueRow(src);
        auto portrait = moveId == move_id::PORTRAIT_CELL ? cellPortrait(src, top) : vsPortrait(src, top);
        // Tags the made portrait as derived from the standing (idle) animation of this file and
        // move.
        portrait->source = {"sprite", f.file + "/" + std::to_string(moveId) + "/idle"};
        return portrait;
    }
    return nullptr;
}

}  // namespace kst
