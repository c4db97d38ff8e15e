/*
 * Draws one robot's move list and turns directions into onSwitch and punch or kick into onClose.
 * makeBlocks runs from init, or from setEntries once initialised; it builds a translated label per
 * entry and fixes the label column and the height. render numbers the SPECIAL rows and marks the
 * first AIR row for renderRow, which places everything from the same offsets that blockLeft and
 * specialOffset report.
 */
#include "menus/move_list_view.h"

#include <algorithm>

#include "core/draw_target.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

namespace {

struct KindColor {
    MoveListKind kind;
    int color;
};

constexpr std::array<KindColor, 6> kKindColors{{
    {MoveListKind::THROW, 199},
    {MoveListKind::SPECIAL, 230},
    {MoveListKind::AIR, 228},
    {MoveListKind::SCRAP, 242},
    {MoveListKind::DESTRUCT, 240},
    {MoveListKind::FIRE_ICE, 246},
}};

constexpr int kReleaseDigit = 5;

}  // namespace

// A kind missing from the table falls back to the SPECIAL colour at index 1.
int moveKindColor(MoveListKind kind) {
    for (const KindColor& k : kKindColors)
        if (k.kind == kind) return k.color;
    return kKindColors[1].color;
}

MoveListView::MoveListView(std::vector<MoveListEntry> entries, bool specialColumn)
    : entries_(std::move(entries)), special_(specialColumn) {}

// Without env() the blocks wait for init to build them; once initialised they are rebuilt at once.
void MoveListView::setEntries(std::vector<MoveListEntry> entries) {
    entries_ = std::move(entries);
    if (env()) makeBlocks();
}

void MoveListView::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    makeBlocks();
}

void MoveListView::makeBlocks() {
    labels_.clear();
    int widest = 0;
    for (const MoveListEntry& entry : entries_) {
        auto block = makeBlock(FontId::SMALL, env()->text.language().translate(entry.label));
        block->setShadow(kMoveLabelShadow);
        block->setShadowColor(kMoveShadowColor);
        block->setColor(moveKindColor(entry.kind));
        widest = std::max(widest, block->width());
        labels_.push_back(std::move(block));
    }
    // At least 50 wide, otherwise the widest label plus 6: a 60-pixel label gives 66. The height
    // asked below is 9 per row, and still 9 for an empty list.
    labelColumn_ = std::max(kMoveLabelMinColumn, widest + kMoveLabelGap);
    letter_ = makeBlock(FontId::BIG, "P");
    askSize(-1, std::max<int>(1, static_cast<int>(entries_.size())) * kMoveRowHeight);
}

int MoveListView::widestInputs() const {
    size_t m = 1;
    for (const MoveListEntry& entry : entries_) m = std::max(m, entry.inputs.size());
    return static_cast<int>(m);
}

int MoveListView::specialOffset() const {
    return labelColumn_ + kMoveInputStep * widestInputs() + kMoveSpecialGap;
}

// Example: label column 50, five inputs, special column on: used = 50 + 40 + 10 + 22 = 122. A box
// 200 wide gives x + 39; a box 100 wide gives (100 - 122) / 2 = -11, raised to x + 4.
int MoveListView::blockLeft() const {
    const int c = special_ ? kMoveSpecialWidth : 0;
    const int used = labelColumn_ + kMoveInputStep * widestInputs() + kMoveButtonWidth + c;
    // Integer division as the block's centring has it, even for a box narrower than the block.
    return x + std::max(kMoveMinLeft, (w - used) / 2);
}

void MoveListView::render(DrawTarget& draw) {
    const int left = blockLeft();
    int specials = 0;
    bool airShown = false;
    for (size_t row = 0; row < entries_.size(); ++row) {
        const MoveListEntry& entry = entries_[row];
        int specialIndex = -1;
        bool firstAir = false;
        // The nth SPECIAL row takes the nth special slot; only the first AIR row is flagged.
        if (entry.kind == MoveListKind::SPECIAL) specialIndex = specials++;
        if (entry.kind == MoveListKind::AIR && !airShown) {
            firstAir = true;
            airShown = true;
        }
        renderRow(draw, row, left, y + static_cast<int>(row) * kMoveRowHeight, specialIndex, firstAir);
    }
}

void MoveListView::renderRow(DrawTarget& draw, size_t row, int left, int top, int specialIndex,
                             bool firstAir) {
    const MoveListEntry& entry = entries_[row];
    DrawTargetGlyphSink sink(draw);
    labels_[row]->draw(sink, left, top);
    int ix = left + labelColumn_;
    for (char digit : entry.inputs) {
        const int d = digit - '0';
        // Other characters draw nothing but still advance ix by one step, so they leave a gap.
        if (d >= 1 && d <= 9) {
            icons_.draw(draw, d, ix, top, d == kReleaseDigit ? kMoveReleaseColor : kMoveInputColor,
                        kMoveShadowColor);
        }
        ix += kMoveInputStep;
    }
    // The letter stands one pixel after the last icon (7 wide).
    letter_->set(std::string(1, entry.button));
    letter_->setColor(entry.button == 'K' ? kMoveKickColor : kMovePunchColor);
    letter_->draw(sink, ix, top);
    if (!special_) return;
    // Only the first five SPECIAL rows have a slot. A slot whose direction is 5, and the first AIR
    // row, show the S alone.
    const bool slot = specialIndex >= 0 && specialIndex < static_cast<int>(kSpecialSlotDirections.size());
    if (!slot && !firstAir) return;
    const int sx = left + specialOffset();
    if (slot) {
        const int d = kSpecialSlotDirections[static_cast<size_t>(specialIndex)];
        if (d != kReleaseDigit) icons_.draw(draw, d, sx, top, kMoveInputColor, kMoveShadowColor);
    }
    // letter_ is one block reused for every letter, so its text and colour are set again before
    // each draw.
    letter_->set("S");
    letter_->setColor(kMoveSpecialColor);
    letter_->draw(sink, sx + kMoveSpecialLetterOffset, top);
}

int MoveListView::action(ActionBits bits, ControllerType) {
    if (bits & (action::LEFT | action::RIGHT)) {
        if (onSwitch) {
            // The copy keeps the function alive through the call, even if the handler clears or
            // replaces onSwitch.
            auto run = onSwitch;
            run(*this);
        }
        return kActionUsed;
    }
    if (bits & (action::PUNCH | action::KICK)) {
        if (onClose) {
            auto run = onClose;
            run(*this);
        }
        return kActionUsed;
    }
    return kActionUnused;
}

void MoveListView::free() {
    onSwitch = nullptr;
    onClose = nullptr;
}

}  // namespace kst
