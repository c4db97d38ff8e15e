#pragma once
// The computer opponent: a controller that looks at the fight every poll and
// sends ActionBits for its fighter like any other controller, listens to its
// fighter's events, and learns which of its moves land.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/controller.h"
#include "core/random.h"
#include "fight/ai/ai_chance.h"
#include "fight/ai/ai_game_view.h"
#include "fight/ai/ai_move_stats.h"
#include "fight/ai/ai_personality.h"
#include "fight/ai/ai_robot.h"
#include "fight/fighter.h"

namespace kst {

// The difficulty setting "CPU:" 0..6.
enum class AiDifficulty : int {
    PUNCHING_BAG = 0,
    ROOKIE = 1,
    VETERAN = 2,
    WORLD_CLASS = 3,
    CHAMPION = 4,
    DEADLY = 5,
    ULTIMATE = 6,
};
inline constexpr int kAiDemoDifficulty = 4;

// Movement phases (`moveType`).
enum class AiMovement : int { NONE = 0, CLOSE = 1, AVOID = 2, JUMP = 3, HIGH_JUMP = 4, BLOCK = 5 };

// Attacks (`attackType`).
enum class AiAttack : int {
    NONE = 0,
    ID = 1,
    TRIP = 2,
    GRAB = 3,
    LIGHT = 4,
    HEAVY = 5,
    JUMP = 6,
    RANGED = 7,
    CHARGE = 8,
    PUSH = 9,
    RANDOM = 10,
};

const char* aiTacticName(AiTactic t);
const char* aiMovementName(AiMovement m);
const char* aiAttackName(AiAttack a);

struct AiTacticState {
    AiTactic tacticType = AiTactic::NONE;
    AiTactic lastTactic = AiTactic::NONE;
    AiMovement moveType = AiMovement::NONE;
    int moveTimer = 0;
    AiAttack attackType = AiAttack::NONE;
    int attackId = 0;
    int attackTimer = 0;
    // The event the attack waits for (LAND or BLOCK) before it may go.
    std::optional<FighterEventType> attackOn;
    // A landed move of this category (0: none) starts chainHitTactic at once.
    int chainHitOn = 0;
    AiTactic chainHitTactic = AiTactic::NONE;
};

class AiController : public Controller {
  public:
    static constexpr int kThrowCount = 3;
    static constexpr int kShotCount = 4;
    static constexpr int kMovementChance = 5;
    static constexpr int kIdleChance = 40;
    static constexpr int kMovementTimer = 30;
    static constexpr int kAttackTimer = 3;
    static constexpr int kAttackTimerAfterJump = 12;
    static constexpr int kRandomAttackChance = 10;
    static constexpr int kInputLag = 3;

    // difficultySetting 0..6 (clamped); rng is the computer's own generator,
    // seeded from the clock in the game and fixed in tests.
    AiController(AiGameView& game, int difficultySetting, const AiPilot& pilot, int pilotId, Random rng);

    // Its fighter's events: the fight points the fighter's controllerHook here.
    void harHook(const FighterEvent& e);

    int difficulty() const { return dice_.d(); }
    int pilotId() const { return pilotId_; }
    const AiPersonality& personality() const { return personality_; }
    const AiPersonality& basePersonality() const { return basePersonality_; }
    void setPersonality(const AiPersonality& p) { personality_ = p; }
    const AiTacticState& tactic() const { return tactic_; }
    const AiMoveStats& moveStats(int moveId) const { return stats_.get(moveId); }
    int selectedMove() const { return selectedMove_; }
    int lastMoveId() const { return lastMoveId_; }
    int blocked() const { return blocked_; }
    int thrown() const { return thrown_; }
    int shot() const { return shot_; }
    int actTimer() const { return actTimer_; }
    // The tactic, movement and attack names and lastMoveId, separated by blanks.
    std::string debugLine() const;

    // Decisions, also used on their own by tests. Each looks at the fighter
    // first and does nothing without one.
    // The best available move of one category; selects it. -1 for none.
    int chooseCategoryMove(int category, bool byDamage);
    // The best available move of any category; selects it. -1 for none.
    int chooseAnyMove(bool byDamage);
    bool tacticViable(AiTactic t);
    // Sets the first viable tactic of the list; returns it (NONE when none is).
    AiTactic tryTactics(std::span<const AiTactic> list);
    void setTactic(AiTactic t);

  protected:
    void pollValues(ControllerEvents& events) override;

  private:
    // The fight as this poll sees it.
    struct View {
        SceneObject* self = nullptr;
        FighterRecord* rec = nullptr;
        SceneObject* enemy = nullptr;
        FighterRecord* enemyRec = nullptr;
        double dx = 0;
        int cls = 0;
    };
    bool look();
    bool idle() const;
    bool free() const;
    bool againstWall() const { return v_.rec->isWallhugging != 0; }
    bool moveAvailable(int id) const;
    bool special(int id) const;
    int moveScore(int id, bool byDamage, bool anyMove);
    void selectMove(int id);
    void typeStep();
    void endTactic();
    bool runTactic();
    bool runMovement();
    bool runAttack();
    // Sends a robot's sequence; the tactics to try after it, none when it fails.
    std::optional<std::vector<AiTactic>> sendRobotSequence(AiRobotRole role);
    void setChain(int category, std::initializer_list<AiTactic> tactics);
    void moveIdle();
    void finisherPoll();
    bool dodgeProjectiles();
    void learnFromLanding(const FighterEvent& e);
    void learnFromHit(bool thrown, bool shotAt);
    bool freeNow();

    void send(ActionBits value);
    void sendKey(int digit, ActionBits buttons = 0);
    void resetActTimer() { actTimer_ = dice_.actTimerReset(); }

    AiGameView& game_;
    Random rng_;
    AiDice dice_;
    AiPilot pilot_;
    int pilotId_ = 0;
    AiPersonality personality_;
    AiPersonality basePersonality_;

    int actTimer_ = 0;
    int inputLagTimer_ = kInputLag;
    int selectedMove_ = -1;
    std::string selectedString_;
    int moveStrPos_ = 0;
    int lastMoveId_ = 0;
    int blocked_ = 0, thrown_ = 0, shot_ = 0;
    AiMoveStatsTable stats_;
    AiTacticState tactic_;
    FighterState finisherState_ = FighterState::NONE;
    bool finisherGo_ = false;

    View v_;
    ControllerEvents* events_ = nullptr;
};

}  // namespace kst
