/*
 * Keeps a player's fight score: each hit adds its points at once, weighted by the multiplier of
 * difficulty, tournament and stage, while streak, combo, victory and round bonuses become floating
 * texts. A text rests, then glides to the score's place on the screen, and tick() adds its points
 * only when it gets there, so pending bonus points reach score only as tick keeps running.
 * finishRound pays its bonus once, until resetRound clears the done flag.
 */
#include "fight/score.h"

#include <algorithm>
#include <cstdlib>

#include "core/numbers.h"

namespace kst {

std::string formatScore(int64_t points) {
    // Digits come from the magnitude, and a comma follows digit i when the number of digits after
    // it is a multiple of three: 1234567 gives 1,234,567.
    std::string digits = std::to_string(points < 0 ? -points : points);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out.push_back(',');
    }
    return points < 0 ? "-" + out : out;
}

double scoreMultiplier(int difficulty, bool tournament) {
    constexpr double kNormal[] = {0.2, 0.4, 0.6, 0.8, 1, 1.5, 2};
    constexpr double kTournament[] = {0, 0, 0.5, 0, 1, 1.5, 2};
    // Out-of-range levels take the nearest end, so difficulty 9 reads entry 6, a multiplier of 2.
    int d = std::clamp(difficulty, 0, 6);
    return tournament ? kTournament[d] : kNormal[d];
}

void Score::hit(int points) {
    int64_t p = num::trunc(points * multiplier());
    score += p;
    ++consecutiveHits;
    consecutiveHitScore += p;
    ++comboHits;
    comboHitScore += p;
}

void Score::interrupt(double x) {
    if (consecutiveHits > 3) {
        addText(std::to_string(consecutiveHits) + " consecutive hits", consecutiveHitScore, x, 130);
    }
    consecutiveHits = 0;
    consecutiveHitScore = 0;
}

void Score::endCombo(double x) {
    // A combo of at least two hits pays four times the points its hits already earned: two hits of
    // 500 raise a 4000 text.
    if (comboHits > 1) addText(std::to_string(comboHits) + " hit combo", 4 * comboHitScore, x, 130);
    comboHits = 0;
    comboHitScore = 0;
}

void Score::victory(int healthPercent) {
    double m = multiplier();
    if (healthPercent == 100) addText("perfect round", num::trunc(200000 * m), 160, 100);
    addText("vitality", num::trunc(200000 * m * healthPercent / 100), 160, 100);
    ++wins;
}

void Score::finishRound() {
    if (done) return;
    done = true;
    double m = multiplier();
    if (destruction) {
        addText("destruction bonus", num::trunc(200000 * m), 160, 100);
    } else if (scrap) {
        addText("scrap bonus", num::trunc(100000 * m), 160, 100);
    }
}

void Score::addText(std::string label, int64_t points, double x, double y) {
    ScoreText t;
    t.label = std::move(label);
    t.points = points;
    // Kept on the screen.
    t.startX = t.x = std::clamp(x, 0.0, 320.0);
    t.startY = t.y = std::clamp(y, 0.0, 200.0);
    texts.push_back(std::move(t));
}

void Score::tick() {
    int previousAge = -1;
    for (auto& t : texts) {
        // Each text starts its life only once the one before it is 50 ticks older.
        if (previousAge >= 0 && previousAge - t.age < kSpacingTicks && t.age == 0) {
            previousAge = t.age;
            continue;
        }
        ++t.age;
        if (t.age > kWaitTicks) {
            t.moving = true;
            // f runs from 0 to 1 over ages 26 to 125, so at age 75 a text is halfway along and
            // after that it stays on the target.
            double f = std::min(1.0, static_cast<double>(t.age - kWaitTicks) / kTravelTicks);
            t.x = t.startX + (targetX - t.startX) * f;
            t.y = t.startY + (targetY - t.startY) * f;
        }
        previousAge = t.age;
    }
    while (!texts.empty() && texts.front().age >= kWaitTicks + kTravelTicks) {
        score += texts.front().points;
        texts.pop_front();
    }
}

}  // namespace kst
