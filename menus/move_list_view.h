#pragma once
// One robot's move list drawn as rows: each move's label in the colour of its
// kind, its inputs as direction icons, the button letter and, with the special
// button on, the special-button form of the moves it types.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "fight/move_list.h"
#include "ui/direction_icon.h"
#include "ui/menu_widget.h"

namespace kst {

inline constexpr int kMoveRowHeight = 9;
inline constexpr int kMoveLabelMinColumn = 50;
inline constexpr int kMoveLabelGap = 6;
inline constexpr int kMoveInputStep = 8;
inline constexpr int kMoveButtonWidth = 10;
inline constexpr int kMoveSpecialGap = 14;
inline constexpr int kMoveSpecialWidth = 22;
inline constexpr int kMoveSpecialLetterOffset = 9;
inline constexpr int kMoveMinLeft = 4;
inline constexpr int kMoveShadowColor = 209;
inline constexpr int kMoveLabelShadow = 10;
inline constexpr int kMoveInputColor = 223;
inline constexpr int kMoveReleaseColor = 216;
inline constexpr int kMovePunchColor = 242;
inline constexpr int kMoveKickColor = 231;
inline constexpr int kMoveSpecialColor = 166;
// The special button's direction for the first five SPECIAL entries (5: none).
inline constexpr std::array<int, 5> kSpecialSlotDirections{5, 6, 4, 2, 8};

// The label colour of a kind.
int moveKindColor(MoveListKind kind);

class MoveListView : public MenuWidget {
  public:
    MoveListView(std::vector<MoveListEntry> entries, bool specialColumn);

    // Left or right: the other robot; punch or kick: the screen closes.
    std::function<void(MoveListView&)> onSwitch;
    std::function<void(MoveListView&)> onClose;

    void setEntries(std::vector<MoveListEntry> entries);
    const std::vector<MoveListEntry>& entries() const { return entries_; }
    bool specialColumn() const { return special_; }
    // The label a row shows (translated), once initialised.
    const std::string& rowLabel(size_t row) const { return labels_.at(row)->str(); }

    // The geometry of the rows as laid out: the label column's width, the
    // widest input run (at least 1) and the block's left edge.
    int labelColumn() const { return labelColumn_; }
    int widestInputs() const;
    int blockLeft() const;
    // Where the special column starts, relative to the block's left edge.
    int specialOffset() const;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void render(DrawTarget& draw) override;
    int action(ActionBits bits, ControllerType source) override;
    void free() override;

  private:
    void makeBlocks();
    void renderRow(DrawTarget& draw, size_t row, int left, int top, int specialIndex, bool firstAir);

    std::vector<MoveListEntry> entries_;
    bool special_ = false;
    std::vector<std::unique_ptr<TextBlock>> labels_;
    std::unique_ptr<TextBlock> letter_;
    DirectionIcons icons_;
    int labelColumn_ = kMoveLabelMinColumn;
};

}  // namespace kst
