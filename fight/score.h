#pragma once
// A player's fight score: hits, combos, bonuses and the floating texts that
// carry bonus points to the score.
#include <cstdint>
#include <deque>
#include <string>

namespace kst {

// "1,234,567"
std::string formatScore(int64_t points);

// Multiplier by the opponent level 0..6 (tournaments use their own table).
double scoreMultiplier(int difficulty, bool tournament);

struct ScoreText {
    std::string label;  // "4 consecutive hits", "perfect round", ...
    int64_t points = 0;
    double startX = 160, startY = 100;
    double x = 160, y = 100;
    int age = 0;  // ticks since it was raised
    bool moving = false;
};

class Score {
  public:
    static constexpr int kWaitTicks = 25;     // a text rests this long before it moves
    static constexpr int kTravelTicks = 100;  // then it moves 1 percent of the way per tick
    static constexpr int kSpacingTicks = 50;  // a text waits until the one before is this much older

    int64_t score = 0;
    int rounds = 0;
    int wins = 0;
    int health = 0;
    int difficulty = 4;
    bool tournament = false;
    int consecutiveHits = 0;
    int64_t consecutiveHitScore = 0;
    int comboHits = 0;
    int64_t comboHitScore = 0;
    double stageMultiplier = 1;
    bool done = false;
    bool scrap = false;
    bool destruction = false;
    // Where texts travel to: the score's place on the screen.
    double targetX = 4, targetY = 32;
    std::deque<ScoreText> texts;

    double multiplier() const { return scoreMultiplier(difficulty, tournament) * stageMultiplier; }

    void hit(int points);
    void interrupt(double x);  // this player was hit
    void endCombo(double x);   // the opponent recovered
    void victory(int healthPercent);
    void noteScrap() { scrap = true; }
    void noteDestruction() { destruction = true; }
    void finishRound();  // the done rule, once per round
    void resetRound() { done = scrap = destruction = false; }
    void tick();
    bool hasTexts() const { return !texts.empty(); }

  private:
    void addText(std::string label, int64_t points, double x, double y);
};

}  // namespace kst
