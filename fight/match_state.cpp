/*
 * Saves a running fight to bytes and restores it: the game's clocks and random seeds, the arena's
 * round flow, and every scene object with its identity, fields, references and record. Each record
 * has one template pass that serves both StateWriter and StateReader, so a field is written and
 * read at the same point in the same order; IO::kLoading selects the steps that only loading
 * takes. Pointers to animations, sound tables and scripts are stored as source tags and ids, then
 * resolved again on load. saveMatchState appends a 64-bit hash of the body, and loadMatchState
 * checks that hash before it reads anything.
 */
#include "fight/match_state.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "fight/arena_scene.h"
#include "fight/bk_object_factory.h"
#include "fight/fight_runtime.h"
#include "fight/fighter.h"
#include "fight/hits.h"
#include "fight/object_kinds.h"
#include "fight/projectile.h"
#include "formats/anim_cache.h"
#include "formats/bk_scene.h"

namespace kst {

namespace {

// Bounds a damaged state must not get past.
constexpr size_t kMaxListed = 4096;  // rehits, disabled moves, score texts, timer units
// Cap on the round markers read per player, well under the 99 rounds flow allows.
constexpr size_t kMaxRoundMarkers = 8;

// Where an object's animation comes from.
enum class AnimSource : uint8_t { NONE = 0, FIGHTER_MOVE = 1, SCENE = 2, TRAIL = 3 };
// Which sound table an object plays through.
enum class SoundTable : uint8_t { NONE = 0, ARENA = 1, SILENT = 2, MODEL = 3, FIGHTER0 = 4, FIGHTER1 = 5 };
// Whether an object's script is its animation's own string or another text.
enum class ScriptSource : uint8_t { NONE = 0, OWN = 1, TEXT = 2 };

// ---- plain records ----

template <typename IO>
void stateIO(IO& io, MatchSettings& m) {
    // Writing and reading run this same list of calls, so the order of calls is the order in the
    // bytes; moving, adding or dropping one changes the format that kMatchStateVersion guards.
    io("throwRange", m.throwRange);
    io("hitPause", m.hitPause);
    io("blockDamage", m.blockDamage);
    io("vitality", m.vitality);
    io("jumpHeight", m.jumpHeight);
    // Enum fields go through range, with the lowest and highest values a loaded one may take.
    io.range("knockDown", m.knockDown, KnockDown::NONE, KnockDown::BOTH);
    io("rehit", m.rehit);
    io("defensiveThrows", m.defensiveThrows);
    io("power1", m.power1);
    io("power2", m.power2);
    io("hazards", m.hazards);
    io("rounds", m.rounds);
    io("fightMode", m.fightMode);
    io("sim", m.sim);
}

template <typename IO>
void stateIO(IO& io, FightStats& s) {
    io("winner", s.winner);
    io.text("plugText", s.plugText);
    io("sold", s.sold);
    io("winnings", s.winnings);
    io("bonuses", s.bonuses);
    io("repairCost", s.repairCost);
    io("profit", s.profit);
    io("hp", s.hp);
    io("maxHp", s.maxHp);
    io.range("finish", s.finish, FinishKind::NONE, FinishKind::DESTRUCTION);
    io("challenger", s.challenger);
    // The per-player arrays are stored under a scope per player, index 0 then 1.
    for (int p = 0; p < 2; ++p) {
        auto sc = io.scope("player", p);
        io("hitsLanded", s.hitsLanded[p]);
        io("averageDamage", s.averageDamage[p]);
        io("totalAttacks", s.totalAttacks[p]);
        io("hitMissRatio", s.hitMissRatio[p]);
    }
    io("arena", s.arena);
    io("pilotSaveFailed", s.pilotSaveFailed);
}

template <typename IO>
void stateIO(IO& io, ScoreText& t) {
    io.text("label", t.label);
    io("points", t.points);
    io("startX", t.startX);
    io("startY", t.startY);
    io("x", t.x);
    io("y", t.y);
    io("age", t.age);
    io("moving", t.moving);
}

template <typename IO>
void stateIO(IO& io, Score& s) {
    io("score", s.score);
    io("rounds", s.rounds);
    io("wins", s.wins);
    io("health", s.health);
    io("difficulty", s.difficulty);
    io("tournament", s.tournament);
    io("consecutiveHits", s.consecutiveHits);
    io("consecutiveHitScore", s.consecutiveHitScore);
    io("comboHits", s.comboHits);
    io("comboHitScore", s.comboHitScore);
    io("stageMultiplier", s.stageMultiplier);
    io("done", s.done);
    io("scrap", s.scrap);
    io("destruction", s.destruction);
    io("targetX", s.targetX);
    io("targetY", s.targetY);
    // The count is written from the list's size; on load it is read with kMaxListed as the limit,
    // and the list is resized before the loop fills it by index.
    const size_t n = io.count("texts", s.texts.size(), kMaxListed);
    if constexpr (IO::kLoading) s.texts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        auto sc = io.scope("texts", static_cast<int64_t>(i));
        stateIO(io, s.texts[i]);
    }
}

// Serves vectors of plain values: each element goes through io under the list's own name.
template <typename IO, typename T>
void vectorIO(IO& io, const char* name, std::vector<T>& v) {
    const size_t n = io.count(name, v.size(), kMaxListed);
    if constexpr (IO::kLoading) v.resize(n);
    for (size_t i = 0; i < n; ++i) io(name, v[i]);
}

template <typename IO>
void stateIO(IO& io, SpriteState& s) {
    io("flipmode", s.flipmode);
    io("timer", s.timer);
    io("duration", s.duration);
    io("screenShakeHorizontal", s.screenShakeHorizontal);
    io("screenShakeVertical", s.screenShakeVertical);
    io("oCorrectionX", s.oCorrectionX);
    io("oCorrectionY", s.oCorrectionY);
    io("blendStart", s.blendStart);
    io("blendFinish", s.blendFinish);
    io.range("palRefIndex", s.palRefIndex, 0, 255);
    // The entry count may reach 256, one more than the highest palette index the two neighbouring
    // fields allow.
    io.range("palEntryCount", s.palEntryCount, 0, 256);
    io.range("palStartIndex", s.palStartIndex, 0, 255);
    io("palBegin", s.palBegin);
    io("palEnd", s.palEnd);
    io("palTint", s.palTint);
    io("palTricksOff", s.palTricksOff);
    io("bdFlag", s.bdFlag);
}

template <typename IO>
void stateIO(IO& io, InputHistory& h) {
    // All ten digits are stored under one name, front first, so the newest digit leads.
    for (char& c : h.inputs) io("inputs", c);
    io("inputChangeTick", h.inputChangeTick);
    io("lastInput", h.lastInput);
    io("punchValid", h.punchValid);
    io("kickValid", h.kickValid);
    io("jumpDelay", h.jumpDelay);
}

template <typename IO>
void stateIO(IO& io, FighterRecord& r) {
    io.range("state", r.state, FighterState::NONE, FighterState::DONE);
    io("executingMove", r.executingMove);
    io("close", r.close);
    io("damageDone", r.damageDone);
    io("damageReceived", r.damageReceived);
    io("lastDamageValue", r.lastDamageValue);
    io("lastStunValue", r.lastStunValue);
    io("lastHitRawDamage", r.lastHitRawDamage);
    io("inStasisTicks", r.inStasisTicks);
    io("throwDuration", r.throwDuration);
    io("blockDuration", r.blockDuration);
    io("isGrabbed", r.isGrabbed);
    io("cornerpushVelApplied", r.cornerpushVelApplied);
    io("cornerpushEnabled", r.cornerpushEnabled);
    // The rehit list uses vectorIO and so takes its count and limit from kMaxListed.
    vectorIO(io, "rehits", r.rehits);
    io("rehitCombo", r.rehitCombo);
    io("airAttacked", r.airAttacked);
    io("isWallhugging", r.isWallhugging);
    io("height", r.height);
    {
        auto sc = io.scope("input");
        stateIO(io, r.input);
    }
    io("heldScreenDigit", r.heldScreenDigit);
    io("health", r.health);
    io("healthMax", r.healthMax);
    io("endurance", r.endurance);
    io("enduranceMax", r.enduranceMax);
    io("stunFactor", r.stunFactor);
    io("stunTimer", r.stunTimer);
    io.range("pPalRef", r.pPalRef, 0, 255);
    io.range("pHarSwitch", r.pHarSwitch, 0, 1);
    io("pFadeOutTicks", r.pFadeOutTicks);
    io("pFadeOutTicksLeft", r.pFadeOutTicksLeft);
    io("pFadeInTicks", r.pFadeInTicks);
    io("pFadeInTicksLeft", r.pFadeInTicksLeft);
    io("pSustainTicksLeft", r.pSustainTicksLeft);
    io("pColorFn", r.pColorFn);
    io("walkDestination", r.walkDestination);
    io("walkDoneAnim", r.walkDoneAnim);
    io("walkDoneTick", r.walkDoneTick);
    io("customDefeatAnimation", r.customDefeatAnimation);
    // The count comes from the container's size on save, which matches the entries the save loop
    // then writes.
    const size_t n = io.count("disabledAnimations", r.disabledAnimations.size(), kMaxListed);
    if constexpr (IO::kLoading) {
        // The container is emptied before rebuilding, so entries from before the load do not
        // linger; a repeated id keeps the last ticks read.
        r.disabledAnimations.clear();
        for (size_t i = 0; i < n; ++i) {
            int id = 0, ticks = 0;
            io("disabledAnimation", id);
            io("disabledTicks", ticks);
            r.disabledAnimations[id] = ticks;
        }
    } else {
        for (auto& [id, ticks] : r.disabledAnimations) {
            // The id is copied because the container's keys are const, while io needs an int it
            // could write into.
            int key = id;
            io("disabledAnimation", key);
            io("disabledTicks", ticks);
        }
    }
}

template <typename IO>
void stateIO(IO& io, ProjectileRecord& p) {
    // A projectile's owner links (player, data and owner id) are rebuilt from its identity by
    // objectFor, so only these flags are stored.
    io("wallBounce", p.wallBounce);
    io("groundFreeze", p.groundFreeze);
    io("invincible", p.invincible);
    io("hasHit", p.hasHit);
    io("parentId", p.parentId);
}

// The fields every scene object has; its animation, script and sound table
// are written by the match's own pass, which knows where they come from.
template <typename IO>
void stateIO(IO& io, SceneObject& o) {
    io("startX", o.startX);
    io("startY", o.startY);
    io("posX", o.posX);
    io("posY", o.posY);
    io("hasSnapshot", o.hasSnapshot);
    io("prevPosX", o.prevPosX);
    io("prevPosY", o.prevPosY);
    io("velX", o.velX);
    io("velY", o.velY);
    io("cvelX", o.cvelX);
    io("cvelY", o.cvelY);
    io("horizontalVelocityModifier", o.horizontalVelocityModifier);
    io("verticalVelocityModifier", o.verticalVelocityModifier);
    io("direction", o.direction);
    io("group", o.group);
    io("layers", o.layers);
    io("wallCollision", o.wallCollision);
    io("hitPixelsDisabled", o.hitPixelsDisabled);
    io("crossupProtection", o.crossupProtection);
    io("shouldHitpause", o.shouldHitpause);
    io("qCounter", o.qCounter);
    io("qVal", o.qVal);
    io("canHit", o.canHit);
    io("orbVal", o.orbVal);
    io("xPercent", o.xPercent);
    io("yPercent", o.yPercent);
    io("gravity", o.gravity);
    io("frameVideoEffects", o.frameVideoEffects);
    io("animationVideoEffects", o.animationVideoEffects);
    io("objectFlags", o.objectFlags);
    io("curSpriteId", o.curSpriteId);
    io("spriteOverride", o.spriteOverride);
    io("attachedToId", o.attachedToId);
    io.range("palOffset", o.palOffset, 0, 255);
    io.range("palLimit", o.palLimit, 0, 255);
    io("halt", o.halt);
    io("haltTicks", o.haltTicks);
    // A stride is at least 1.
    io.range("stride", o.stride, 1, 1 << 20);
    io("castShadow", o.castShadow);
    io("oShadowCorrection", o.oShadowCorrection);
    io("hudLayer", o.hudLayer);
    io("spritelessPaletteFx", o.spritelessPaletteFx);
    {
        auto sc = io.scope("spriteState");
        stateIO(io, o.spriteState);
    }
    // The reader inside the animation state holds pointers and ticks, which objectIO stores
    // separately.
    AnimationState& a = o.animationState;
    {
        auto sc = io.scope("animationState");
        io("enteredFrame", a.enteredFrame);
        io.range("phase", a.phase, 0, 2);
        io("repeat", a.repeat);
        io("reverse", a.reverse);
        io("disableD", a.disableD);
        io("shadowCornerHack", a.shadowCornerHack);
        io("pendingApply", a.pendingApply);
        io("fromSpawn", a.fromSpawn);
        io("palCopyEntries", a.palCopyEntries);
        io("palCopyStart", a.palCopyStart);
        io("palCopyCount", a.palCopyCount);
        io("enemyObjId", a.enemyObjId);
    }
    io("slideVelX", o.slideVelX);
    io("slideVelY", o.slideVelY);
    io("slideTimer", o.slideTimer);
    io("age", o.age);
}

}  // namespace

// The match's pass over the game state and the arena scene, with the access
// the arena's own bookkeeping needs.
struct MatchStateAccess {
    // Holds references to the runtime, game state and arena for one save or load.
    FightRuntime& rt;
    GameState& gs;
    ArenaScene& arena;
    // May be null when the arena has no scene model; each use checks it first.
    const BkScene* model;
    std::array<FighterRecord*, 2> fighters{};

    // Both fighter records are taken at construction, and the later methods dereference them
    // without checks; saveMatchState and loadMatchState construct this only after both fighters
    // are found.
    MatchStateAccess(FightRuntime& r, ArenaScene& a) : rt(r), gs(r.gs), arena(a), model(bkSceneOf(a)) {
        for (int p = 0; p < 2; ++p) fighters[p] = a.fighter(p);
    }

    template <typename IO>
    void setup(IO& io) {
        auto sc = io.scope("setup");
        // On save these locals carry the live values out; on load io overwrites them with the
        // stored ones.
        uint32_t magic = kMatchStateMagic;
        uint16_t version = kMatchStateVersion;
        int scene = static_cast<int>(arena.id);
        int64_t seed = rt.seed();
        std::array<int, 2> robots{}, pilots{};
        std::array<ObjectId, 2> fighterIds{};
        for (int p = 0; p < 2; ++p) {
            robots[p] = fighters[p]->id;
            pilots[p] = fighters[p]->pilotId;
            fighterIds[p] = fighters[p]->obj->id;
        }
        io("magic", magic);
        io("version", version);
        // Magic and version are checked before any other field is read, so a foreign or older
        // layout is never parsed further.
        if constexpr (IO::kLoading) {
            if (magic != kMatchStateMagic) throw stateError("these bytes are no match state");
            if (version != kMatchStateVersion) throw stateError("the state is of another version");
        }
        // The live values are captured before io can overwrite the locals, so the comparison below
        // can tell a state saved in another fight.
        const auto wanted = std::make_tuple(scene, seed, robots, pilots, fighterIds);
        io("scene", scene);
        io("seed", seed);
        for (int p = 0; p < 2; ++p) {
            auto ps = io.scope("player", p);
            io("robot", robots[p]);
            io("pilot", pilots[p]);
            io("fighterId", fighterIds[p]);
        }
        if constexpr (IO::kLoading) {
            if (std::make_tuple(scene, seed, robots, pilots, fighterIds) != wanted)
                throw stateError("it was saved in another fight");
        }
    }

    template <typename IO>
    void clocks(IO& io) {
        auto sc = io.scope("game");
        io("tick", gs.tick);
        io("intTick", gs.intTick);
        // Speeds are bounded to 0..kMaxSpeed.
        io.range("speed", gs.speed, 0, kMaxSpeed);
        io.range("speedSlowdownPrevious", gs.speedSlowdownPrevious, 0, kMaxSpeed);
        io("speedSlowdownTime", gs.speedSlowdownTime);
        io("hitPauseTicks", gs.hitPauseTicks);
        io("screenShakeHorizontal", gs.screenShakeHorizontal);
        io("screenShakeVertical", gs.screenShakeVertical);
        {
            auto ms = io.scope("matchSettings");
            stateIO(io, gs.matchSettings);
        }
        // Each random stream is stored as the value seed() reports and is restored with setSeed.
        uint32_t rand = gs.rand.seed(), visual = gs.visualRand.seed();
        io("rand", rand);
        io("visualRand", visual);
        ObjectId next = gs.nextObjectId();
        // The next id is at least 1; objectFor refuses id 0.
        io.range("nextObjectId", next, ObjectId{1}, ~ObjectId{0});
        if constexpr (IO::kLoading) {
            gs.rand.setSeed(rand);
            gs.visualRand.setSeed(visual);
            // The next id is restored before any object is read, because objectFor checks each
            // saved id against it.
            gs.restoreNextObjectId(next);
        }
        for (int p = 0; p < 2; ++p) {
            auto ps = io.scope("players", p);
            PlayerSlot& slot = gs.players[static_cast<size_t>(p)];
            io("score", slot.score);
            io("god", slot.god);
            io("ezDestruct", slot.ezDestruct);
            io("spWins", slot.spWins);
        }
        // The presence flag comes first; on load, the stats record is created or dropped to match
        // it before its fields are read.
        bool stats = gs.fightStats != nullptr;
        io("hasFightStats", stats);
        if constexpr (IO::kLoading) {
            if (stats && !gs.fightStats) gs.fightStats = std::make_shared<FightStats>();
            if (!stats) gs.fightStats.reset();
        }
        if (stats) {
            auto fs = io.scope("fightStats");
            stateIO(io, *gs.fightStats);
        }
    }

    template <typename IO>
    void flow(IO& io) {
        auto sc = io.scope("arena");
        ArenaScene& a = arena;
        // State is 0..2, and the winner is -1..1, where -1 stands for none.
        io.range("state", a.state, 0, 2);
        io("stateTicks", a.stateTicks);
        io.range("rounds", a.rounds, 1, 99);
        // Round is bounded by rounds, which is why rounds must be read first.
        io.range("round", a.round, 0, a.rounds);
        io("over", a.over);
        io.range("winner", a.winner, -1, 1);
        io("finishing", a.finishing);
        io("winState", a.winState);
        for (int p = 0; p < 2; ++p) {
            auto ps = io.scope("player", p);
            auto& ids = a.playerRounds[static_cast<size_t>(p)];
            // Markers are capped at kMaxRoundMarkers per player; after the resize, the range loop
            // below both writes and reads each one.
            const size_t n = io.count("roundMarkers", ids.size(), kMaxRoundMarkers);
            if constexpr (IO::kLoading) ids.resize(n);
            for (uint32_t& id : ids) io("roundMarker", id);
            io("comboHits", a.comboHits[p]);
            io("bestCombo", a.bestCombo[p]);
            io("startHealth", a.startHealth[p]);
            // This scope lasts to the end of the loop body, so the score is stored inside the
            // player's scope.
            auto ss = io.scope("score");
            stateIO(io, a.scores_[static_cast<size_t>(p)]);
        }
        io("ended", a.ended);
        io("quitting", a.quitting);
        io("tournamentFight", a.tournamentFight);
        io("storyFight", a.storyFight);
        io("fireIceTriggered", a.fireIceTriggered);
        io("floorBroken", a.floorBroken);
        io.range("stage", a.stage, FireIceStage::NONE, FireIceStage::ICE);
        io("wayDown", a.stageState.wayDown);
        io("solidFloor", a.stageState.solidFloor);
        io("noGlobes", a.stageState.noGlobes);
        io("announcementId", a.announcementId_);
        io("fightCallTick", a.fightCallTick_);
        io("fightCalled", a.fightCalled_);
        io("winAnnouncementId", a.winAnnouncementId_);
        io("resultShown", a.resultShown_);
        io("roundOverTicks", a.roundOverTicks_);
        io("ticksPlayed", a.ticksPlayed_);
        auto& units = a.tickTimer.units();
        // Timer units follow the same count, resize and fill pattern, with each unit's event and
        // ticks stored in turn.
        const size_t n = io.count("timerUnits", units.size(), kMaxListed);
        if constexpr (IO::kLoading) units.resize(n);
        for (auto& u : units) {
            io("timerEvent", u.event);
            io("timerTicks", u.ticks);
        }
    }

    // ---- references as ids ----

    FighterRecord* fighter(int player) const {
        // Any number other than 0 or 1, such as -1 for no owner, gives nullptr.
        return player == 0 || player == 1 ? fighters[static_cast<size_t>(player)] : nullptr;
    }

    // Turns a stored animation reference back into a pointer. If the reference no longer resolves,
    // it throws rather than leave the object with none.
    const AnimationData* animation(AnimSource source, int player, int id, const SceneObject& o) const {
        switch (source) {
            case AnimSource::NONE:
                return nullptr;
            case AnimSource::FIGHTER_MOVE:
                if (FighterRecord* r = fighter(player)) {
                    if (const FighterMove* mv = r->move(id)) return &mv->ani;
                }
                break;
            case AnimSource::SCENE:
                if (const BkInfo* info = model ? bkInfo(*model, id) : nullptr) return &info->ani;
                break;
            case AnimSource::TRAIL:
                // A trail ghost's animation lives in its own record, so the object's userdata must
                // already be set; objectFor sets it for new trail ghosts before objectIO runs.
                if (o.userdata && o.userdata->kind() == UserdataKind::TRAIL_GHOST)
                    return static_cast<const TrailGhostRecord&>(*o.userdata).animation.get();
                break;
        }
        throw stateError("an object plays an animation this fight does not have");
    }

    // The inverse of animation(). It matches by address, not by id alone, because a fighter move
    // and a scene animation can share an id; it checks fighter 0, then fighter 1, then the scene
    // model.
    void animationRef(const SceneObject& o, AnimSource& source, int8_t& player, int32_t& id) const {
        const AnimationData* a = o.curAnimation;
        source = AnimSource::NONE;
        player = -1;
        id = 0;
        if (!a) return;
        id = a->id;
        // A trail ghost's animation is rebuilt from its identity, so only its source is stored,
        // and no player is recorded for it.
        if (o.kind == ObjectKind::TRAIL_GHOST) {
            source = AnimSource::TRAIL;
            return;
        }
        for (int p = 0; p < 2; ++p) {
            const FighterMove* mv = fighters[p]->move(a->id);
            if (mv && &mv->ani == a) {
                source = AnimSource::FIGHTER_MOVE;
                player = static_cast<int8_t>(p);
                return;
            }
        }
        const BkInfo* info = model ? bkInfo(*model, a->id) : nullptr;
        if (info && &info->ani == a) {
            source = AnimSource::SCENE;
            return;
        }
        throw stateError("object " + std::to_string(o.id) + " plays an animation of no fighter or scene");
    }

    // Compares the object's table pointer with each of the tables the fight owns; an unknown one
    // stops the save.
    SoundTable soundTableOf(const SceneObject& o) const {
        const auto* t = o.soundTranslationTable;
        if (!t) return SoundTable::NONE;
        if (t == &arena.soundTable_) return SoundTable::ARENA;
        if (t == &arena.silentTable_) return SoundTable::SILENT;
        if (model && t == &model->soundTranslationTable) return SoundTable::MODEL;
        if (t == &fighters[0]->afData->soundTranslationTable) return SoundTable::FIGHTER0;
        if (t == &fighters[1]->afData->soundTranslationTable) return SoundTable::FIGHTER1;
        throw stateError("object " + std::to_string(o.id) + " plays through an unknown sound table");
    }

    // The inverse of soundTableOf. MODEL throws when the arena has no scene model.
    const std::array<uint8_t, 30>* soundTable(SoundTable t) const {
        switch (t) {
            case SoundTable::NONE:
                return nullptr;
            case SoundTable::ARENA:
                return &arena.soundTable_;
            case SoundTable::SILENT:
                return &arena.silentTable_;
            case SoundTable::MODEL:
                if (model) return &model->soundTranslationTable;
                break;
            case SoundTable::FIGHTER0:
                return &fighters[0]->afData->soundTranslationTable;
            case SoundTable::FIGHTER1:
                return &fighters[1]->afData->soundTranslationTable;
        }
        throw stateError("an object plays through a sound table this fight does not have");
    }

    // ---- objects ----

    // The part of an object that says what it is, written before its fields.
    struct Identity {
        // Written before the object's fields so that a load can find or create the right object
        // first.
        ObjectId id = 0;
        ObjectKind kind = ObjectKind::NONE;
        int8_t layer = 0;
        bool singleton = false;
        bool persistent = false;
        // -1 means the object belongs to neither player.
        int8_t player = -1;  // fighters, projectiles and trail ghosts
        int32_t animId = 0;  // scene animations and trail ghosts
        int32_t sprite = 0;  // trail ghosts
    };

    template <typename IO>
    void identityIO(IO& io, Identity& e) {
        io("id", e.id);
        // Kinds are read from FIGHTER up, so a stored NONE is refused on load.
        io.range("kind", e.kind, ObjectKind::FIGHTER, static_cast<ObjectKind>(kLastObjectKind));
        io.range("layer", e.layer, int8_t{0}, int8_t{2});
        io("singleton", e.singleton);
        io("persistent", e.persistent);
        io.range("player", e.player, int8_t{-1}, int8_t{1});
        io("animId", e.animId);
        io("sprite", e.sprite);
    }

    // Gathers a live object's identity from its list entry and record. A projectile's playerId
    // replaces the player that fighterOf gives, and trail ghosts carry their animation and sprite
    // as well.
    Identity identityOf(const ObjectEntry& entry, const SceneObject& o) const {
        Identity e;
        e.id = o.id;
        e.kind = o.kind;
        e.layer = static_cast<int8_t>(entry.layer);
        e.singleton = entry.singleton;
        e.persistent = entry.persistent;
        if (o.kind == ObjectKind::NONE) {
            throw stateError("object " + std::to_string(o.id) + " is of no kind a match can keep");
        }
        if (const FighterRecord* r = fighterOf(&o)) e.player = static_cast<int8_t>(r->player);
        if (o.userdata) {
            switch (o.userdata->kind()) {
                case UserdataKind::PROJECTILE:
                    e.player =
                        static_cast<int8_t>(static_cast<const ProjectileRecord&>(*o.userdata).playerId);
                    break;
                case UserdataKind::SCENE:
                    e.animId = static_cast<const SceneAnimationRecord&>(*o.userdata).animId;
                    break;
                case UserdataKind::TRAIL_GHOST: {
                    const auto& g = static_cast<const TrailGhostRecord&>(*o.userdata);
                    e.player = static_cast<int8_t>(g.player);
                    e.animId = g.animId;
                    e.sprite = g.sprite;
                    break;
                }
                default:
                    break;
            }
        }
        return e;
    }

    // An object for a saved identity: the live one when it is still there,
    // else a new one of its kind.
    std::shared_ptr<SceneObject> objectFor(const Identity& e,
                                           const std::vector<std::shared_ptr<SceneObject>>& live) {
        // The lower_bound search needs live sorted by id, which load does before the first call.
        auto it =
            std::lower_bound(live.begin(), live.end(), e.id,
                             [](const std::shared_ptr<SceneObject>& o, ObjectId id) { return o->id < id; });
        // A live object is reused only when id, kind and owner all match. For example, a live
        // projectile 40 of player 1 is not reused for a saved projectile 40 of player 0: a new
        // object is made, and the old one is freed at the end of load.
        if (it != live.end() && (*it)->id == e.id && (*it)->kind == e.kind && sameOwner(**it, e)) return *it;
        // A new object's id must be at least 1 and below the next id that clocks restored.
        if (e.id == 0 || e.id >= gs.nextObjectId()) throw stateError("an object id is out of range");
        std::shared_ptr<SceneObject> o;
        switch (e.kind) {
            case ObjectKind::FIGHTER:
                // Fighters are never recreated; both must still be live.
                throw stateError("a fighter is missing");
            case ObjectKind::PROJECTILE: {
                FighterRecord* owner = fighter(e.player);
                if (!owner) throw stateError("a projectile has no owner");
                o = std::make_shared<SceneObject>(*rt.fight.world, rt.scripts, e.id);
                auto rec = std::make_shared<ProjectileRecord>();
                rec->playerId = e.player;
                rec->afData = owner->afData;
                rec->ownerId = owner->obj->id;
                o->userdata = std::move(rec);
                break;
            }
            case ObjectKind::TRAIL_GHOST: {
                FighterRecord* owner = fighter(e.player);
                auto rec = std::make_shared<TrailGhostRecord>();
                rec->player = e.player;
                rec->animId = e.animId;
                rec->sprite = e.sprite;
                // The ghost's animation is rebuilt from the owner's sprite; an unknown owner or
                // sprite stops the load.
                rec->animation = owner ? trailGhostAnimation(*owner, e.animId, e.sprite) : nullptr;
                if (!rec->animation)
                    throw stateError("a trail ghost shows a sprite the fighter does not have");
                o = std::make_shared<SceneObject>(*rt.fight.world, rt.scripts, e.id);
                o->userdata = std::move(rec);
                break;
            }
            case ObjectKind::SCENE_ANIMATION:
            case ObjectKind::HAZARD:
            case ObjectKind::ANNOUNCEMENT:
            case ObjectKind::ROUND_MARKER:
                // Scene-made objects start at 0,0; objectIO then reads their real position.
                o = rt.factory.make(arena, e.animId, 0, 0, e.id);
                if (!o) throw stateError("a scene animation is missing from the arena");
                break;
            case ObjectKind::DEBRIS:
            case ObjectKind::SPARK:
                o = std::make_shared<SceneObject>(*rt.fight.world, rt.scripts, e.id);
                break;
            case ObjectKind::NONE:
                throw stateError("an object is of no kind");
        }
        // The kind is set before bindBehaviour, so the new object is bound with its saved kind.
        o->kind = e.kind;
        bindBehaviour(*o);
        return o;
    }

    // An object with no record always matches. Otherwise only the fields its record keeps are
    // compared: the player for fighters and projectiles, the animation id for scene animations,
    // and all three fields for trail ghosts.
    static bool sameOwner(const SceneObject& o, const Identity& e) {
        if (!o.userdata) return true;
        switch (o.userdata->kind()) {
            case UserdataKind::FIGHTER:
                return static_cast<const FighterRecord&>(*o.userdata).player == e.player;
            case UserdataKind::PROJECTILE:
                return static_cast<const ProjectileRecord&>(*o.userdata).playerId == e.player;
            case UserdataKind::SCENE:
                return static_cast<const SceneAnimationRecord&>(*o.userdata).animId == e.animId;
            case UserdataKind::TRAIL_GHOST: {
                const auto& g = static_cast<const TrailGhostRecord&>(*o.userdata);
                return g.player == e.player && g.animId == e.animId && g.sprite == e.sprite;
            }
            default:
                return true;
        }
    }

    // The object's own fields, its references and its record.
    template <typename IO>
    void objectIO(IO& io, SceneObject& o) {
        // The plain fields come first, then the references, then the record, in the same order on
        // both sides.
        stateIO(io, o);
        AnimSource source = AnimSource::NONE;
        int8_t player = -1;
        int32_t animId = 0;
        SoundTable table = SoundTable::NONE;
        ScriptSource script = ScriptSource::NONE;
        std::string text;
        ScriptReader& reader = o.animationState.reader;
        // The ticks start as the reader's current ones; on load io replaces them.
        uint32_t tick = reader.tick(), previous = reader.previousTick();
        if constexpr (!IO::kLoading) {
            animationRef(o, source, player, animId);
            table = soundTableOf(o);
            if (const auto& s = reader.script()) {
                // A script whose source equals the current animation's own string is stored as
                // OWN, so only other texts take space in the bytes.
                script = o.curAnimation && s->source() == o.curAnimation->animationString
                             ? ScriptSource::OWN
                             : ScriptSource::TEXT;
                if (script == ScriptSource::TEXT) text = s->source();
            }
        }
        io.range("animationSource", source, AnimSource::NONE, AnimSource::TRAIL);
        io.range("animationPlayer", player, int8_t{-1}, int8_t{1});
        io("animationId", animId);
        io.range("soundTable", table, SoundTable::NONE, SoundTable::FIGHTER1);
        io.range("scriptSource", script, ScriptSource::NONE, ScriptSource::TEXT);
        // The tag is read just before this line, so reader and writer agree on whether the text
        // follows.
        if (script == ScriptSource::TEXT) io.text("script", text);
        io("scriptTick", tick);
        io("scriptPreviousTick", previous);
        if constexpr (IO::kLoading) {
            // Pointers are resolved only after every stored field has been read; a trail ghost
            // needs the record that objectFor set.
            o.curAnimation = animation(source, player, animId, o);
            o.soundTranslationTable = soundTable(table);
            if (script == ScriptSource::OWN && !o.curAnimation)
                throw stateError("an object plays the string of no animation");
            std::shared_ptr<const AnimationScript> s;
            if (script != ScriptSource::NONE) {
                const std::string& wanted =
                    script == ScriptSource::OWN ? o.curAnimation->animationString : text;
                // A script already held with the same source is kept; otherwise the wanted text is
                // parsed anew.
                s = reader.script() && reader.script()->source() == wanted ? reader.script()
                                                                           : rt.scripts.parse(wanted);
            }
            // A null script (NONE) is restored too, together with the saved ticks.
            reader.restore(std::move(s), tick, previous);
        }
        // Only fighter and projectile records have stored fields; other records come back from the
        // identity alone.
        if (o.userdata) {
            switch (o.userdata->kind()) {
                case UserdataKind::FIGHTER:
                    stateIO(io, static_cast<FighterRecord&>(*o.userdata));
                    break;
                case UserdataKind::PROJECTILE:
                    stateIO(io, static_cast<ProjectileRecord&>(*o.userdata));
                    break;
                default:
                    break;
            }
        }
    }

    // The same order as load: setup, clocks, flow, then the objects.
    void save(StateWriter& io) {
        setup(io);
        clocks(io);
        flow(io);
        auto& entries = gs.objects;
        // Objects are written in list order, which load rebuilds, so their order in gs.objects
        // survives a round trip.
        io.count("objects", entries.size(), kMaxObjects);
        for (size_t i = 0; i < entries.size(); ++i) {
            auto* o = static_cast<SceneObject*>(entries[i].obj.get());
            Identity e = identityOf(entries[i], *o);
            const bool isFighter = o->kind == ObjectKind::FIGHTER;
            // Fighters are scoped by player and the other objects by their position in the list.
            auto sc =
                io.scope(isFighter ? "fighters" : "objects", isFighter ? e.player : static_cast<int64_t>(i));
            identityIO(io, e);
            objectIO(io, *o);
        }
    }

    void load(StateReader& io) {
        setup(io);
        clocks(io);
        flow(io);
        // A snapshot of the live objects, sorted by id for objectFor.
        std::vector<std::shared_ptr<SceneObject>> live;
        live.reserve(gs.objects.size());
        for (const ObjectEntry& entry : gs.objects) {
            live.push_back(std::static_pointer_cast<SceneObject>(entry.obj));
        }
        std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        const size_t n = io.count("objects", 0, kMaxObjects);
        std::vector<ObjectEntry> list;
        list.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Identity e;
            identityIO(io, e);
            // Each id is compared against every entry read so far, so a repeated id stops the
            // load.
            for (const ObjectEntry& seen : list) {
                if (seen.obj->id() == e.id) throw stateError("an object id is listed twice");
            }
            std::shared_ptr<SceneObject> o = objectFor(e, live);
            objectIO(io, *o);
            // The new list replaces gs.objects only after all checks below have passed.
            list.push_back(ObjectEntry{o, e.layer, e.singleton, e.persistent});
        }
        // Trailing bytes mean the state does not match this layout.
        if (!io.atEnd()) throw stateError("bytes are left over");
        for (int p = 0; p < 2; ++p) {
            const ObjectId want = fighters[p]->obj->id;
            // Both fighters must appear in the loaded list by their live ids.
            if (std::none_of(list.begin(), list.end(),
                             [&](const ObjectEntry& x) { return x.obj->id() == want; }))
                throw stateError("a fighter is missing");
        }
        // Objects the state does not hold leave as finished ones do.
        for (const auto& o : live) {
            // A live object that was not reused is freed here, including one that a mismatched
            // identity replaced.
            if (std::none_of(list.begin(), list.end(), [&](const ObjectEntry& x) { return x.obj == o; }))
                o->free();
        }
        gs.objects = std::move(list);
    }

    // What the screen shows follows from the state.
    void derivePresentation() {
        // Bars and HUD are drawn from the loaded values and must be refreshed after load.
        arena.updateBars();
        arena.hud_.snap();
    }
};

// A fight with both fighters must be running. When a layout vector is given, the writer also fills
// it with the fields it writes.
void saveMatchState(FightRuntime& rt, std::vector<uint8_t>& out, std::vector<StateField>* layout) {
    ArenaScene* arena = rt.fight.arena;
    if (!arena || !arena->fighter(0) || !arena->fighter(1)) throw stateError("no fight is running");
    out.clear();
    {
        StateWriter io(out, layout);
        MatchStateAccess(rt, *arena).save(io);
    }
    // The hash covers the body only and is appended after the writer's block has ended, so the
    // body is complete when it is hashed.
    const uint64_t h = stateBodyHash(out);
    const size_t at = out.size();
    out.resize(at + sizeof h);
    // The hash is copied in the host's byte order; matchStateHash reads it back the same way.
    std::memcpy(out.data() + at, &h, sizeof h);
}

void loadMatchState(FightRuntime& rt, std::span<const uint8_t> bytes) {
    ArenaScene* arena = rt.fight.arena;
    if (!arena || !arena->fighter(0) || !arena->fighter(1)) throw stateError("no fight is running");
    // A buffer too short to hold the trailing hash is refused.
    if (bytes.size() < sizeof(uint64_t)) throw stateError("the bytes end early");
    // The body is everything except the last eight bytes, which hold the hash.
    const auto body = bytes.first(bytes.size() - sizeof(uint64_t));
    // Damaged bytes are refused before anything changes; so are states of
    // another fight, whose setup comes first.
    if (stateBodyHash(body) != matchStateHash(bytes)) throw stateError("the bytes are damaged");
    MatchStateAccess access(rt, *arena);
    StateReader io(body);
    // Setup runs first inside load, so a state from another fight throws before clocks and objects
    // are read.
    access.load(io);
    // The screen is refreshed only after a load has succeeded.
    access.derivePresentation();
}

// For example, 70 bytes give two 32-byte blocks through the lanes, then the four lanes are folded
// into h, then the 6 tail bytes one at a time, and finally the length 70.
uint64_t stateBodyHash(std::span<const uint8_t> bytes) {
    // FNV-1a over 64-bit words in four lanes, so the multiplications overlap,
    // then the lanes and the tail bytes one after another.
    constexpr uint64_t kOffset = 14695981039346656037ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t lane[4] = {kOffset, kOffset ^ 1, kOffset ^ 2, kOffset ^ 3};
    size_t i = 0;
    // Each lane takes one 8-byte word of every 32-byte block. Words are copied in the host's byte
    // order, so the value depends on it.
    for (; i + 32 <= bytes.size(); i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, bytes.data() + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * kPrime;
        }
    }
    uint64_t h = kOffset;
    for (uint64_t l : lane) h = (h ^ l) * kPrime;
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    // Mixing in the length makes bodies that differ only by trailing zero bytes hash differently.
    return (h ^ bytes.size()) * kPrime;
}

// Returns the trailing eight bytes as stored; a span shorter than eight bytes gives 0.
uint64_t matchStateHash(std::span<const uint8_t> state) {
    uint64_t h = 0;
    if (state.size() >= sizeof h) std::memcpy(&h, state.data() + state.size() - sizeof h, sizeof h);
    return h;
}

}  // namespace kst
