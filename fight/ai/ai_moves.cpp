/*
 * Chooses and types the computer's moves. moveAvailable filters the fighter's move slots by
 * category, fighter state and closeness. moveScore weighs each remaining move by damage or learned
 * value, recent use, learned hit range, difficulty and personality. The choose functions keep the
 * top score, and selectMove records the attempt and loads the move string. typeStep then sends
 * that string one key per poll, from its end back to its start.
 */
#include "fight/ai/ai_controller.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/numbers.h"

namespace kst {

namespace {

using FS = FighterState;

// Strings of a button and at most one plain digit are ordinary attacks.
bool isSpecialString(std::string_view s) {
    // Every other string, such as one with more digits, another button or a digit before the
    // button, counts as special.
    constexpr std::string_view kPlain[] = {"K", "K1", "K2", "K3", "K4", "K6",
                                           "P", "P1", "P2", "P3", "P4", "P6"};
    return std::find(std::begin(kPlain), std::end(kPlain), s) == std::end(kPlain);
}

}  // namespace

bool AiController::moveAvailable(int id) const {
    if (!AiMoveStatsTable::inRange(id)) return false;
    const MoveInfo& info = v_.rec->moves[static_cast<size_t>(id)];
    const FighterMove* m = v_.rec->move(id);
    if (!info.present || !m) return false;
    // Only what the typing covers: a string with other characters would be
    // sent as something else, so such a move is never chosen.
    if (!aiTypeable(info.moveString)) return false;
    const int c = info.category;
    const FS state = v_.rec->state;
    const bool jumping = state == FS::JUMPING;
    // Category 11 is never chosen; 12 only in VICTORY and 13 only in SCRAP.
    if (c == 11) return false;
    if (c == 12 && state != FS::VICTORY) return false;
    if (c == 13 && state != FS::SCRAP) return false;
    // In the air only jumping moves; on the ground those never, and throws and
    // low, middle and high moves only while walking into the enemy.
    if (jumping != (c == 7)) return false;
    if ((c == 2 || c == 4 || c == 5 || c == 6) && !v_.rec->close) return false;
    // A move needs damage unless its category is 8, 12 or 13.
    return m->damage > 0 || c == 8 || c == 12 || c == 13;
}

bool AiController::special(int id) const {
    return isSpecialString(v_.rec->moves[static_cast<size_t>(id)].moveString);
}

int AiController::moveScore(int id, bool byDamage, bool anyMove) {
    const FighterMove& m = *v_.rec->move(id);
    const AiMoveStats& st = stats_.get(id);
    const AiPersonality& p = personality_;
    // Damage mode gives 10 per damage point, so damage 12 starts at 120; otherwise the learned
    // value plus a 0..9 roll.
    int score = byDamage ? 10 * m.damage : st.value + dice_.r(10);
    // In an any-move choice, the last landed or blocked move loses 0..9, which varies the pick.
    if (anyMove && id == lastMoveId_) score -= dice_.r(10);
    if (st.maxHitDist >= 0 && dice_.learns(p.learning)) {
        // A distance inside the learned span earns 2 and one well beyond it costs 3. With a span
        // of 40..70, a distance of 50 gives +2 and 85 gives -3.
        if (st.lastDist > st.minHitDist + 5 && st.lastDist < st.maxHitDist + 5) {
            score += 2;
        } else if (st.lastDist > st.maxHitDist + 10) {
            score -= 3;
        }
    }
    if (dice_.smart()) score += anyMove ? m.damage / 4 : m.damage / 3;
    if (anyMove) {
        const int c = m.category;
        // A move of a kind the personality dislikes loses 0..9.
        bool dislikes = special(id) && !dice_.holds(p.apSpecial);
        if (!dislikes) {
            switch (c) {
                case 9:
                    dislikes = !dice_.holds(p.attNormal) && dice_.smart();
                    break;
                case 4:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apLow);
                    break;
                case 5:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apMiddle);
                    break;
                case 6:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apHigh);
                    break;
                case 2:
                    dislikes = !dice_.holds(p.attHyper) && !dice_.holds(p.apThrow);
                    break;
                case 7:
                    dislikes = !dice_.holds(p.attJump) && !dice_.holds(p.apJump);
                    break;
                case 8:
                    dislikes = !dice_.holds(p.attSniper) && !dice_.holds(p.apSpecial);
                    break;
                default:
                    break;
            }
        }
        if (dislikes) score -= dice_.r(10);
    }
    // Repetition costs half the attempts plus twice the consecutive count; 6 attempts and 2
    // consecutive cost 7.
    score -= st.attempts / 2;
    score -= 2 * st.consecutive;
    return score;
}

int AiController::chooseCategoryMove(int category, bool byDamage) {
    if (!look()) return -1;
    // bestScore 0 is only a start: the first available move wins whatever its score. After that
    // only a strictly higher score replaces it, so ties keep the lower id.
    int best = -1, bestScore = 0;
    for (int id = 0; id < kMoveSlots; ++id) {
        if (v_.rec->moves[static_cast<size_t>(id)].category != category || !moveAvailable(id)) continue;
        const int score = moveScore(id, byDamage, false);
        if (best < 0 || score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    // Each choice halves every consecutive count, so a move's recent-use penalty fades; selectMove
    // then adds one for the chosen move.
    stats_.halveConsecutive();
    if (best >= 0) selectMove(best);
    return best;
}

int AiController::chooseAnyMove(bool byDamage) {
    if (!look()) return -1;
    int best = -1, bestScore = 0;
    std::optional<bool> near;
    for (int id = 0; id < kMoveSlots; ++id) {
        if (!moveAvailable(id)) continue;
        const int c = v_.rec->moves[static_cast<size_t>(id)].category;
        if (c == 9 || c == 4 || c == 5 || c == 6) {
            // The closeness roll is made at most once per choice, at the first ground-strike move,
            // and holds for all of them; class 3 never passes.
            if (!near) near = v_.cls <= 1 || (v_.cls == 2 && dice_.easy());
            if (!*near) continue;
        }
        if (special(id) && dice_.dumb()) continue;
        const int score = moveScore(id, byDamage, true);
        if (best < 0 || score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    stats_.halveConsecutive();
    if (best >= 0) selectMove(best);
    return best;
}

void AiController::selectMove(int id) {
    AiMoveStats* st = stats_.find(id);
    if (!st) return;
    ++st->attempts;
    ++st->consecutive;
    // lastDist is the truncated absolute distance; learnFromLanding compares it with the hit range
    // if the move lands.
    st->lastDist = static_cast<int>(num::trunc(std::abs(v_.dx)));
    selectedMove_ = id;
    selectedString_ = v_.rec->moves[static_cast<size_t>(id)].moveString;
    // Typing starts at the last character and walks toward the first.
    moveStrPos_ = static_cast<int>(selectedString_.size()) - 1;
    blocked_ = 0;
}

// One value of the selected move per poll, from the oldest direction to the
// newest, which goes out together with the buttons before it.
void AiController::typeStep() {
    // A missing move or an out-of-range position ends typing.
    if (selectedMove_ < 0 || moveStrPos_ < 0 || moveStrPos_ >= static_cast<int>(selectedString_.size())) {
        selectedMove_ = -1;
        return;
    }
    // The position steps one character toward the front every kInputLag + 1 polls; the polls in
    // between repeat the current key.
    if (inputLagTimer_ > 0) {
        --inputLagTimer_;
    } else {
        moveStrPos_ = std::max(0, moveStrPos_ - 1);
        inputLagTimer_ = kInputLag;
    }
    auto buttonOf = [](char c) -> ActionBits {
        return c == 'K' ? action::KICK : c == 'P' ? action::PUNCH : 0;
    };
    const char c = selectedString_[static_cast<size_t>(moveStrPos_)];
    AiKey key;
    // A digit is a direction and K or P a button; any other character adds nothing.
    if (c >= '1' && c <= '9') {
        key.digit = c - '0';
    } else {
        key.buttons = buttonOf(c);
    }
    // Up to two buttons right before the current character are pressed with it. In "PK6", with the
    // position on the 6, the 6 goes out with kick and punch.
    for (int joined = 0; joined < 2 && moveStrPos_ > 0; ++joined) {
        const ActionBits b = buttonOf(selectedString_[static_cast<size_t>(moveStrPos_ - 1)]);
        if (!b) break;
        key.buttons |= b;
        --moveStrPos_;
    }
    sendKey(key.digit, key.buttons);
    // Reaching the first character ends typing once this key is sent.
    if (moveStrPos_ == 0) selectedMove_ = -1;
}

}  // namespace kst
