/*
 * Runs one arena fight as a scene. init attaches the scene to the shared FightServices and object
 * world, then sets up fight statistics, music, the sound table, palettes, both fighters, stage
 * scenery, round markers and an optional recorder, in that order. Each dynamic tick pushes the
 * fighters apart, advances scores and bars, then dispatches on state: 0 is round start, 1 is
 * fighting with hazards, 2 is round over. Fighter events arrive through harHook and feed combo
 * counts, statistics and scores. free saves the recording, releases the controllers and detaches
 * the scene.
 */
#include "fight/arena_scene.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/log.h"
#include "core/match_settings.h"
#include "core/scene_registry.h"
#include "data/game_files.h"
#include "fight/ai/ai_controller.h"
#include "fight/hits.h"
#include "fight/object_world.h"
#include "fight/pilot.h"
#include "fight/window_facts.h"
#include "formats/bk_scene.h"
#include "formats/format_cache.h"
#include "text/classic_strings.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

namespace {

// Maps the arena file id to its music module. Any other id gives nullptr, and init then plays no
// music.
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

}  // namespace

// The services are held by reference, so the FightServices must outlive the scene. detachFight
// clears the pointers they keep back to it.
ArenaScene::ArenaScene(GameState& g, SceneId sceneId, FightServices& services)
    : Scene(g, sceneId), sv_(services) {}

// ---- FightContext ----

const MatchSettings& ArenaScene::match() const {
    return gs.matchSettings;
}

int ArenaScene::arenaIndex() const {
    // Arena ids run consecutively from kFirstArenaId, so the first arena scene gives index 0.
    return static_cast<int>(id) - kFirstArenaId;
}

bool ArenaScene::god(int player) const {
    // Players outside 0..1 get false instead of indexing past the two player slots.
    return player >= 0 && player < 2 && gs.players[static_cast<size_t>(player)].god;
}

bool ArenaScene::ezDestruct(int player) const {
    return player >= 0 && player < 2 && gs.players[static_cast<size_t>(player)].ezDestruct;
}

bool ArenaScene::wonByFinish2(int player) const {
    const FightStats* st = gs.fightStats.get();
    // Returns false until fight statistics exist. It is true only when the fight ended by
    // destruction and this player is the recorded winner.
    return st && st->finish == FinishKind::DESTRUCTION && st->winner == player;
}

void ArenaScene::fireIceTag(SceneObject& o, bool first, bool second) {
    FighterRecord* r = fighterOf(&o);
    // Only a fighter flagged wayDown reacts to the tag; createFighters sets that flag only for
    // player 0.
    if (!r || !r->wayDown) return;
    if (first) fireIceTriggered = true;
    // The floor breaks once. floorBroken keeps a second tag from spawning animation 12 again.
    if (second && !floorBroken) {
        floorBroken = true;
        spawnSceneAnimation(12, 0, 0, 0, true);
    }
}

SceneObject* ArenaScene::spawnSceneAnimation(int animId, double x, double y, int drawLayer, bool singleton) {
    const BkInfo* info = sceneAnimation(animId);
    if (!info || !sv_.factory) return nullptr;
    // The given position is an offset from the animation's own start point.
    auto obj = sv_.factory->make(*this, animId, x + info->ani.startX, y + info->ani.startY);
    if (!obj) return nullptr;
    SceneObject* raw = obj.get();
    // If the world rejects the object, it is dropped and the caller gets nullptr. The raw pointer
    // is returned only while the world owns the object.
    if (!gs.addObject(std::move(obj), drawLayer, singleton, false)) return nullptr;
    return raw;
}

const BkInfo* ArenaScene::sceneAnimation(int animId) const {
    const BkScene* model = bkSceneOf(*this);
    // Returns null when the scene has no BK model or the model has no such animation.
    return model ? bkInfo(*model, animId) : nullptr;
}

const FxBus& ArenaScene::fx() const {
    // Impacts, shakes and rumble were shown when the tick first ran.
    return gs.presenting() ? *sv_.fx : silentFx_;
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
    // The knock-out shot goes into the winner's photo slot 0. Values of w outside 0..1 are
    // ignored.
    takePhoto(w, 0);
}

// ---- fighters ----

SceneObject* ArenaScene::fighterObject(int player) const {
    if (player < 0 || player > 1) return nullptr;
    // The fighter is looked up by the object id stored in the player slot. The result is null once
    // free has cleared harObjId or the object is gone.
    return dynamic_cast<SceneObject*>(gs.findObject(gs.players[static_cast<size_t>(player)].harObjId));
}

FighterRecord* ArenaScene::fighter(int player) const {
    return fighterOf(fighterObject(player));
}

bool ArenaScene::isComputer(int player) const {
    return gs.setup.computer[static_cast<size_t>(player)];
}

bool ArenaScene::humanVsComputer(int human) const {
    // True only when this player is a person and the other player is the computer.
    return !isComputer(human) && isComputer(1 - human);
}

std::string ArenaScene::robotName(int robotId) const {
    if (!sv_.text) return {};
    return sv_.text->classicString(kRobotNameBase + robotId);
}

std::string ArenaScene::pilotName(int player) const {
    const auto& pilot = gs.players[static_cast<size_t>(player)].pilot;
    // A pilot's own name wins. Otherwise the string table entry for its pilot id is used, and the
    // result is empty without a pilot or a text context.
    if (pilot && !pilot->name.empty()) return pilot->name;
    if (!sv_.text || !pilot) return {};
    return sv_.text->classicString(kPilotNameBase + pilot->pilotId);
}

// ---- start ----

StartupChoice ArenaScene::startup(int animId) {
    const BkScene* model = bkSceneOf(*this);
    // The power plant's machinery runs from the start.
    if (model && model->fileId == 64 && animId >= 1 && animId <= 4) return {true, true};
    // Every other arena file and animation takes the default startup choice.
    return {};
}

void ArenaScene::setupSoundTable() {
    // Copies the model's table, then forces a few entries. Entry 3 follows the round: round 0
    // gives 23 and round 1 gives 24. On the kFireIceArena arena, entry 20 becomes 0.
    if (const BkScene* model = bkSceneOf(*this)) soundTable_ = model->soundTranslationTable;
    soundTable_[14] = 10;
    soundTable_[15] = 16;
    soundTable_[3] = static_cast<uint8_t>(23 + round);
    if (arenaIndex() == kFireIceArena) soundTable_[20] = 0;
}

ArenaScene::~ArenaScene() {
    // Detaching here as well as in free keeps the services and world from pointing at a destroyed
    // scene when free never ran.
    detachFight();
}

void ArenaScene::detachFight() {
    // Each pointer is cleared only while it still names this scene, so a newer arena that has
    // already attached is left alone.
    if (sv_.world && sv_.world->attachedFight() == this) sv_.world->attachFight(nullptr);
    if (sv_.arena == this) sv_.arena = nullptr;
}

void ArenaScene::init() {
    // The seed is read before anything else in init runs, and it is handed to the recorder further
    // down.
    const uint32_t openingSeed = gs.rand.seed();
    // The fight's code reaches the rules through the world.
    if (sv_.world) sv_.world->attachFight(this);
    sv_.arena = this;
    // A fresh statistics block is made for each fight. harHook writes into it unchecked, so it
    // must exist before the fighters and their hooks are created.
    gs.fightStats = std::make_shared<FightStats>();
    gs.fightStats->arena = arenaIndex();
    const BkScene* model = bkSceneOf(*this);
    if (model && !gs.credits) {
        if (const char* music = musicForFileId(model->fileId)) gs.playMusic(music);
    }
    tournamentFight = gs.isTournament();
    // A tournament fight has one round; otherwise the count comes from the match settings.
    rounds = tournamentFight ? 1 : roundCount(gs.matchSettings);
    // A story fight is single-player only, and excludes tournaments, demos, network play, mod
    // tests, credits, replays and mode runs.
    storyFight = gs.isSingleplayer() && !tournamentFight && !gs.isDemoplay() && !gs.isNetplay() &&
                 !gs.modTest && !gs.credits && !gs.replay && !gs.modeRun;
    secretStages_ = model && arenaIndex() == kFireIceArena && fireIceAvailable(*model);
    if (secretStages_ && storyFight) {
        // The shared FireIceState is created on first use and carries the stage from fight to
        // fight. stageState is derived from that stage, the opponent's difficulty and whether fire
        // was beaten.
        if (!gs.fireIce) gs.fireIce = std::make_shared<FireIceState>();
        stage = gs.fireIce->stage;
        stageState = stageFlags(stage, opponentDifficulty(), gs.fireIce->fireBeaten);
    }
    setupSoundTable();
    applyOpeningPalette();
    // createFighters reads stageState.wayDown and the stage, so both must be settled above before
    // it runs.
    createFighters();
    Scene::init();
    placeStageScenery();
    for (int p = 0; p < 2; ++p) placeRoundMarkers(p);
    // Recording needs a maker and is skipped for mod tests and replays. Demo play is recorded only
    // when recordDemos is set.
    if (sv_.makeRecorder && (sv_.recordDemos || !gs.isDemoplay()) && !gs.modTest && !gs.replay) {
        recorder_ = sv_.makeRecorder();
        if (recorder_) recorder_->openingSeed(openingSeed);
        // When the hidden stages are active, the stage and its flag bits are written next to the
        // opening seed.
        if (recorder_ && secretStages_) recorder_->stageState(static_cast<int>(stage), stageState.bits());
    }
    // The bars take the fighters' starting values before the first tick.
    updateBars();
    hud_.snap();
}

void ArenaScene::createFighters() {
    std::array<SceneObject*, 2> made{};
    for (int i = 0; i < 2; ++i) {
        PlayerSlot& slot = gs.players[static_cast<size_t>(i)];
        // An empty slot gets the default pilot for its side, and that pilot stays in the slot.
        if (!slot.pilot) slot.pilot = std::make_shared<PilotRecord>(defaultPilot(i));
        const PilotRecord& pilot = *slot.pilot;
        applyPilotPalette(i, pilot);
        FighterSetup s;
        s.data = loadAf(*sv_.files, pilot.harId);
        s.robotId = pilot.harId;
        s.pilotId = pilot.pilotId;
        s.player = i;
        // Player 0 faces +1 and player 1 faces -1, matching their start positions 110 and 210.
        s.facing = i == 0 ? 1 : -1;
        s.wayDown = i == 0 && stageState.wayDown;
        s.pilot = pilotStats(pilot);
        s.x = i == 0 ? arena::kStartX0 : arena::kStartX1;
        s.y = kFloorY;
        auto obj = createFighter(*sv_.world, *sv_.scripts, s);
        const BkScene* model = bkSceneOf(*this);
        // Arena file 8 adds a position tint to both fighters, and career flag bit 1024 adds a dark
        // tint.
        if (model && model->fileId == 8) obj->addAnimationEffects(effect::POSITION_TINT);
        if (pilot.careerFlags & 1024) obj->addAnimationEffects(effect::DARK_TINT);
        made[static_cast<size_t>(i)] = obj.get();
        gs.addObject(obj, 1, false, false);
        slot.harObjId = obj->id;
        FighterRecord* rec = fighterOf(obj.get());
        // Every event from this fighter goes to harHook. The hook captures this scene.
        rec->hooks.push_back([this](const FighterEvent& e) { harHook(e); });
        startHealth[static_cast<size_t>(i)] = rec->health;
        if (slot.ctrl) {
            slot.ctrl->harObjId = obj->id;
            // The controller is bound to the new object's id and set to repeat; free turns repeat
            // off again.
            slot.ctrl->setRepeat(true);
            if (auto* ai = computer(i)) {
                // A computer controller also receives every fighter event through its own hook.
                rec->controllerHook = [ai](const FighterEvent& e) { ai->harHook(e); };
            }
        }
    }
    // Each fighter's enemy id names the other fighter. This needs both objects, so it happens
    // after the loop.
    made[0]->animationState.enemyObjId = made[1]->id;
    made[1]->animationState.enemyObjId = made[0]->id;
    for (int i = 0; i < 2; ++i) {
        Score& sc = scores_[static_cast<size_t>(i)];
        sc.tournament = tournamentFight;
        // Points are worth more against a harder computer.
        if (isComputer(1 - i)) sc.difficulty = gs.setup.difficulty[static_cast<size_t>(1 - i)];
        // Score texts fly to x 4 for player 0 and x 316 for player 1, at the HUD's score row y 32.
        sc.targetX = i == 0 ? 4 : 316;
        sc.targetY = 32;
    }
    // Only player 0's score takes the stage's score multiplier.
    if (const StageDesign* design = stageDesign(stage)) scores_[0].stageMultiplier = design->scoreMultiplier;
}

AiController* ArenaScene::computer(int player) const {
    // Returns null for people and for any controller that is not an AiController.
    return dynamic_cast<AiController*>(gs.players[static_cast<size_t>(player)].ctrl.get());
}

int ArenaScene::opponentDifficulty() const {
    return isComputer(1) ? gs.setup.difficulty[1] : 0;
}

void ArenaScene::placeStageScenery() {
    if (!secretStages_ || !sv_.factory) return;
    // Shows arena animation 5 frozen on one sprite: the override selects the sprite, halt stops
    // it, and repeat keeps it alive.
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
    // Sprite 0 shows for any hidden stage, sprite 1 when the floor is solid, and sprite 2 on the
    // ice stage.
    if (stage != FireIceStage::NONE) show(0);
    if (stageState.solidFloor) show(1);
    if (stage == FireIceStage::ICE) show(2);
}

// ---- ticks ----

void ArenaScene::arenaSetState(int s) {
    state = s;
    // stateTicks restarts at 0 on every state change.
    stateTicks = 0;
}

void ArenaScene::updateBars() {
    for (int i = 0; i < 2; ++i) {
        FighterRecord* r = fighter(i);
        if (!r) continue;
        // Health is shown as a whole percent, clamped at 0, with healthMax raised to at least 1.
        // For example, health 75 of 150 gives 50.
        int hp = static_cast<int>(std::trunc(100.0 * std::max(0.0, r->health) / std::max(1, r->healthMax)));
        int em = std::max(1, r->enduranceMax);
        // The second value is the used share of endurance. For example, endurance 20 of 80 gives
        // trunc(100*60/80) = 75.
        int ep = static_cast<int>(std::trunc(100.0 * (em - std::clamp(r->endurance, 0, em)) / em));
        hud_.setValues(i, hp, ep, r->stunned());
    }
}

void ArenaScene::staticTick(bool) {
    // The pause menu ticks here whatever the paused flag says.
    if (pause_) pause_->tick();
}

void ArenaScene::dynamicTick(bool paused) {
    // inputPoll reads tickPaused_ to decide whether the fighters get input and whether the tick is
    // recorded.
    tickPaused_ = paused;
    // A paused or ended fight advances nothing, including ticksPlayed_.
    if (paused || ended) return;
    SceneObject* p0 = fighterObject(0);
    SceneObject* p1 = fighterObject(1);
    if (p0 && p1) pushApart(*p0, *p1);
    ++stateTicks;
    ++ticksPlayed_;
    for (Score& s : scores_) s.tick();
    updateBars();
    hud_.tick();

    // Hazards roll only while fighting, and only when the match settings enable them.
    if (state == 1 && gs.matchSettings.hazards) rollHazards();
    if (state == 0) roundStartTick();
    // fightCallTick runs every tick, whatever the state.
    fightCallTick();
    if (state == 2) roundOverTick();
}

void ArenaScene::harHook(const FighterEvent& e) {
    const int p = e.playerId;
    if (p < 0 || p > 1) return;
    const auto pi = static_cast<size_t>(p);
    const auto oi = static_cast<size_t>(1 - p);
    // Relies on init having created fightStats.
    FightStats& st = *gs.fightStats;
    switch (e.type) {
        case FighterEventType::LAND_HIT:
            // LAND_HIT raises the attacker's combo count. RECOVER comes from the recovering
            // fighter and closes the opponent's combo. For example, 3 hits then a recovery raise
            // bestCombo to at least 3 and reset the count to 0.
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
            // A hit taken by p is credited to the attacker oi. totalAttacks is raised so it never
            // falls below hitsLanded.
            ++st.hitsLanded[oi];
            st.totalAttacks[oi] = std::max(st.totalAttacks[oi], st.hitsLanded[oi]);
            // A computer attacker's hit scores 0 points.
            if (e.move && e.move->points) scores_[oi].hit(isComputer(1 - p) ? 0 : e.move->points);
            if (SceneObject* victim = fighterObject(p)) scores_[pi].interrupt(victim->posX);
            break;
        }
        case FighterEventType::ATTACK: {
            ++st.totalAttacks[pi];
            // A move with posConstraints bit 64 marks the attacker's score as done.
            if (e.move && (e.move->posConstraints & 64)) scores_[pi].done = true;
            break;
        }
        case FighterEventType::DEFEAT:
            // A defeat that arrives during round over is ignored, so one round cannot be lost
            // twice.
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

void ArenaScene::rollHazards() {
    const BkScene* model = bkSceneOf(*this);
    if (!model || !sv_.factory) return;
    for (const auto& [animId, info] : model->infos) {
        // Animations with probability 0 or 1 are never rolled as hazards.
        if (info.probability <= 1) continue;
        if (arenaIndex() == kFireIceArena && animId == 0 && stageState.noGlobes) continue;
        // Each animation gets one roll per tick and spawns only when nextInt returns exactly 1.
        if (gs.rand.nextInt(info.probability) != 1) continue;
        auto obj = sv_.factory->make(*this, animId, info.ani.startX, info.ani.startY);
        if (!obj) continue;
        // Each hazard gets an orbVal of nextInt(255) minus 127.
        obj->orbVal = static_cast<int>(gs.rand.nextInt(255)) - 127;
        obj->group = group::HAZARD;
        obj->kind = ObjectKind::HAZARD;
        obj->layers = layer::SCENERY | layer::FIGHTERS;
        if (arenaIndex() == kFireIceArena && animId == 0) {
            // The kFireIceArena arena's animation 0 always takes this fixed string. noGlobes,
            // checked above, skips it entirely.
            obj->setCustomString("Z3-mx+160my+100m15mp10Z1-Z300");
        } else if (!info.ani.extraStrings.empty()) {
            // With n strings, choice comes from nextInt(n+1). A choice of 0 keeps the default
            // animation, and a choice of k picks string k-1.
            auto choice = gs.rand.nextInt(static_cast<int64_t>(info.ani.extraStrings.size()) + 1);
            if (choice > 0) obj->setCustomString(info.ani.extraStrings[choice - 1]);
        }
        // Hazards are added as singletons on layer 0.
        gs.addObject(std::move(obj), 0, true, false);
    }
}

// ---- input and drawing ----

void ArenaScene::inputPoll() {
    // A paused tick hands the fighters nothing and is not taken down.
    if (!tickPaused_) {
        // Only live ticks are taken down: a tick run again already was.
        FightRecorder* recorder = gs.presenting() ? recorder_.get() : nullptr;
        // Each player's actions go to that player's fighter, player 0 first.
        for (int i = 0; i < 2; ++i) {
            const PlayerTickInput& in = gs.tickInput(i);
            if (SceneObject* f = fighterObject(i)) {
                for (ActionBits value : in.actions) f->act(value);
            }
            // On close, the tick is recorded, the fight quits and the method returns. Later
            // players' actions and the menu poll are skipped.
            if (in.close) {
                if (recorder) recorder->input(ticksPlayed_, gs.lastTickInput());
                quit();
                return;
            }
        }
        // Each live tick is recorded once with the combined input, keyed by ticksPlayed_.
        if (recorder) recorder->input(ticksPlayed_, gs.lastTickInput());
    }
    // The menus are the person's, not the match's: a tick run again reads none.
    if (gs.presenting()) pollMenu();
}

void ArenaScene::pollMenu() {
    ControllerEvents events;
    gs.menuPoll(events);
    // While the pause menu is open, it takes every event.
    if (pause_ && pause_->isOpen()) {
        pause_->handleEvents(events);
        return;
    }
    for (const ControllerEvent& e : events) {
        // The first escape action opens the pause menu, and the events after it are dropped.
        if (e.type == ControllerEvent::Type::ACTION && (e.action & action::ESCAPE)) {
            openPause();
            return;
        }
    }
}

bool ArenaScene::openPause() {
    // A replay's escape is its viewer's; a fight that has ended has nothing to resume.
    if (ended || gs.replay) return false;
    // The pause menu is made the first time it is needed and kept until free.
    if (!pause_ && sv_.makePause) pause_ = sv_.makePause(*this);
    // Returns false when there is no menu or it is already open.
    if (!pause_ || pause_->isOpen()) return false;
    pause_->open();
    return true;
}

void ArenaScene::focusLost() {
    // focusLossAction decides from the game's focus facts whether losing focus pauses.
    if (focusLossAction(focusFacts(gs, this, false)) == FocusLossAction::OPEN_PAUSE_MENU) openPause();
}

bool ArenaScene::pointer(int x, int y, int kind) {
    // Pointer input is consumed only by an open pause menu.
    return pause_ && pause_->isOpen() && pause_->pointer(x, y, kind);
}

void ArenaScene::renderOverlay() {
    DrawTarget* draw = gs.services().draw;
    if (!draw || gs.hideUi) return;
    hud_.render(*draw, sv_.animateBars);
    renderHudText(*draw);
    // The pause menu is drawn last, over the bars and HUD text.
    if (pause_ && pause_->isOpen()) pause_->render(*draw);
}

void ArenaScene::renderHudText(DrawTarget& draw) {
    if (!sv_.text || !sv_.text->font(FontId::SMALL)) return;
    DrawTargetGlyphSink sink(draw);
    auto put = [&](const std::string& text, int x, int y, bool right, int color) {
        if (text.empty()) return;
        // The text box is 155 wide. Player 1's right-aligned text, starting at x 161, ends near x
        // 316.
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
            // Fresh, unmoving score texts are hidden, except the first one in the list.
            if (t.age == 0 && !t.moving && &t != &scores_[static_cast<size_t>(i)].texts.front()) continue;
            std::string label = t.label + " " + formatScore(t.points);
            TextBlock block(*sv_.text, FontId::SMALL, TextBlock::kUnbounded, 8, label);
            block.setWordWrap(false);
            block.setColor(253);
            block.setShadow(1);
            int w = block.width();
            // Each score text is drawn centred on its x.
            block.draw(sink, static_cast<int>(t.x) - w / 2, static_cast<int>(t.y));
        }
    }
}

// ---- photos ----

void ArenaScene::takePhoto(int player, int slot) {
    // Photos are taken only on presented ticks, so a tick run again does not overwrite them.
    if (!gs.presenting()) return;
    FightPhoto photo;
    photo.window = photoWindowFor(player);
    // Without a capturePhoto hook, only the window is stored.
    if (sv_.capturePhoto) photo.picture = sv_.capturePhoto(photo.window);
    photos_[static_cast<size_t>(player)][static_cast<size_t>(slot)] = std::move(photo);
}

PhotoWindow ArenaScene::photoWindowFor(int player) const {
    SceneObject* a = fighterObject(player);
    SceneObject* b = fighterObject(1 - player);
    // A missing fighter gives an empty window.
    if (!a) return {};
    auto [w, h] = a->size();
    PhotoWindow first{static_cast<int>(a->posX), static_cast<int>(a->posY), w, h};
    std::optional<PhotoWindow> second;
    if (b) {
        auto [w2, h2] = b->size();
        second = PhotoWindow{static_cast<int>(b->posX), static_cast<int>(b->posY), w2, h2};
    }
    // photoWindow fits the window to this fighter and, when present, the opponent.
    return photoWindow(first, second);
}

FightOutcome ArenaScene::outcome() const {
    // round + 1 counts the round in progress as played.
    return FightOutcome{winner, round + 1, ticksPlayed_, quitting, {scores_[0].rounds, scores_[1].rounds}};
}

void ArenaScene::retire(std::unique_ptr<Controller> ctrl) {
    // Null controllers are ignored. Kept controllers live until the scene is destroyed.
    if (ctrl) retired_.push_back(std::move(ctrl));
}

void ArenaScene::free() {
    // Fights shorter than kMinTicks are not saved, and an undecided fight is saved with winner -1.
    if (recorder_ && ticksPlayed_ >= FightRecorder::kMinTicks) {
        FightOutcome o = outcome();
        if (!over) o.winner = -1;
        recorder_->save(o);
    }
    recorder_.reset();
    for (PlayerSlot& p : gs.players) {
        // Clearing harObjId makes fighterObject return null from here on.
        if (p.ctrl) p.ctrl->setRepeat(false);
        p.harObjId = 0;
    }
    // Music keeps playing during the credits.
    if (!gs.credits) gs.stopMusic();
    gs.fadeOutSounds(arena::kSoundFadeMs);
    // The next scene does not inherit a pause.
    if (pause_) {
        // The pause menu is dropped and the game's paused flag cleared with it.
        pause_.reset();
        gs.paused = false;
    }
    detachFight();
}

void registerArenaScenes(SceneRegistry& registry, FightServices& services) {
    // The maker captures services by reference, so they must outlive the registry's use of it.
    registry.addArenas([&services](GameState& g, SceneId sid) -> std::unique_ptr<Scene> {
        return std::make_unique<ArenaScene>(g, sid, services);
    });
}

}  // namespace kst
