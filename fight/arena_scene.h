#pragma once
// The fight scene: one per arena id. Loads the arena, builds both fighters,
// runs the rounds with their announcements, lets the winner finish the loser
// off, keeps score, rolls hazards and, at the end, hands the result on.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scene.h"
#include "fight/ai/ai_personality.h"
#include "fight/bk_object_factory.h"
#include "fight/fight_hud.h"
#include "fight/fight_pause.h"
#include "fight/fight_photo.h"
#include "fight/fight_recorder.h"
#include "fight/fight_result.h"
#include "fight/fighter.h"
#include "fight/score.h"
#include "fight/secret_stage.h"

namespace kst {

class AiController;
class ArenaScene;
class AnimationScriptCache;
class BkObjectFactory;
class FxBus;
class GameFiles;
class ObjectWorld;
class TextContext;
class SceneRegistry;
class DrawTarget;
struct PilotRecord;

// What a finished fight reports to whoever started it.
// What every fight scene shares: the game's files and object services, and
// the hooks of the screens and modes around the fight.
struct FightServices {
    GameFiles* files = nullptr;
    AnimationScriptCache* scripts = nullptr;
    BkObjectFactory* factory = nullptr;
    ObjectWorld* world = nullptr;
    FxBus* fx = nullptr;
    // The bitmap fonts and string table for the HUD's names and scores; none draws bars only.
    TextContext* text = nullptr;
    // The announcer's voice clips are on: the scene's own announcer sounds stay silent.
    bool announcerVoice = false;
    // Whether the bars animate (not at warp speed).
    bool animateBars = true;
    // Called once when the fight ends (before the next scene is requested).
    std::function<void(const FightOutcome&)> onEnd;
    // The local player's result for the records (not for demos, replays or mod tests).
    std::function<void(const FightResultRecord&)> recordResult;
    // Takes the frame's picture in a window, with the interface hidden; none
    // where nothing is drawn.
    std::function<std::shared_ptr<Surface>(const PhotoWindow&)> capturePhoto;
    // The setting that shows the victory screen after a fight.
    bool victoryScreens = true;
    // A new computer controller for a player (the hidden stages' opponents):
    // the pilot's personality, its id and the difficulty setting 0..6.
    std::function<std::unique_ptr<Controller>(int player, const AiPilot& pilot, int pilotId, int difficulty)>
        makeComputer;
    // The arena whose fight runs now; none between fights. Set by the arena itself.
    ArenaScene* arena = nullptr;
    // Starts a recording of the fight; none when replays are not kept.
    std::function<std::unique_ptr<FightRecorder>()> makeRecorder;
    // The computer against itself is recorded too (the headless runner's `rec`).
    bool recordDemos = false;
    // A tournament fight's ranks, repair cost and winnings go into the
    // statistics; false when the pilot could not be saved.
    std::function<bool(FightStats&)> settleTournament;
    // The pause menu for a fight, made the first time it opens; none leaves
    // fights without one.
    std::function<std::unique_ptr<FightPause>(ArenaScene&)> makePause;
};

namespace arena {
inline constexpr int kStartX0 = 110;
inline constexpr int kStartX1 = 210;
inline constexpr int kReadyTick = 30;
inline constexpr int kFightDelay = 60;
inline constexpr int kCaptureTick = 80;
inline constexpr int kEndDelay = 30;
inline constexpr int kFinisherHoldTick = 50;
// The round-over phase waits this long for finishers, texts and announcements
// that never come to an end before it goes on regardless.
inline constexpr int kRoundOverLimit = 3000;
inline constexpr int kSoundFadeMs = 250;
}  // namespace arena

class ArenaScene : public Scene, public FightContext, public SceneSoundTable, public SceneVariantChoice {
    friend struct MatchStateAccess;

  public:
    ArenaScene(GameState& gs, SceneId id, FightServices& services);
    ~ArenaScene() override;

    void init() override;
    StartupChoice startup(int animId) override;
    void free() override;
    void staticTick(bool paused) override;
    void dynamicTick(bool paused) override;
    void inputPoll() override;
    void renderOverlay() override;
    bool pointer(int x, int y, int kind) override;
    // The window lost focus: the pause menu opens, except in network play, in
    // demos and replays, once the fight is decided, or while it is open.
    void focusLost() override;

    // The fight scene's state (0 round start, 1 fighting, 2 round over).
    int arenaGetState() const { return state; }
    void arenaSetState(int s);
    // The winner once the fight is decided, else -1.
    int arenaIsOver() const { return over ? winner : -1; }
    // Every fighter event of both fighters.
    void harHook(const FighterEvent& e);
    // Quitting from the pause menu: the second player wins.
    void quit();
    // Quitting, and going to `next` whatever the fight would have chosen.
    void quitTo(SceneId next);
    // Opens the pause menu (none without a maker); false when it cannot open.
    bool openPause();
    // The pause menu once made; none before.
    FightPause* pauseMenu() const { return pause_.get(); }

    // FightContext
    const MatchSettings& match() const override;
    bool tournament() const override { return tournamentFight; }
    int arenaIndex() const override;
    bool roundBegun() const override { return state != 0; }
    bool roundOver() const override { return state == 2; }
    bool god(int player) const override;
    bool ezDestruct(int player) const override;
    bool training() const override { return false; }
    bool wonByFinish2(int player) const override;
    void fireIceTag(SceneObject& fighter, bool first, bool second) override;
    SceneObject* spawnSceneAnimation(int animId, double x, double y, int drawLayer, bool singleton) override;
    const BkInfo* sceneAnimation(int animId) const override;
    const FxBus& fx() const override;
    int sceneId() const override;
    int speed() const override;
    void slowdown(int ticks, int speed) override;
    void captureKnockout(int winner) override;

    // SceneSoundTable
    const std::array<uint8_t, kSoundTableSize>* soundTable() const override { return &soundTable_; }
    // SceneVariantChoice: the hidden stages dress the scenery in their variants.
    int animationVariant() const override { return static_cast<int>(stage); }

    SceneObject* fighterObject(int player) const;
    // Dynamic ticks the fight has run; inputs are taken down by it.
    int64_t ticksPlayed() const { return ticksPlayed_; }
    FighterRecord* fighter(int player) const;
    // How the fight stands: the winner once decided, the rounds played and won.
    FightOutcome outcome() const;
    const Score& score(int player) const { return scores_[static_cast<size_t>(player)]; }
    const FightHud& hud() const { return hud_; }
    // Each player's two photo slots (knock-out shot, end shot); empty when not taken.
    const std::array<std::array<std::optional<FightPhoto>, 2>, 2>& photos() const { return photos_; }
    bool isComputer(int player) const;

    // Fight scene fields.
    int state = 0;
    int stateTicks = 0;
    int round = 0;
    int rounds = 1;
    bool over = false;
    int winner = -1;
    bool finishing = false;
    int winState = 0;
    std::array<std::vector<uint32_t>, 2> playerRounds;
    std::array<int, 2> comboHits{};
    std::array<int, 2> bestCombo{};
    bool ended = false;
    bool quitting = false;
    std::array<double, 2> startHealth{};
    bool tournamentFight = false;
    bool storyFight = false;
    bool fireIceTriggered = false;
    bool floorBroken = false;
    // The hidden stage this fight is fought in, and what it allows.
    FireIceStage stage = FireIceStage::NONE;
    StageFlags stageState;

  private:
    void setupSoundTable();
    void applyPilotPalette(int player, const PilotRecord& pilot);
    // Palette n of the arena file over entries 96..end-1 (the scenery), with
    // its remap set when asked.
    void applyArenaPalette(int n, int end = 160, bool withRemaps = false);
    // An announcement (group 32, interface layer) showing `sprite` when it is 0 or more.
    SceneObject* spawnAnnouncement(int animId, int sprite, int drawLayer = 2);
    void announceResult();
    PhotoWindow photoWindowFor(int player) const;
    void takePhoto(int player, int slot);
    std::string pilotName(int player) const;
    void renderHudText(DrawTarget& draw);
    void createFighters();
    void placeRoundMarkers(int player);
    void fillRoundMarker(int player);
    void startRoundAnnouncement();
    void roundStartTick();
    void fightCallTick();
    void roundOverTick();
    void defeat(int loser);
    void resetRound();
    void rollHazards();
    void arenaEnd();
    void updateBars();
    bool humanVsComputer(int human) const;
    std::string robotName(int robotId) const;
    void goToNext(SceneId next);
    // The computer controller of a player, none for people.
    AiController* computer(int player) const;
    // Player 1's difficulty setting as a computer, 0 for a person.
    int opponentDifficulty() const;
    void applyOpeningPalette();
    void placeStageScenery();
    // After the fight: the next hidden stage starts, or the fight put aside
    // comes back. True when the stages decided where the game goes.
    bool followSecretStages();
    void enterNextStage();
    void leaveStages();
    // A controller taken from a player while this scene still runs: its fighter
    // may still call it until the scene ends.
    void retire(std::unique_ptr<Controller> ctrl);
    void detachFight();
    // The menu poll of a live tick: the open pause menu's actions, else escape opens it.
    void pollMenu();

    FightServices& sv_;
    std::array<uint8_t, kSoundTableSize> soundTable_{};
    std::array<uint8_t, kSoundTableSize> silentTable_{};
    std::array<Score, 2> scores_;
    FightHud hud_;
    // The round announcement and when "fight" follows it.
    uint32_t announcementId_ = 0;
    int64_t fightCallTick_ = -1;
    bool fightCalled_ = false;
    uint32_t winAnnouncementId_ = 0;
    bool resultShown_ = false;
    std::array<std::array<std::optional<FightPhoto>, 2>, 2> photos_;
    int roundOverTicks_ = 0;
    int64_t ticksPlayed_ = 0;
    bool secretStages_ = false;
    std::unique_ptr<FightRecorder> recorder_;
    // The effects bus of a tick run again from its record: nobody listens.
    FxBus silentFx_;
    std::vector<std::unique_ptr<Controller>> retired_;
    std::unique_ptr<FightPause> pause_;
    // The running tick is paused: the players are not polled.
    bool tickPaused_ = false;
    std::optional<SceneId> quitTarget_;
};

// Registers the fight scene for every arena id.
void registerArenaScenes(SceneRegistry& registry, FightServices& services);

}  // namespace kst
