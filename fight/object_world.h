#pragma once
// What a scene object needs of the game around it. GameState provides it in the
// game; tests provide a small world of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/match_settings.h"
#include "core/sound_params.h"
#include "core/vga.h"
#include "fight/fight_context.h"

namespace kst {

class Random;
class Scene;
class SceneObject;

class ObjectWorld {
  public:
    virtual ~ObjectWorld() = default;
    // Ids count up from 1 per game, so a replayed fight numbers its objects alike.
    virtual uint32_t allocateObjectId() = 0;
    // None for 0 or an id that is gone.
    virtual SceneObject* findObject(uint32_t id) = 0;
    // Adds an object on a draw layer (0 behind the fighters, 1 with them, 2 in
    // front); false when a singleton of the same animation already plays.
    virtual bool addObject(std::shared_ptr<SceneObject> obj, int layer, bool singleton = false) = 0;
    // Every live object, in list order (a copy: safe against removal).
    virtual std::vector<SceneObject*> objects() = 0;
    // The fight's generator: everything that decides the fight draws from it.
    virtual Random& rand() = 0;
    // The cosmetic generator: debris, dust, presentation.
    virtual Random& visualRand() = 0;
    // Dynamic ticks since the scene opened.
    virtual uint32_t gameTick() const = 0;
    virtual bool inHitPause() const = 0;
    virtual void hitPause() = 0;
    // A shake of this many ticks (0 leaves that axis alone).
    virtual void shakeScreen(int horizontalTicks, int verticalTicks) = 0;
    virtual void playSound(int id, const SoundParams& params) = 0;
    // Music by the smo index 1..7; 0 or stop: silence.
    virtual void playMusicIndex(int index) = 0;
    virtual void stopMusic() = 0;
    // The arena's middle is 160; arena objects clamp fighters to the walls.
    virtual bool isArena() const { return true; }
    // False while a tick runs again from its record: what the tick tells the
    // world outside (music, the computer players' events) is left out.
    virtual bool presenting() const { return true; }
    // The scene the objects play in: scene animations spawn and end through it.
    virtual Scene* scene() { return nullptr; }

    // How deep fighter animation changes nest within one tick (they may start
    // each other), and whether running too deep was logged.
    int animationDepth = 0;
    bool animationDepthLogged = false;

    // ---- the fight's rules, as the arena running them attaches them ----
    // A world no arena runs in answers as outside a fight: the default rules,
    // no round to wait for, nobody hearing effects.
    void attachFight(FightContext* rules) { rules_ = rules; }
    FightContext* attachedFight() const { return rules_; }
    bool inFight() const { return rules_ != nullptr; }
    const MatchSettings& match() const { return rules_ ? rules_->match() : defaultRules_; }
    bool tournament() const { return rules_ && rules_->tournament(); }
    int arenaIndex() const { return rules_ ? rules_->arenaIndex() : -1; }
    bool roundBegun() const { return !rules_ || rules_->roundBegun(); }
    bool roundOver() const { return rules_ && rules_->roundOver(); }
    bool god(int player) const { return rules_ && rules_->god(player); }
    bool ezDestruct(int player) const { return rules_ && rules_->ezDestruct(player); }
    bool training() const { return rules_ && rules_->training(); }
    bool wonByFinish2(int player) const { return rules_ && rules_->wonByFinish2(player); }
    void fireIceTag(SceneObject& fighter, bool first, bool second) {
        if (rules_) rules_->fireIceTag(fighter, first, second);
    }
    SceneObject* spawnSceneAnimation(int animId, double x, double y, int drawLayer, bool singleton) {
        return rules_ ? rules_->spawnSceneAnimation(animId, x, y, drawLayer, singleton) : nullptr;
    }
    const BkInfo* sceneAnimation(int animId) const {
        return rules_ ? rules_->sceneAnimation(animId) : nullptr;
    }
    void emitFx(const FxEvent& e) const {
        if (rules_) rules_->fx().emit(e);
    }
    int sceneId() const { return rules_ ? rules_->sceneId() : -1; }
    int speed() const { return rules_ ? rules_->speed() : 10; }
    void slowdown(int ticks, int newSpeed) {
        if (rules_) rules_->slowdown(ticks, newSpeed);
    }
    void captureKnockout(int winner) {
        if (rules_) rules_->captureKnockout(winner);
    }

  private:
    FightContext* rules_ = nullptr;
    MatchSettings defaultRules_;
};

}  // namespace kst
