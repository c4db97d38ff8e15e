#include "fight/arena_scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_state.h"
#include "core/log.h"
#include "core/match_settings.h"
#include "core/scene_registry.h"
#include "data/game_files.h"
#include "fight/ai_controller.h"
#include "fight/hits.h"
#include "fight/object_world.h"
#include "fight/pilot.h"
#include "formats/altpals.h"
#include "formats/bk_scene.h"
#include "formats/format_cache.h"
#include "formats/robot_colors.h"
#include "text/classic_strings.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

namespace {

const char* musicForFileId(uint32_t fileId) {
    switch (fileId) {
        case 8:
            return "ARENA0.PSM";
        case 16:
            return "ARENA1.PSM";
        case 32:
            return "ARENA2.PSM";
        case 64:
            return "ARENA3.PSM";
        case 128:
            return "ARENA4.PSM";
        default:
            return nullptr;
    }
}

bool atRest(const SceneObject& o) {
    return !o.isAirborne() && o.velX == 0;
}

}  // namespace

int averageDamageOf(int healthMax, int health, int hitsLanded) {
    if (hitsLanded <= 0) return 0;
    return (healthMax - health) / hitsLanded;
}

int hitMissRatioOf(int hitsLanded, int totalAttacks) {
    if (totalAttacks <= 0) return 0;
    return static_cast<int>(std::trunc(100.0 * hitsLanded / totalAttacks));
}

ArenaScene::ArenaScene(GameState& g, SceneId sceneId, FightServices& services)
    : Scene(g, sceneId), sv_(services) {}

// ---- FightContext ----

const MatchSettings& ArenaScene::match() const {
    return gs.matchSettings;
}

int ArenaScene::arenaIndex() const {
    return static_cast<int>(id) - kFirstArenaId;
}

bool ArenaScene::god(int player) const {
    return player >= 0 && player < 2 && gs.players[static_cast<size_t>(player)].god;
}

bool ArenaScene::ezDestruct(int player) const {
    return player >= 0 && player < 2 && gs.players[static_cast<size_t>(player)].ezDestruct;
}

bool ArenaScene::wonByFinish2(int player) const {
    const FightStats* st = gs.fightStats.get();
    return st && st->finish == FinishKind::DESTRUCTION && st->winner == player;
}

void ArenaScene::fireIceTag(SceneObject& o, bool first, bool second) {
    FighterRecord* r = fighterOf(&o);
    if (!r || !r->wayDown) return;
    if (first) fireIceTriggered = true;
    if (second && !floorBroken) {
        floorBroken = true;
        spawnSceneAnimation(12, 0, 0, 0, true);
    }
}

SceneObject* ArenaScene::spawnSceneAnimation(int animId, double x, double y, int drawLayer, bool singleton) {
    const BkInfo* info = sceneAnimation(animId);
    if (!info || !sv_.factory) return nullptr;
    auto obj = sv_.factory->make(*this, animId, x + info->ani.startX, y + info->ani.startY);
    if (!obj) return nullptr;
    SceneObject* raw = obj.get();
    if (!gs.addObject(std::move(obj), drawLayer, singleton, false)) return nullptr;
    return raw;
}

const BkInfo* ArenaScene::sceneAnimation(int animId) const {
    const BkScene* model = bkSceneOf(*this);
    return model ? bkInfo(*model, animId) : nullptr;
}

const FxBus& ArenaScene::fx() const {
    return *sv_.fx;
}

int ArenaScene::sceneId() const {
    return static_cast<int>(id);
}

int ArenaScene::speed() const {
    return gs.speed;
}

void ArenaScene::slowdown(int ticks, int s) {
    gs.slowdown(ticks, s);
}

void ArenaScene::captureKnockout(int w) {
    if (w < 0 || w > 1) return;
    takePhoto(w, 0);
}

// ---- fighters ----

SceneObject* ArenaScene::fighterObject(int player) const {
    if (player < 0 || player > 1) return nullptr;
    return dynamic_cast<SceneObject*>(gs.findObject(gs.players[static_cast<size_t>(player)].harObjId));
}

FighterRecord* ArenaScene::fighter(int player) const {
    return fighterOf(fighterObject(player));
}

bool ArenaScene::isComputer(int player) const {
    return gs.setup.computer[static_cast<size_t>(player)];
}

bool ArenaScene::humanVsComputer(int human) const {
    return !isComputer(human) && isComputer(1 - human);
}

std::string ArenaScene::robotName(int robotId) const {
    if (!sv_.text) return {};
    return sv_.text->classicString(kRobotNameBase + robotId);
}

std::string ArenaScene::pilotName(int player) const {
    const auto& pilot = gs.players[static_cast<size_t>(player)].pilot;
    if (pilot && !pilot->name.empty()) return pilot->name;
    if (!sv_.text || !pilot) return {};
    return sv_.text->classicString(kPilotNameBase + pilot->pilotId);
}

// ---- start ----

StartupChoice ArenaScene::startup(int animId) {
    const BkScene* model = bkSceneOf(*this);
    // The power plant's machinery runs from the start.
    if (model && model->fileId == 64 && animId >= 1 && animId <= 4) return {true, true};
    return {};
}

void ArenaScene::setupSoundTable() {
    if (const BkScene* model = bkSceneOf(*this)) soundTable_ = model->soundTranslationTable;
    soundTable_[14] = 10;
    soundTable_[15] = 16;
    soundTable_[3] = static_cast<uint8_t>(23 + round);
    if (arenaIndex() == kFireIceArena) soundTable_[20] = 0;
}

void ArenaScene::init() {
    gs.fightStats = std::make_shared<FightStats>();
    gs.fightStats->arena = arenaIndex();
    const BkScene* model = bkSceneOf(*this);
    if (model && !gs.credits) {
        if (const char* music = musicForFileId(model->fileId)) gs.playMusic(music);
    }
    tournamentFight = gs.isTournament();
    rounds = tournamentFight ? 1 : roundCount(gs.matchSettings);
    storyFight = gs.isSingleplayer() && !tournamentFight && !gs.isDemoplay() && !gs.isNetplay() &&
                 !gs.modTest && !gs.credits && !gs.replay && !gs.modeRun;
    secretStages_ = model && arenaIndex() == kFireIceArena && fireIceAvailable(*model);
    if (secretStages_ && storyFight) {
        if (!gs.fireIce) gs.fireIce = std::make_shared<FireIceState>();
        stage = gs.fireIce->stage;
        stageState = stageFlags(stage, opponentDifficulty(), gs.fireIce->fireBeaten);
    }
    setupSoundTable();
    applyOpeningPalette();
    createFighters();
    Scene::init();
    placeStageScenery();
    for (int p = 0; p < 2; ++p) placeRoundMarkers(p);
    if (sv_.makeRecorder && !gs.isDemoplay() && !gs.modTest && !gs.replay) {
        recorder_ = sv_.makeRecorder();
        if (recorder_ && secretStages_) recorder_->stageState(stageState.bits());
    }
    updateBars();
    hud_.snap();
}

void ArenaScene::applyPilotPalette(int player, const PilotRecord& pilot) {
    PaletteTarget* target = gs.services().palette;
    if (!target || !sv_.files) return;
    Palette pilotPal;
    if (pilot.palette) {
        for (int i = 0; i < 48; ++i) pilotPal.set(i, (*pilot.palette)[static_cast<size_t>(i)]);
    } else {
        try {
            AltPals pals = parseAltPals(sv_.files->load("ALTPALS.DAT"));
            applyRobotColors(pilotPal, pilot.color1, pilot.color2, pilot.color3, pals[0], nullptr);
        } catch (const std::exception& e) {
            logLine("fight", std::string("robot colours unavailable: ") + e.what());
            return;
        }
    }
    // Down in the hidden stages the player's robot takes on the stage's light.
    const StageDesign* design = player == 0 ? stageDesign(stage) : nullptr;
    for (int i = 1; i < 48; ++i) {
        Rgb c = pilotPal.get(i);
        if (design) c = stageTint(c, design->tint, design->tintLevel);
        target->setBaseIndex(48 * player + i, c.r, c.g, c.b);
    }
    target->markDirty();
}

void ArenaScene::applyArenaPalette(int n, int end, bool withRemaps) {
    const BkScene* model = bkSceneOf(*this);
    PaletteTarget* target = gs.services().palette;
    if (!model || !target || n <= 0 || n >= static_cast<int>(model->palettes.size())) return;
    const Palette& p = model->palettes[static_cast<size_t>(n)];
    for (int i = 96; i < end; ++i) {
        Rgb c = p.get(i);
        target->setBaseIndex(i, c.r, c.g, c.b);
    }
    if (withRemaps && n < static_cast<int>(model->remaps.size()))
        target->setRemaps(model->remaps[static_cast<size_t>(n)]);
    target->markDirty();
}

void ArenaScene::createFighters() {
    std::array<SceneObject*, 2> made{};
    for (int i = 0; i < 2; ++i) {
        PlayerSlot& slot = gs.players[static_cast<size_t>(i)];
        if (!slot.pilot) slot.pilot = std::make_shared<PilotRecord>(defaultPilot(i));
        const PilotRecord& pilot = *slot.pilot;
        applyPilotPalette(i, pilot);
        FighterSetup s;
        s.data = loadAf(*sv_.files, pilot.harId);
        s.robotId = pilot.harId;
        s.pilotId = pilot.pilotId;
        s.player = i;
        s.facing = i == 0 ? 1 : -1;
        s.wayDown = i == 0 && stageState.wayDown;
        s.pilot = pilotStats(pilot);
        s.x = i == 0 ? arena::kStartX0 : arena::kStartX1;
        s.y = kFloorY;
        auto obj = createFighter(*sv_.world, *sv_.scripts, *this, s);
        const BkScene* model = bkSceneOf(*this);
        if (model && model->fileId == 8) obj->addAnimationEffects(effect::POSITION_TINT);
        if (pilot.careerFlags & 1024) obj->addAnimationEffects(effect::DARK_TINT);
        made[static_cast<size_t>(i)] = obj.get();
        gs.addObject(obj, 1, false, false);
        slot.harObjId = obj->id;
        FighterRecord* rec = fighterOf(obj.get());
        rec->hooks.push_back([this](const FighterEvent& e) { harHook(e); });
        startHealth[static_cast<size_t>(i)] = rec->health;
        if (slot.ctrl) {
            slot.ctrl->harObjId = obj->id;
            slot.ctrl->setRepeat(true);
            if (auto* ai = computer(i)) {
                rec->controllerHook = [ai](const FighterEvent& e) { ai->harHook(e); };
            }
        }
    }
    made[0]->animationState.enemyObjId = made[1]->id;
    made[1]->animationState.enemyObjId = made[0]->id;
    for (int i = 0; i < 2; ++i) {
        Score& sc = scores_[static_cast<size_t>(i)];
        sc.tournament = tournamentFight;
        // Points are worth more against a harder computer.
        if (isComputer(1 - i)) sc.difficulty = gs.setup.difficulty[static_cast<size_t>(1 - i)];
        sc.targetX = i == 0 ? 4 : 316;
        sc.targetY = 32;
    }
    if (const StageDesign* design = stageDesign(stage)) scores_[0].stageMultiplier = design->scoreMultiplier;
}

AiController* ArenaScene::computer(int player) const {
    return dynamic_cast<AiController*>(gs.players[static_cast<size_t>(player)].ctrl.get());
}

int ArenaScene::opponentDifficulty() const {
    return isComputer(1) ? gs.setup.difficulty[1] : 0;
}

void ArenaScene::applyOpeningPalette() {
    const BkScene* model = bkSceneOf(*this);
    PaletteTarget* target = gs.services().palette;
    if (!model || !target) return;
    if (stage != FireIceStage::NONE) {
        // The stages relight everything but the robots and the menu colours.
        applyArenaPalette(static_cast<int>(stage), 250, true);
    } else if (model->fileId == 128 && tournamentFight && model->palettes.size() > 1 && sv_.world) {
        // Each tournament fight in the desert comes at its own hour.
        applyArenaPalette(
            static_cast<int>(sv_.world->visualRand().nextInt(static_cast<int64_t>(model->palettes.size()))));
    }
}

void ArenaScene::placeStageScenery() {
    if (!secretStages_ || !sv_.factory) return;
    auto show = [&](int sprite) {
        const BkInfo* info = sceneAnimation(5);
        auto obj = sv_.factory->make(*this, 5, info->ani.startX, info->ani.startY);
        if (!obj) return;
        obj->setSpriteOverride(true);
        obj->selectSprite(sprite);
        obj->setHalt(true);
        obj->setRepeat(true);
        gs.addObject(std::move(obj), 0, false, false);
    };
    if (stage != FireIceStage::NONE) show(0);
    if (stageState.solidFloor) show(1);
    if (stage == FireIceStage::ICE) show(2);
}

void ArenaScene::placeRoundMarkers(int player) {
    auto& ids = playerRounds[static_cast<size_t>(player)];
    ids.clear();
    if (!sceneAnimation(27) || !sv_.factory) return;
    const auto& pilot = gs.players[static_cast<size_t>(player)].pilot;
    if (pilot && pilot->hasPhoto) return;
    const int count = (rounds + 1) / 2;
    for (int r = 0; r < count; ++r) {
        double x = player == 0 ? 110 + 10 * r + 3 : 210 - 10 * r - 3;
        auto obj = sv_.factory->make(*this, 27, x, 9);
        if (!obj) return;
        obj->setSpriteOverride(true);
        obj->selectSprite(1);
        obj->setHalt(true);
        obj->hudLayer = true;
        obj->setRepeat(true);
        ids.push_back(obj->id);
        gs.addObject(std::move(obj), 2, false, false);
    }
}

void ArenaScene::fillRoundMarker(int player) {
    const auto& ids = playerRounds[static_cast<size_t>(player)];
    int won = scores_[static_cast<size_t>(player)].rounds;
    if (won < 0 || won >= static_cast<int>(ids.size())) return;
    if (auto* o = dynamic_cast<SceneObject*>(gs.findObject(ids[static_cast<size_t>(won)])))
        o->selectSprite(0);
}

// ---- ticks ----

void ArenaScene::arenaSetState(int s) {
    state = s;
    stateTicks = 0;
}

void ArenaScene::updateBars() {
    for (int i = 0; i < 2; ++i) {
        FighterRecord* r = fighter(i);
        if (!r) continue;
        int hp = static_cast<int>(std::trunc(100.0 * std::max(0.0, r->health) / std::max(1, r->healthMax)));
        int em = std::max(1, r->enduranceMax);
        int ep = static_cast<int>(std::trunc(100.0 * (em - std::clamp(r->endurance, 0, em)) / em));
        hud_.setValues(i, hp, ep, r->stunned());
    }
}

void ArenaScene::dynamicTick(bool paused) {
    if (paused || ended) return;
    SceneObject* p0 = fighterObject(0);
    SceneObject* p1 = fighterObject(1);
    if (p0 && p1) pushApart(*p0, *p1);
    ++stateTicks;
    ++ticksPlayed_;
    for (Score& s : scores_) s.tick();
    updateBars();
    hud_.tick();

    if (state == 1 && gs.matchSettings.hazards) rollHazards();
    if (state == 0) roundStartTick();
    fightCallTick();
    if (state == 2) roundOverTick();
}

void ArenaScene::roundStartTick() {
    if (stateTicks == arena::kReadyTick) startRoundAnnouncement();
    if (stateTicks >= arena::kReadyTick + arena::kFightDelay) arenaSetState(1);
}

void ArenaScene::fightCallTick() {
    if (announcementId_ != 0) {
        GameObject* a = gs.findObject(announcementId_);
        if (!a || a->isFinished()) {
            announcementId_ = 0;
            fightCallTick_ = ticksPlayed_ + 10;
        }
    }
    if (!fightCalled_ && fightCallTick_ >= 0 && ticksPlayed_ >= fightCallTick_) {
        fightCalled_ = true;
        spawnAnnouncement(10, -1);
        gs.announce("fight");
    }
}

SceneObject* ArenaScene::spawnAnnouncement(int animId, int sprite, int drawLayer) {
    const BkInfo* info = sceneAnimation(animId);
    if (!sv_.factory || !info) return nullptr;
    auto obj = sv_.factory->make(*this, animId, info->ani.startX, info->ani.startY);
    if (!obj) return nullptr;
    obj->group = group::ANNOUNCEMENT;
    obj->hudLayer = true;
    obj->soundTranslationTable = sv_.announcerVoice ? &silentTable_ : &soundTable_;
    if (sprite >= 0) {
        obj->setSpriteOverride(true);
        obj->selectSprite(sprite);
    }
    SceneObject* raw = obj.get();
    if (!gs.addObject(std::move(obj), drawLayer, false, false)) return nullptr;
    return raw;
}

void ArenaScene::startRoundAnnouncement() {
    const bool last = round == rounds - 1;
    if (rounds == 1) {
        gs.announce("ready");
    } else if (last) {
        gs.announce("final");
    } else {
        gs.announce("round" + std::to_string(round + 1));
    }
    SceneObject* first = nullptr;
    if (rounds == 1) {
        first = spawnAnnouncement(11, -1);
    } else {
        first = spawnAnnouncement(6, -1);
        SceneObject* number = spawnAnnouncement(7, round);
        if (!first) first = number;
    }
    if (first) {
        announcementId_ = first->id;
    } else {
        // Without the announcement animations the call to fight follows at once.
        fightCallTick_ = ticksPlayed_ + 10;
    }
}

void ArenaScene::roundOverTick() {
    ++roundOverTicks_;
    SceneObject* o[2] = {fighterObject(0), fighterObject(1)};
    FighterRecord* r[2] = {fighterOf(o[0]), fighterOf(o[1])};
    if (!r[0] || !r[1]) {
        if (stateTicks >= arena::kCaptureTick + arena::kEndDelay) arenaEnd();
        return;
    }
    // a. The winner salutes a loser that lies still.
    for (int l = 0; l < 2; ++l) {
        int w = 1 - l;
        if (r[l]->state == FighterState::DEFEAT && atRest(*o[l]) && !o[w]->isAirborne() &&
            (r[w]->state == FighterState::DONE || r[w]->state == FighterState::VICTORY) &&
            r[w]->animationId() != har_move::VICTORY_POSE && !r[w]->isExecuting()) {
            o[w]->direction = o[l]->posX >= o[w]->posX ? 1 : -1;
            harSetAnimation(*o[w], har_move::VICTORY_POSE, false, r[w]->stats.stride);
        }
    }
    // b. Finishers, floating texts and walks still running.
    finishing = false;
    for (int i = 0; i < 2; ++i) {
        if (o[i]->frameIsSet(AnimTag::BE) || r[i]->walkDestination >= 0) finishing = true;
        if (scores_[static_cast<size_t>(i)].hasTexts()) finishing = true;
    }
    // c. The win or loss announcement once the loser is at rest.
    if ((winState == 1 || winState == 2) && !resultShown_) {
        int loser = 1 - winner;
        if (loser >= 0 && loser < 2 && r[loser]->state == FighterState::DEFEAT && atRest(*o[loser])) {
            announceResult();
        }
    }
    if (winAnnouncementId_ != 0) {
        GameObject* a = gs.findObject(winAnnouncementId_);
        if (!a || a->isFinished()) {
            winAnnouncementId_ = 0;
            winState = 3;
        }
    }
    const bool bounded = roundOverTicks_ < arena::kRoundOverLimit;
    if (winState == 3 && finishing && bounded && stateTicks > arena::kFinisherHoldTick) {
        stateTicks = arena::kFinisherHoldTick;
    }
    // d. The end shot, then the next round or the end.
    if (stateTicks == arena::kCaptureTick) {
        int who = (r[0]->state == FighterState::VICTORY || r[0]->state == FighterState::DONE ||
                   r[0]->state == FighterState::SCRAP || r[0]->state == FighterState::DESTRUCTION)
                      ? 0
                      : 1;
        takePhoto(who, 1);
    }
    if (stateTicks >= arena::kCaptureTick + arena::kEndDelay) {
        if (over) {
            arenaEnd();
        } else {
            ++round;
            resetRound();
        }
    }
}

void ArenaScene::announceResult() {
    int w = winner;
    bool lossShown = winState == 1;
    resultShown_ = true;
    if (sv_.text && (humanVsComputer(0) || humanVsComputer(1))) {
        int human = humanVsComputer(0) ? 0 : 1;
        gs.announce(w == human ? "youwin" : "youlose");
    } else if (FighterRecord* wr = fighter(w)) {
        std::string name = robotName(wr->id);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!name.empty()) gs.announce("win-" + name);
    } else {
        gs.announce(w == 0 ? "youwin" : "youlose");
    }
    // The result stands with the fighters, the round calls in front of them.
    if (SceneObject* a = spawnAnnouncement(lossShown ? 8 : 9, -1, 1)) {
        winAnnouncementId_ = a->id;
    } else {
        winState = 3;
    }
}

void ArenaScene::harHook(const FighterEvent& e) {
    const int p = e.playerId;
    if (p < 0 || p > 1) return;
    const auto pi = static_cast<size_t>(p);
    const auto oi = static_cast<size_t>(1 - p);
    FightStats& st = *gs.fightStats;
    switch (e.type) {
        case FighterEventType::LAND_HIT:
            ++comboHits[pi];
            break;
        case FighterEventType::RECOVER: {
            bestCombo[oi] = std::max(bestCombo[oi], comboHits[oi]);
            comboHits[oi] = 0;
            if (SceneObject* other = fighterObject(1 - p)) scores_[oi].endCombo(other->posX);
            break;
        }
        case FighterEventType::TAKE_HIT:
        case FighterEventType::TAKE_HIT_PROJECTILE: {
            ++st.hitsLanded[oi];
            st.totalAttacks[oi] = std::max(st.totalAttacks[oi], st.hitsLanded[oi]);
            if (e.move && e.move->points) scores_[oi].hit(isComputer(1 - p) ? 0 : e.move->points);
            if (SceneObject* victim = fighterObject(p)) scores_[pi].interrupt(victim->posX);
            break;
        }
        case FighterEventType::HIT_WALL:
            if (SceneObject* v = fighterObject(p)) wallSlam(*v, e.wall);
            break;
        case FighterEventType::ATTACK: {
            ++st.totalAttacks[pi];
            SceneObject* f = fighterObject(p);
            if (f && f->isAirborne()) fighterOf(f)->airAttacked = 1;
            if (e.move && (e.move->posConstraints & 64)) scores_[pi].done = true;
            break;
        }
        case FighterEventType::AIR_ATTACK_DONE:
            if (FighterRecord* r = fighter(p)) r->airAttacked = 0;
            break;
        case FighterEventType::DEFEAT:
            if (state != 2) defeat(p);
            break;
        case FighterEventType::SCRAP:
            st.finish = FinishKind::SCRAP;
            scores_[pi].noteScrap();
            gs.announce("scrap");
            break;
        case FighterEventType::DESTRUCTION:
            st.finish = FinishKind::DESTRUCTION;
            scores_[pi].noteDestruction();
            gs.announce("destruction");
            break;
        case FighterEventType::DONE:
            scores_[pi].finishRound();
            break;
        default:
            break;
    }
}

void ArenaScene::defeat(int loser) {
    arenaSetState(2);
    roundOverTicks_ = 0;
    const int w = 1 - loser;
    const auto wi = static_cast<size_t>(w);
    winner = w;
    gs.fightStats->winner = w;
    FighterRecord* wr = fighter(w);
    FighterRecord* lr = fighter(loser);
    const bool full = wr && wr->health >= wr->healthMax;
    gs.announce(full ? "perfect" : "ko");

    if (gs.isDemoplay()) {
        winState = gs.modTest ? 2 : 1;
    } else if (gs.isSingleplayer()) {
        winState = loser == 1 ? 2 : 1;
    } else {
        winState = 2;
    }
    fillRoundMarker(w);
    ++scores_[wi].rounds;
    if (wr && humanVsComputer(w)) scores_[wi].victory(wr->healthPercent());

    if (!wr) return;
    if (scores_[wi].rounds >= (rounds + 1) / 2) {
        over = true;
        // The one-player ladder remembers whom each player has beaten.
        if (gs.isSingleplayer() && lr && lr->pilotId >= 0 && lr->pilotId < 30) {
            gs.players[wi].spWins |= 2 << lr->pilotId;
        }
        const bool lastBoss = lr && lr->pilotId == 10 && lr->id == 10 && gs.isSingleplayer();
        if (lastBoss) {
            wr->state = FighterState::DONE;
            lr->customDefeatAnimation = 47;
        } else {
            wr->state = FighterState::VICTORY;
        }
    } else {
        // Finishers only end a fight.
        wr->state = FighterState::DONE;
    }
}

void ArenaScene::resetRound() {
    arenaSetState(0);
    gs.clearObjects(group::DEBRIS | group::PROJECTILE | group::HAZARD | group::ANNOUNCEMENT);
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = fighterObject(i);
        if (!o) continue;
        o->setPos(i == 0 ? arena::kStartX0 : arena::kStartX1, kFloorY);
        o->setVel(0, 0);
        o->direction = i == 0 ? 1 : -1;
        resetFighter(*o);
    }
    for (Score& s : scores_) s.resetRound();
    setupSoundTable();
    // The desert's light changes from round to round.
    if (const BkScene* model = bkSceneOf(*this); model && model->fileId == 128) applyArenaPalette(round);
    announcementId_ = 0;
    fightCallTick_ = -1;
    fightCalled_ = false;
    winAnnouncementId_ = 0;
    resultShown_ = false;
    winState = 0;
    finishing = false;
    roundOverTicks_ = 0;
    updateBars();
    hud_.snap();
}

void ArenaScene::rollHazards() {
    const BkScene* model = bkSceneOf(*this);
    if (!model || !sv_.factory) return;
    for (const auto& [animId, info] : model->infos) {
        if (info.probability <= 1) continue;
        if (arenaIndex() == kFireIceArena && animId == 0 && stageState.noGlobes) continue;
        if (gs.rand.nextInt(info.probability) != 1) continue;
        auto obj = sv_.factory->make(*this, animId, info.ani.startX, info.ani.startY);
        if (!obj) continue;
        obj->orbVal = static_cast<int>(gs.rand.nextInt(255)) - 127;
        obj->group = group::HAZARD;
        obj->layers = layer::SCENERY | layer::FIGHTERS;
        if (arenaIndex() == kFireIceArena && animId == 0) {
            obj->setCustomString("Z3-mx+160my+100m15mp10Z1-Z300");
        } else if (!info.ani.extraStrings.empty()) {
            auto choice = gs.rand.nextInt(static_cast<int64_t>(info.ani.extraStrings.size()) + 1);
            if (choice > 0) obj->setCustomString(info.ani.extraStrings[choice - 1]);
        }
        gs.addObject(std::move(obj), 0, true, false);
    }
}

// ---- input and drawing ----

void ArenaScene::inputPoll() {
    // Only live ticks are taken down: a tick run again already was.
    FightRecorder* recorder = gs.presenting() ? recorder_.get() : nullptr;
    for (int i = 0; i < 2; ++i) {
        const PlayerTickInput& in = gs.tickInput(i);
        if (SceneObject* f = fighterObject(i)) {
            for (ActionBits value : in.actions) f->act(value);
        }
        if (in.close) {
            if (recorder) recorder->input(ticksPlayed_, gs.lastTickInput());
            quit();
            return;
        }
    }
    if (recorder) recorder->input(ticksPlayed_, gs.lastTickInput());
}

void ArenaScene::renderOverlay() {
    DrawTarget* draw = gs.services().draw;
    if (!draw || gs.hideUi) return;
    hud_.render(*draw, sv_.animateBars);
    renderHudText(*draw);
}

void ArenaScene::renderHudText(DrawTarget& draw) {
    if (!sv_.text || !sv_.text->font(FontId::SMALL)) return;
    DrawTargetGlyphSink sink(draw);
    auto put = [&](const std::string& text, int x, int y, bool right, int color) {
        if (text.empty()) return;
        TextBlock block(*sv_.text, FontId::SMALL, 155, 8, text);
        block.setWordWrap(false);
        block.setColor(color);
        block.setShadow(1);
        if (right) block.setHAlign(HAlign::RIGHT);
        block.draw(sink, x, y);
    };
    for (int i = 0; i < 2; ++i) {
        const bool right = i == 1;
        const int x = i == 0 ? 4 : 161;
        put(pilotName(i), x, 18, right, 253);
        if (FighterRecord* r = fighter(i)) put(robotName(r->id), x, 25, right, 253);
        put(formatScore(scores_[static_cast<size_t>(i)].score), x, 32, right, 253);
        for (const ScoreText& t : scores_[static_cast<size_t>(i)].texts) {
            if (t.age == 0 && !t.moving && &t != &scores_[static_cast<size_t>(i)].texts.front()) continue;
            std::string label = t.label + " " + formatScore(t.points);
            TextBlock block(*sv_.text, FontId::SMALL, TextBlock::kUnbounded, 8, label);
            block.setWordWrap(false);
            block.setColor(253);
            block.setShadow(1);
            int w = block.width();
            block.draw(sink, static_cast<int>(t.x) - w / 2, static_cast<int>(t.y));
        }
    }
}

// ---- photos ----

void ArenaScene::takePhoto(int player, int slot) {
    FightPhoto photo;
    photo.window = photoWindowFor(player);
    if (sv_.capturePhoto) photo.picture = sv_.capturePhoto(photo.window);
    photos_[static_cast<size_t>(player)][static_cast<size_t>(slot)] = std::move(photo);
}

PhotoWindow ArenaScene::photoWindowFor(int player) const {
    SceneObject* a = fighterObject(player);
    SceneObject* b = fighterObject(1 - player);
    if (!a) return {};
    auto [w, h] = a->size();
    PhotoWindow first{static_cast<int>(a->posX), static_cast<int>(a->posY), w, h};
    std::optional<PhotoWindow> second;
    if (b) {
        auto [w2, h2] = b->size();
        second = PhotoWindow{static_cast<int>(b->posX), static_cast<int>(b->posY), w2, h2};
    }
    return photoWindow(first, second);
}

// ---- the end ----

void ArenaScene::quit() {
    quitting = true;
    if (!over) {
        over = true;
        winner = 1;
        gs.fightStats->winner = 1;
    }
    arenaEnd();
}

void ArenaScene::arenaEnd() {
    if (ended) return;
    ended = true;
    if (gs.replay || gs.credits) {
        // A replay or the credits only hear that the fight is over.
        if (sv_.onEnd) sv_.onEnd(FightOutcome{winner, round + 1, ticksPlayed_, quitting});
        return;
    }
    FightStats& st = *gs.fightStats;
    for (int i = 0; i < 2; ++i) {
        FighterRecord* r = fighter(i);
        auto ii = static_cast<size_t>(i);
        st.averageDamage[ii] =
            r ? averageDamageOf(r->healthMax, static_cast<int>(r->health), st.hitsLanded[ii]) : 0;
        st.hitMissRatio[ii] = hitMissRatioOf(st.hitsLanded[ii], st.totalAttacks[ii]);
        bestCombo[ii] = std::max(bestCombo[ii], comboHits[ii]);
        gs.players[ii].score = scores_[ii].score;
    }
    if (FighterRecord* w = fighter(winner)) {
        st.hp = static_cast<int>(w->health);
        st.maxHp = w->healthMax;
    }
    if (tournamentFight) {
        if (sv_.settleTournament && !sv_.settleTournament(st)) {
            const auto& pilot = gs.players[0].pilot;
            logLine("fight", "Failed to save pilot " + (pilot ? pilot->name : std::string()));
            st.pilotSaveFailed = true;
        }
        if (!gs.matchSettings.sim && winner >= 0 && winner < 2) {
            ++scores_[static_cast<size_t>(winner)].wins;
            if (auto& p = gs.players[static_cast<size_t>(winner)].pilot) ++p->wins;
            if (auto& p = gs.players[static_cast<size_t>(1 - winner)].pilot) ++p->losses;
        }
    }
    if (gs.isSingleplayer() || tournamentFight || gs.isDemoplay()) {
        // The newsroom shows the winner's photos in grey.
        const BkScene* model = bkSceneOf(*this);
        if (model && !model->palettes.empty() && winner >= 0 && winner < 2) {
            for (auto& slot : photos_[static_cast<size_t>(winner)]) {
                if (slot && slot->picture) greyPhoto(*slot->picture, model->palettes[0]);
            }
        }
        st.bonuses = static_cast<int>(scores_[0].score / 1000);
        st.profit = st.bonuses + st.winnings - st.repairCost;
    }
    if (sv_.recordResult && !gs.isDemoplay() && !gs.replay && !gs.modTest && fighter(0)) {
        FightResultRecord rec;
        rec.human = !isComputer(0);
        rec.versus = !isComputer(1);
        rec.won = winner == 0;
        rec.harId = fighter(0)->id;
        if (isComputer(1)) rec.cpuDifficulty = gs.setup.difficulty[1];
        FighterRecord* w = fighter(winner);
        rec.perfect = w && w->health >= w->healthMax;
        rec.finish = st.finish;
        rec.bestCombo = bestCombo[0];
        rec.ticks = gs.tick;
        sv_.recordResult(rec);
    }
    if (sv_.onEnd) sv_.onEnd(FightOutcome{winner, round + 1, ticksPlayed_, quitting});
    if (followSecretStages()) return;
    if (gs.isSingleplayer() || tournamentFight || gs.isDemoplay()) {
        goToNext(SceneId::NEWSROOM);
    } else {
        // Two players choose again.
        for (PlayerSlot& p : gs.players) {
            if (p.pilot) p.pilot->name.clear();
        }
        goToNext(SceneId::MELEE);
    }
}

void ArenaScene::goToNext(SceneId next) {
    const bool skip = !sv_.victoryScreens || tournamentFight || gs.isDemoplay() || quitting ||
                      (isComputer(0) && isComputer(1)) || next == id || next == SceneId::VICTORY ||
                      winner < 0 || winner > 1;
    if (skip) {
        gs.setNext(next);
        return;
    }
    const FightStats& st = *gs.fightStats;
    const auto wi = static_cast<size_t>(winner);
    auto v = std::make_shared<VictoryStats>();
    v->rounds = {scores_[0].rounds, scores_[1].rounds};
    v->winner = winner;
    v->hitsLanded = st.hitsLanded[wi];
    v->accuracy = st.totalAttacks[wi] > 0
                      ? static_cast<int>(std::round(100.0 * st.hitsLanded[wi] / st.totalAttacks[wi]))
                      : 0;
    v->bestCombo = std::max(bestCombo[wi], comboHits[wi]);
    v->seconds = static_cast<int>(std::round(static_cast<double>(gs.tick) * gs.msPerDyntick() / 1000.0));
    FighterRecord* w = fighter(winner);
    v->perfect = w && w->health >= w->healthMax;
    v->finish = st.finish;
    v->winnerName = pilotName(winner);
    gs.victoryStats = std::move(v);
    gs.victoryNext = next;
    gs.setNext(SceneId::VICTORY);
}

// ---- the hidden stages ----

bool ArenaScene::followSecretStages() {
    if (!secretStages_ || !storyFight || !gs.fireIce) return false;
    if (winner == 0 && fireIceTriggered && stage != FireIceStage::ICE) {
        enterNextStage();
        return true;
    }
    if (stage == FireIceStage::NONE) return false;
    if (winner == 0) gs.fireIce->fireBeaten = true;
    goToNext(SceneId::NEWSROOM);
    leaveStages();
    return true;
}

void ArenaScene::enterNextStage() {
    FireIceState& fi = *gs.fireIce;
    const BkScene* model = bkSceneOf(*this);
    const FireIceStage next = stage == FireIceStage::NONE ? FireIceStage::FIRE : FireIceStage::ICE;
    const int difficulty = opponentDifficulty();
    if (stage != FireIceStage::NONE) fi.fireBeaten = true;
    PlayerSlot& opponent = gs.players[1];
    if (!fi.aside) {
        auto aside = std::make_unique<PutAsideFight>();
        aside->opponent = opponent.pilot;
        aside->opponentController = std::move(opponent.ctrl);
        aside->setup = gs.setup;
        aside->spWins = gs.players[0].spWins;
        aside->arena = gs.arena;
        aside->stats = gs.fightStats;
        aside->photos = photos_;
        fi.aside = std::move(aside);
    } else {
        retire(std::move(opponent.ctrl));
    }
    const PilotRecord base = fi.aside->opponent ? *fi.aside->opponent : defaultPilot(1);
    AiPersonality personality;
    if (auto* ai = dynamic_cast<AiController*>(fi.aside->opponentController.get())) {
        personality = ai->personality();
    } else {
        personality = resolvePersonality(AiPilot{}, base.pilotId);
    }
    opponent.pilot =
        std::make_shared<PilotRecord>(stagePilot(base, next, model->palettes[static_cast<size_t>(next)]));
    AiPilot ap;
    ap.values = stagePersonality(personality, next);
    ap.tournament = true;  // forgetting returns to the stage's own values
    if (sv_.makeComputer) opponent.ctrl = sv_.makeComputer(1, ap, base.pilotId, difficulty);
    gs.setup.computer[1] = true;
    gs.setup.difficulty[1] = difficulty;
    opponent.selectable = false;
    fi.stage = next;
    gs.restartScene();
}

void ArenaScene::leaveStages() {
    FireIceState& fi = *gs.fireIce;
    fi.stage = FireIceStage::NONE;
    if (!fi.aside) return;
    PutAsideFight& aside = *fi.aside;
    gs.players[1].pilot = aside.opponent;
    retire(std::move(gs.players[1].ctrl));
    gs.players[1].ctrl = std::move(aside.opponentController);
    gs.setup = aside.setup;
    gs.players[0].spWins = aside.spWins;
    gs.arena = aside.arena;
    gs.fightStats = aside.stats;
    photos_ = aside.photos;
    fi.aside.reset();
}

void ArenaScene::retire(std::unique_ptr<Controller> ctrl) {
    if (ctrl) retired_.push_back(std::move(ctrl));
}

void ArenaScene::free() {
    if (recorder_ && ticksPlayed_ >= FightRecorder::kMinTicks) recorder_->save(ticksPlayed_);
    recorder_.reset();
    for (PlayerSlot& p : gs.players) {
        if (p.ctrl) p.ctrl->setRepeat(false);
        p.harObjId = 0;
    }
    if (!gs.credits) gs.stopMusic();
    gs.fadeOutSounds(arena::kSoundFadeMs);
}

void registerArenaScenes(SceneRegistry& registry, FightServices& services) {
    registry.addArenas([&services](GameState& g, SceneId sid) -> std::unique_ptr<Scene> {
        return std::make_unique<ArenaScene>(g, sid, services);
    });
}

}  // namespace kst
