/*
 * Runs the rounds of an arena fight. roundStartTick announces the round and later moves to state
 * 1. fightCallTick calls "fight" once that announcement finishes. defeat ends a round, scores it
 * and decides whether the match is over. roundOverTick then handles the salute, the result
 * announcement, finishers and the end photo before resetRound or arenaEnd. winState carries the
 * result display: 1 shows the loss animation, 2 the win animation, and 3 means the result is done.
 */
#include "fight/arena_scene.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/game_state.h"
#include "fight/object_world.h"
#include "fight/pilot.h"
#include "formats/bk_scene.h"

namespace kst {

namespace {

bool atRest(const SceneObject& o) {
    // On the ground with no horizontal speed.
    return !o.isAirborne() && o.velX == 0;
}

}  // namespace

void ArenaScene::placeRoundMarkers(int player) {
    auto& ids = playerRounds[static_cast<size_t>(player)];
    // Cleared first, so a failed make leaves only the markers that were made.
    ids.clear();
    if (!sceneAnimation(27) || !sv_.factory) return;
    const auto& pilot = gs.players[static_cast<size_t>(player)].pilot;
    if (pilot && pilot->hasPhoto) return;
    // One marker per round needed to win: 3 rounds give 2, and 5 give 3. Player 0's run from x 113
    // rightward by 10, player 1's from 207 leftward.
    const int count = (rounds + 1) / 2;
    for (int r = 0; r < count; ++r) {
        double x = player == 0 ? 110 + 10 * r + 3 : 210 - 10 * r - 3;
        auto obj = sv_.factory->make(*this, 27, x, 9);
        if (!obj) return;
        obj->setSpriteOverride(true);
        // Markers start on sprite 1; fillRoundMarker switches a won one to sprite 0.
        obj->selectSprite(1);
        obj->setHalt(true);
        obj->hudLayer = true;
        obj->setRepeat(true);
        obj->kind = ObjectKind::ROUND_MARKER;
        ids.push_back(obj->id);
        gs.addObject(std::move(obj), 2, false, false);
    }
}

void ArenaScene::fillRoundMarker(int player) {
    const auto& ids = playerRounds[static_cast<size_t>(player)];
    int won = scores_[static_cast<size_t>(player)].rounds;
    // defeat calls this before incrementing rounds, so the first round won fills marker 0.
    if (won < 0 || won >= static_cast<int>(ids.size())) return;
    if (auto* o = dynamic_cast<SceneObject*>(gs.findObject(ids[static_cast<size_t>(won)])))
        o->selectSprite(0);
}

void ArenaScene::roundStartTick() {
    // The announcement starts exactly at the ready tick. Fighting starts kFightDelay ticks later.
    if (stateTicks == arena::kReadyTick) startRoundAnnouncement();
    if (stateTicks >= arena::kReadyTick + arena::kFightDelay) arenaSetState(1);
}

void ArenaScene::fightCallTick() {
    if (announcementId_ != 0) {
        GameObject* a = gs.findObject(announcementId_);
        // Once the round announcement is gone or finished, the fight call follows 10 ticks later.
        if (!a || a->isFinished()) {
            announcementId_ = 0;
            fightCallTick_ = ticksPlayed_ + 10;
        }
    }
    // Fires once per round. -1 means no call is scheduled.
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
    obj->kind = ObjectKind::ANNOUNCEMENT;
    obj->hudLayer = true;
    obj->soundTranslationTable = sv_.announcerVoice ? &silentTable_ : &soundTable_;
    if (sprite >= 0) {
        obj->setSpriteOverride(true);
        obj->selectSprite(sprite);
    }
    // Taken before ownership moves into the game state, and returned only if the add succeeded.
    SceneObject* raw = obj.get();
    if (!gs.addObject(std::move(obj), drawLayer, false, false)) return nullptr;
    return raw;
}

void ArenaScene::startRoundAnnouncement() {
    // round is zero-based: with 3 rounds, round 2 is "final" and round 0 announces "round1".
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
        // The number sprite follows the round index. Its id is tracked if the banner failed.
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
        // Without both fighters the state only waits out the end delay.
        if (stateTicks >= arena::kCaptureTick + arena::kEndDelay) arenaEnd();
        return;
    }
    // a. The winner salutes a loser that lies still.
    for (int l = 0; l < 2; ++l) {
        int w = 1 - l;
        if (r[l]->state == FighterState::DEFEAT && atRest(*o[l]) && !o[w]->isAirborne() &&
            (r[w]->state == FighterState::DONE || r[w]->state == FighterState::VICTORY) &&
            r[w]->animationId() != har_move::VICTORY_POSE && !r[w]->isExecuting()) {
            // Turns the winner to face the loser before the pose.
            o[w]->direction = o[l]->posX >= o[w]->posX ? 1 : -1;
            harSetAnimation(*o[w], har_move::VICTORY_POSE, false, r[w]->stats.stride);
        }
    }
    // b. Finishers, floating texts and walks still running.
    finishing = false;
    for (int i = 0; i < 2; ++i) {
        // finishing is recomputed every tick from running finishers, walks and floating texts.
        if (o[i]->frameIsSet(AnimTag::BE) || r[i]->walkDestination >= 0) finishing = true;
        if (scores_[static_cast<size_t>(i)].hasTexts()) finishing = true;
    }
    // c. The win or loss announcement once the loser is at rest.
    if ((winState == 1 || winState == 2) && !resultShown_) {
        int loser = 1 - winner;
        // A winner of -1 gives loser 2, which is out of range and skipped.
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
    // While finishers run after the result, the state tick is held at kFinisherHoldTick. This
    // lasts at most kRoundOverLimit ticks of round over.
    if (winState == 3 && finishing && bounded && stateTicks > arena::kFinisherHoldTick) {
        stateTicks = arena::kFinisherHoldTick;
    }
    // d. The end shot, then the next round or the end.
    if (stateTicks == arena::kCaptureTick) {
        // The photo shows player 0 if it is in a victory, done, scrap or destruction state, and
        // player 1 otherwise.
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
    // winState 1 picks animation 8, any other value animation 9.
    bool lossShown = winState == 1;
    resultShown_ = true;
    // Human against computer with a text service: the result is told from the human's side.
    if (sv_.text && (humanVsComputer(0) || humanVsComputer(1))) {
        int human = humanVsComputer(0) ? 0 : 1;
        gs.announce(w == human ? "youwin" : "youlose");
    } else if (FighterRecord* wr = fighter(w)) {
        std::string name = robotName(wr->id);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // An empty robot name announces nothing.
        if (!name.empty()) gs.announce("win-" + name);
    } else {
        gs.announce(w == 0 ? "youwin" : "youlose");
    }
    // The result stands with the fighters, the round calls in front of them.
    if (SceneObject* a = spawnAnnouncement(lossShown ? 8 : 9, -1, 1)) {
        winAnnouncementId_ = a->id;
    } else {
        // Without the animation the result counts as done at once.
        winState = 3;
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
        // Single player shows the win animation when player 1 loses and the loss animation
        // otherwise. Demos show the loss animation unless under mod test. Other modes always show
        // the win.
        winState = gs.modTest ? 2 : 1;
    } else if (gs.isSingleplayer()) {
        winState = loser == 1 ? 2 : 1;
    } else {
        winState = 2;
    }
    fillRoundMarker(w);
    ++scores_[wi].rounds;
    // Only a human winner against a computer gains the victory score.
    if (wr && humanVsComputer(w)) scores_[wi].victory(wr->healthPercent());

    if (!wr) return;
    // Majority of rounds: 3 rounds need 2 wins.
    if (scores_[wi].rounds >= (rounds + 1) / 2) {
        over = true;
        // The one-player ladder remembers whom each player has beaten.
        if (gs.isSingleplayer() && lr && lr->pilotId >= 0 && lr->pilotId < 30) {
            // Sets bit pilotId+1: pilot 3 gives 16. The range check keeps the shift at most 2 <<
            // 29.
            gs.players[wi].spWins |= 2 << lr->pilotId;
        }
        // Against pilot id 10 with id 10 in single player, the winner is set done and the loser
        // gets defeat animation 47.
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
    // Leftover debris, projectiles, hazards and announcements are cleared before the fighters are
    // placed again.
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
    // Announcement and result state start fresh, so the next round's ticks behave like the first.
    announcementId_ = 0;
    fightCallTick_ = -1;
    fightCalled_ = false;
    winAnnouncementId_ = 0;
    resultShown_ = false;
    winState = 0;
    finishing = false;
    roundOverTicks_ = 0;
    updateBars();
    // Bars and HUD jump to the reset values instead of animating toward them.
    hud_.snap();
}

}  // namespace kst
