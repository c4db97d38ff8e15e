/*
 * Runs the endings and the tournament cut-scene. The constructor picks the layout, the backdrop
 * and the pages; init sets the colours and music; startup and startupObject choose and fix the
 * animations. Each punch or kick turns a page, and the text block for the page shown is built at
 * the next overlay.
 */
#include "scenes/ending_scene.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "core/game_state.h"
#include "fight/career_record.h"
#include "fight/fight_result.h"
#include "fight/pilot.h"
#include "fight/scene_object.h"
#include "scenes/career_colors.h"
#include "scenes/ending_texts.h"
#include "scenes/menu_press.h"
#include "scenes/random_scenery.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

namespace {

// Throws for any scene id missing from kEndingLayouts, so only the four listed scenes can be
// built.
const EndingLayout& layoutOf(SceneId id) {
    for (const EndingLayout& l : kEndingLayouts) {
        if (l.id == id) return l;
    }
    throw Error("Scene " + sceneName(id) + " is not an ending");
}

// The cut-scene's backdrop is its tournament's; the endings have their own.
std::optional<std::string> bkFileOf(const GameState& gs, SceneId id) {
    if (id != SceneId::TRN_CUTSCENE) return std::nullopt;
    const CareerRecord* career = gs.players[0].chr.get();
    // This runs in the constructor's initializer list, so a cut-scene without a career throws
    // before the base scene is built.
    if (!career || career->bkName.empty()) throw Error("Not a valid time to be going to SCENE_TRN_CUTSCENE");
    std::string name = career->bkName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace

EndingScene::EndingScene(GameState& g, SceneId id, TextContext* text)
    : Scene(g, id, bkFileOf(g, id)), text_(text), layout_(layoutOf(id)), career_(g.players[0].chr) {
    if (const auto& pilot = g.players[0].pilot) pilotId_ = pilot->pilotId;
    // A career's cut-scene texts take precedence over the classic strings for every one of the
    // four scenes; without a career, END1 for pilot 3 reads string 993 + 3 = 996.
    if (career_) {
        pages_ = cutscenePages(*career_);
        if (career_->tournamentId == kTopTextTournament) layout_.y = kTopTextY;
    } else if (text_ && layout_.stringBase >= 0) {
        const int index = layout_.stringBase + (layout_.perPilot ? pilotId_ : 0);
        pages_ = textLines(text_->classicString(index));
    }
}

void EndingScene::init() {
    // The top-text tournament keeps the robot's own palette; other careers recolour it before
    // Scene::init starts the animations.
    if (career_ && career_->tournamentId != kTopTextTournament) {
        if (PaletteTarget* palette = gs.services().palette) applyCareerColors(*palette, *career_);
    }
    if (id == SceneId::END || id == SceneId::TRN_CUTSCENE) gs.playMusic(kEndingMusic);
    Scene::init();
}

StartupChoice EndingScene::startup(int animId) {
    bool start = false;
    switch (id) {
        case SceneId::END:
            start = animId == kEndingBaseAnim;
            break;
        case SceneId::END1:
            // For pilot 2 this starts animations 1, 3 and 12.
            start = animId == kEndingBaseAnim || animId == kPilotPictureAnim ||
                    animId == kPilotAnimBase + pilotId_;
            break;
        case SceneId::END2:
            start = animId == kEndingBaseAnim || animId == kEnd2Anim;
            break;
        case SceneId::TRN_CUTSCENE: {
            // Animations outside 10..20 always start; of the robot animations only 10 plus the
            // career's robot id does, so robot 3 shows 13 (and no career shows 10).
            const int robotAnim = kRobotAnimFirst + (career_ ? career_->harId : 0);
            start = animId < kRobotAnimFirst || animId > kRobotAnimLast || animId == robotAnim;
            break;
        }
        default:
            break;
    }
    return {start, false};
}

int EndingScene::prioOverride(int) {
    return id == SceneId::TRN_CUTSCENE ? kCutsceneLayer : -1;
}

void EndingScene::startupObject(int animId, GameObject& obj) {
    if (id != SceneId::END1 || animId != kPilotPictureAnim) return;
    auto* o = dynamic_cast<SceneObject*>(&obj);
    if (!o) return;
    // The pilot's picture: the sprite numbered by the pilot id, held still.
    o->setSpriteOverride(true);
    o->selectSprite(pilotId_);
    o->setHalt(true);
}

void EndingScene::dynamicTick(bool paused) {
    dropGatedInput(*this);
    if (!paused) rollRandomScenery(*this);
}

void EndingScene::inputPoll() {
    if (menuPressed(gs, kPageButtons)) turnPage();
}

void EndingScene::turnPage() {
    if (page_ + 1 < pages_.size()) {
        ++page_;
        // Clearing the block makes the next overlay lay out the new page's text.
        block_.reset();
        return;
    }
    // The last page stays up while the scene fades out.
    gs.setNext(nextScene());
}

SceneId EndingScene::nextScene() const {
    if (id != SceneId::TRN_CUTSCENE) return layout_.next;
    // The cut-scene goes to VS only in a tournament whose last fight had a winner; with no fight
    // stats it goes to the mech lab.
    const bool hadWinner = gs.fightStats && gs.fightStats->winner >= 0;
    return gs.isTournament() && hadWinner ? SceneId::VS : SceneId::MECHLAB;
}

void EndingScene::renderOverlay() {
    DrawTarget* draw = gs.services().draw;
    if (!draw || !text_ || page_ >= pages_.size()) return;
    if (!block_) {
        block_.emplace(*text_, FontId::SMALL, kEndingTextWidth, TextBlock::kUnbounded, pages_[page_]);
        block_->setHAlign(HAlign::CENTER);
        block_->setColor(layout_.color);
    }
    DrawTargetGlyphSink sink(*draw);
    block_->draw(sink, kEndingTextX, layout_.y);
}

}  // namespace kst
