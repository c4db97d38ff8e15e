#pragma once
// The ending (END, END1, END2) and the tournament cut-scene (TRN_CUTSCENE):
// a backdrop with its animations and random scenery, and a text shown a page
// at a time, one page per punch or kick; the last press goes on
// (END -> END1 -> END2 -> SCOREBOARD; the cut-scene to the report or the mech lab).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scene.h"
#include "text/text_block.h"

namespace kst {

class TextContext;
struct CareerRecord;

// Where each scene's text goes: the small font, centred in a 300-pixel box at (10, y).
struct EndingLayout {
    SceneId id;
    int stringBase;  // classic string of the page text (plus the pilot id for END1, END2), -1 none
    bool perPilot;
    int y;
    int color;
    SceneId next;  // after the last page (the cut-scene decides its own)
};
inline constexpr std::array<EndingLayout, 4> kEndingLayouts{{
    {SceneId::END, 992, false, 5, 248, SceneId::END1},
    {SceneId::END1, 993, true, 157, 253, SceneId::END2},
    {SceneId::END2, 1003, true, 160, 248, SceneId::SCOREBOARD},
    {SceneId::TRN_CUTSCENE, -1, false, 160, 248, SceneId::MECHLAB},
}};
inline constexpr int kEndingTextX = 10;
inline constexpr int kEndingTextWidth = 300;
// The tournament whose texts sit at the top and whose robot keeps its palette.
inline constexpr int kTopTextTournament = 4;
inline constexpr int kTopTextY = 10;
inline constexpr const char* kEndingMusic = "END.PSM";

// END1's pictures: animation 3 held on the pilot's sprite, and the pilot's own.
inline constexpr int kEndingBaseAnim = 1;
inline constexpr int kPilotPictureAnim = 3;
inline constexpr int kPilotAnimBase = 10;
inline constexpr int kEnd2Anim = 11;
// The cut-scene's robot animations: 10 + robot id; the others of 10..20 stay hidden.
inline constexpr int kRobotAnimFirst = 10, kRobotAnimLast = 20;
inline constexpr int kCutsceneLayer = 2;

class EndingScene : public Scene {
  public:
    // `text` may be null: the pages still turn but nothing is drawn. The
    // cut-scene throws "Not a valid time to be going to SCENE_TRN_CUTSCENE"
    // without a career that names its BK file.
    EndingScene(GameState& gs, SceneId id, TextContext* text);

    // The robot's colours and the music, then the animations.
    void init() override;
    StartupChoice startup(int animId) override;
    int prioOverride(int animId) override;
    void startupObject(int animId, GameObject& obj) override;
    void dynamicTick(bool paused) override;
    // Punch or kick: the next page, or on after the last.
    void inputPoll() override;
    void renderOverlay() override;

    const std::vector<std::string>& pages() const { return pages_; }
    // The page shown; pages().size() when there are none.
    size_t page() const { return page_; }
    int textY() const { return layout_.y; }
    int textColor() const { return layout_.color; }

  private:
    void turnPage();
    SceneId nextScene() const;

    TextContext* text_;
    EndingLayout layout_;
    std::shared_ptr<const CareerRecord> career_;
    int pilotId_ = 0;
    std::vector<std::string> pages_;
    size_t page_ = 0;
    std::optional<TextBlock> block_;
};

}  // namespace kst
