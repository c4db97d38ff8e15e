/*
 * Ends an arena match and chooses the scene that follows. quit and quitTo decide the match if it
 * was still open and call arenaEnd. arenaEnd acts only once: it fills the fight statistics,
 * settles tournament careers, greys the winner's photos, records the result, and hands off through
 * goToNext, which may detour through the victory screen. followSecretStages, enterNextStage and
 * leaveStages carry a story fight into the hidden fire and ice stages and back. They stash the
 * interrupted fight in gs.fireIce->aside and restore it afterwards.
 */
#include "fight/arena_scene.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/log.h"
#include "fight/ai/ai_controller.h"
#include "fight/object_world.h"
#include "fight/pilot.h"
#include "formats/bk_scene.h"

namespace kst {

// Integer division of the health lost by the hits landed. With 100 max, 40 left and 6 hits the
// result is 10; zero hits gives 0.
int averageDamageOf(int healthMax, int health, int hitsLanded) {
    if (hitsLanded <= 0) return 0;
    return (healthMax - health) / hitsLanded;
}

// Truncates the percentage: 7 hits from 9 attacks gives 77.
int hitMissRatioOf(int hitsLanded, int totalAttacks) {
    if (totalAttacks <= 0) return 0;
    return static_cast<int>(std::trunc(100.0 * hitsLanded / totalAttacks));
}

// ---- the end ----

void ArenaScene::quit() {
    // Set before arenaEnd so that goToNext skips the victory screen.
    quitting = true;
    if (!over) {
        over = true;
        // An undecided fight that is quit goes to the player at index 1.
        winner = 1;
        gs.fightStats->winner = 1;
    }
    arenaEnd();
}

void ArenaScene::quitTo(SceneId next) {
    // Stored before quit so that arenaEnd sends the game here instead of to the usual next scene.
    quitTarget_ = next;
    quit();
}

void ArenaScene::arenaEnd() {
    // arenaEnd can be reached from quit and from roundOverTick. Only the first call acts.
    if (ended) return;
    ended = true;
    // A tick run again from its record ends the match alike but tells nobody:
    // the careers, records, photos and the next scene heard it the first time.
    const bool live = gs.presenting();
    // A replay or the credits leave the statistics, scores and careers untouched.
    if (gs.replay || gs.credits) {
        // A replay or the credits only hear that the fight is over.
        if (sv_.onEnd && live) sv_.onEnd(outcome());
        return;
    }
    FightStats& st = *gs.fightStats;
    for (int i = 0; i < 2; ++i) {
        FighterRecord* r = fighter(i);
        auto ii = static_cast<size_t>(i);
        st.averageDamage[ii] =
            r ? averageDamageOf(r->healthMax, static_cast<int>(r->health), st.hitsLanded[ii]) : 0;
        st.hitMissRatio[ii] = hitMissRatioOf(st.hitsLanded[ii], st.totalAttacks[ii]);
        // A combo still running when the match ends counts toward the best combo.
        bestCombo[ii] = std::max(bestCombo[ii], comboHits[ii]);
        gs.players[ii].score = scores_[ii].score;
    }
    // hp and maxHp are taken only when the winner index names a fighter.
    if (FighterRecord* w = fighter(winner)) {
        st.hp = static_cast<int>(w->health);
        st.maxHp = w->healthMax;
    }
    if (tournamentFight) {
        // A failed tournament save is logged and flagged in the stats. The save is not attempted
        // on a re-run tick.
        if (live && sv_.settleTournament && !sv_.settleTournament(st)) {
            const auto& pilot = gs.players[0].pilot;
            logLine("fight", "Failed to save pilot " + (pilot ? pilot->name : std::string()));
            st.pilotSaveFailed = true;
        }
        // Simulated matches add no wins. The match score counts on every run, but the pilot
        // records change only when live.
        if (!gs.matchSettings.sim && winner >= 0 && winner < 2) {
            ++scores_[static_cast<size_t>(winner)].wins;
            if (live) {
                if (auto& p = gs.players[static_cast<size_t>(winner)].pilot) ++p->wins;
                if (auto& p = gs.players[static_cast<size_t>(1 - winner)].pilot) ++p->losses;
            }
        }
    }
    if (gs.isSingleplayer() || tournamentFight || gs.isDemoplay()) {
        // The newsroom shows the winner's photos in grey.
        const BkScene* model = bkSceneOf(*this);
        if (live && model && !model->palettes.empty() && winner >= 0 && winner < 2) {
            for (auto& slot : photos_[static_cast<size_t>(winner)]) {
                if (slot && slot->picture) greyPhoto(*slot->picture, model->palettes[0]);
            }
        }
        // One bonus per thousand points, truncated: a score of 25400 gives 25, and profit is then
        // 25 plus winnings minus repair cost.
        st.bonuses = static_cast<int>(scores_[0].score / 1000);
        st.profit = st.bonuses + st.winnings - st.repairCost;
    }
    // Everything past here reaches outside the match, so a re-run tick stops here.
    if (!live) return;
    if (sv_.recordResult && !gs.isDemoplay() && !gs.replay && !gs.modTest && fighter(0)) {
        FightResultRecord rec;
        rec.human = !isComputer(0);
        rec.versus = !isComputer(1);
        rec.won = winner == 0;
        rec.harId = fighter(0)->id;
        // cpuDifficulty is filled only when the opponent is a computer.
        if (isComputer(1)) rec.cpuDifficulty = gs.setup.difficulty[1];
        FighterRecord* w = fighter(winner);
        rec.perfect = w && w->health >= w->healthMax;
        rec.finish = st.finish;
        rec.bestCombo = bestCombo[0];
        rec.ticks = gs.tick;
        sv_.recordResult(rec);
    }
    if (sv_.onEnd) sv_.onEnd(outcome());
    // A quit target overrides the hidden stages and the usual next scene.
    if (quitTarget_) {
        gs.setNext(*quitTarget_);
        return;
    }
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
    // The victory screen appears only for a decided winner 0 or 1, in a fight that was not quit,
    // not a tournament or demo, and not computer against computer. The next scene must also be
    // neither this scene nor the victory screen itself.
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
    // Rounds to nearest, unlike hitMissRatioOf: 7 of 9 gives 78 here against 77 in the stats.
    v->accuracy = st.totalAttacks[wi] > 0
                      ? static_cast<int>(std::round(100.0 * st.hitsLanded[wi] / st.totalAttacks[wi]))
                      : 0;
    v->bestCombo = std::max(bestCombo[wi], comboHits[wi]);
    // Ticks converted to whole seconds, rounded: 1800 ticks at 10 ms each give 18.
    v->seconds = static_cast<int>(std::round(static_cast<double>(gs.tick) * gs.msPerDyntick() / 1000.0));
    FighterRecord* w = fighter(winner);
    v->perfect = w && w->health >= w->healthMax;
    v->finish = st.finish;
    v->winnerName = pilotName(winner);
    // The victory screen reads these stats and then moves on to victoryNext.
    gs.victoryStats = std::move(v);
    gs.victoryNext = next;
    gs.setNext(SceneId::VICTORY);
}

// ---- the hidden stages ----

bool ArenaScene::followSecretStages() {
    // Needs the option enabled, a story fight, and fire and ice state in the game.
    if (!secretStages_ || !storyFight || !gs.fireIce) return false;
    // A win by player 0 after the trigger advances from none to fire or from fire to ice. Ice
    // leads nowhere further.
    if (winner == 0 && fireIceTriggered && stage != FireIceStage::ICE) {
        enterNextStage();
        return true;
    }
    if (stage == FireIceStage::NONE) return false;
    // Any ending inside a stage returns to the newsroom. goToNext runs first, so it still reads
    // the stage fight's stats before leaveStages puts the stashed ones back.
    if (winner == 0) gs.fireIce->fireBeaten = true;
    goToNext(SceneId::NEWSROOM);
    leaveStages();
    return true;
}

void ArenaScene::enterNextStage() {
    FireIceState& fi = *gs.fireIce;
    const BkScene* model = bkSceneOf(*this);
    const FireIceStage next = stage == FireIceStage::NONE ? FireIceStage::FIRE : FireIceStage::ICE;
    // Read before the opponent slot is replaced.
    const int difficulty = opponentDifficulty();
    // Moving on to ice means fire was just won.
    if (stage != FireIceStage::NONE) fi.fireBeaten = true;
    PlayerSlot& opponent = gs.players[1];
    // Only the first stage stashes the interrupted fight. On later stages the stage controller is
    // retired, so the aside still holds the original opponent and its controller.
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
    // The stage opponent builds on the stashed pilot, or on the default pilot for slot 1 when none
    // was stashed.
    const PilotRecord base = fi.aside->opponent ? *fi.aside->opponent : defaultPilot(1);
    AiPersonality personality;
    // Keeps the stashed controller's personality when it is an AI. Otherwise one is resolved from
    // the base pilot id.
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
    // Slot 1 becomes a computer at the kept difficulty and is locked against selection before the
    // arena restarts.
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
    // The stage controller is retired before the original one is moved back in.
    retire(std::move(gs.players[1].ctrl));
    gs.players[1].ctrl = std::move(aside.opponentController);
    gs.setup = aside.setup;
    gs.players[0].spWins = aside.spWins;
    gs.arena = aside.arena;
    gs.fightStats = aside.stats;
    photos_ = aside.photos;
    // Clearing the aside lets a later entry into the stages stash afresh.
    fi.aside.reset();
}

}  // namespace kst
