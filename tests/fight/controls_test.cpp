/*
 * Tests the fight input layer: turning screen action bits into numpad-style digits, how a
 * controller repeats held directions and edge-triggers buttons, how held keys combine into one
 * value, how the input history is matched against move strings, position constraints on moves, and
 * how the move list is built and typed back as input. The feed helper pushes one value per tick
 * through recordInput, matchHistory and searchMove. Between calls, the InputHistory carries both
 * the recorded inputs and the punch and kick windows, so a test can feed a run in several pieces.
 */
#include <gtest/gtest.h>

#include "fight/action_digits.h"
#include "fight/keyboard_controller.h"
#include "fight/move_list.h"
#include "fight/move_search.h"

using namespace kst;

namespace {

// Controller whose poll reports whatever value the test last stored in next, so each poll turns
// one chosen value into events through cmd.
class TestController : public Controller {
  public:
    TestController() : Controller(ControllerType::KEYBOARD) {}
    ActionBits next = action::NEUTRAL;

  protected:
    void pollValues(ControllerEvents& events) override { cmd(next, events); }
};

class AllAvailable : public MoveAvailability {
  public:
    // Every move id counts as available, so a search depends only on the move strings and the
    // history.
    bool available(int) const override { return true; }
};

// Builds a move table from (id, move string, category) triples and marks each given entry present;
// ids not listed stay default entries.
MoveTable table(std::initializer_list<std::tuple<int, const char*, int>> moves) {
    MoveTable t;
    for (auto [id, s, cat] : moves) {
        t[id].present = true;
        t[id].moveString = s;
        t[id].category = cat;
    }
    return t;
}

// Feeds screen values one per tick and returns the move found on the last.
int feed(InputHistory& h, const MoveTable& moves,
         std::initializer_list<std::pair<uint32_t, ActionBits>> values, int direction,
         bool defensiveThrows = false) {
    int found = -1;
    AllAvailable avail;
    for (auto [tick, v] : values) {
        uint32_t c = recordInput(h, v, tick, direction);
        // A pressed button opens a three-tick window for that button; with both pressed only the
        // kick window opens, which the punch-and-kick case relies on.
        if (v & action::KICK)
            h.kickValid = 3;
        else if (v & action::PUNCH)
            h.punchValid = 3;
        MatchHistory mh = matchHistory(h, c, direction);
        // Reset on every tick, so only the last tick's search result is returned.
        found = -1;
        // Punch moves are tried first; kick moves are tried only when no punch move matched.
        if (h.punchValid > 0) found = searchMove('P', mh, moves, avail, defensiveThrows, &h);
        if (found < 0 && h.kickValid > 0) found = searchMove('K', mh, moves, avail, defensiveThrows, &h);
        // A match closes both windows, so the same press cannot fire a second move on later ticks.
        if (found >= 0) h.punchValid = h.kickValid = 0;
        // Windows count down after the search, so a press on tick t can still match on ticks t,
        // t+1 and t+2.
        if (h.punchValid > 0) --h.punchValid;
        if (h.kickValid > 0) --h.kickValid;
    }
    return found;
}

}  // namespace

// Neutral and button-only values give 5, 8 is up, 16 down, 32 left and 64 right; up plus down
// gives kNoDigit. The value 128 reads as 5 alone but gives kNoDigit beside a direction.
TEST(Controls, ActionDigits) {
    struct Case {
        ActionBits v;
        int digit;
    } cases[] = {{0, 5},
                 {1, 5},
                 {8, 8},
                 {16, 2},
                 {32, 4},
                 {64, 6},
                 {72, 9},
                 {40, 7},
                 {80, 3},
                 {48, 1},
                 {8 | 4, 8},
                 {128 | 8, kNoDigit},
                 {8 | 16, kNoDigit},
                 {128, 5}};
    for (auto c : cases) EXPECT_EQ(actionDigit(c.v), c.digit) << int(c.v);
    // Facing -1 mirrors only the horizontal part: 4 becomes 6, 1 becomes 3, and 8 is unchanged.
    EXPECT_EQ(facingDigit(4, -1), 6);
    EXPECT_EQ(facingDigit(1, -1), 3);
    EXPECT_EQ(facingDigit(8, -1), 8);
    EXPECT_EQ(digitAction(6, -1), action::LEFT);
    EXPECT_EQ(digitAction(5, 1), action::NEUTRAL);
}

TEST(Controls, RepeatRuleAndEdgeTriggeredButtons) {
    TestController c;
    ControllerEvents ev;
    c.next = action::RIGHT;
    c.setRepeat(true);
    // With repeat on, each poll emits one event carrying the held direction.
    for (int i = 0; i < 40; ++i) c.poll(ev);
    ASSERT_EQ(ev.size(), 40u);
    for (auto& e : ev) EXPECT_EQ(e.action, action::RIGHT);

    // Menus repeat held directions only every 30 static ticks.
    TestController m;
    ev.clear();
    m.next = action::RIGHT;
    m.poll(ev);
    // The first poll reports RIGHT, the next 29 ticks report NEUTRAL, and the 30th tick repeats
    // RIGHT, giving 31 events.
    for (int t = 0; t < 29; ++t) {
        m.tick();
        m.poll(ev);
    }
    m.tick();
    m.poll(ev);
    ASSERT_EQ(ev.size(), 31u);
    EXPECT_EQ(ev[0].action, action::RIGHT);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(ev[i].action, action::NEUTRAL) << i;
    EXPECT_EQ(ev[30].action, action::RIGHT);

    TestController p;
    ev.clear();
    p.setRepeat(true);
    p.next = action::PUNCH | action::LEFT;
    p.poll(ev);
    // Buttons stay edge-triggered even with repeat on: the second poll of the same held punch
    // keeps only the direction.
    p.poll(ev);
    EXPECT_EQ(ev[0].action, action::PUNCH | action::LEFT);
    EXPECT_EQ(ev[1].action, action::LEFT);
    p.next = action::PUNCH;
    p.poll(ev);
    EXPECT_EQ(ev[2].action, action::NEUTRAL);  // still held: no new press
}

// Expected results: opposite arrows resolve to right or up, Home with PageDown gives up-left, and
// a single numpad key can give a diagonal.
TEST(Controls, KeyboardCombination) {
    struct Case {
        std::vector<const char*> held;
        ActionBits value;
    } cases[] = {
        {{}, action::NEUTRAL},
        {{"ArrowLeft", "ArrowRight"}, action::RIGHT},
        {{"ArrowUp", "ArrowDown"}, action::UP},
        {{"ArrowLeft", "ArrowUp"}, action::UP | action::LEFT},
        {{"Home", "PageDown"}, action::UP | action::LEFT},
        {{"Numpad3"}, action::DOWN | action::RIGHT},
        {{"ArrowRight", "Enter", "ShiftRight"}, action::RIGHT | action::PUNCH | action::KICK},
    };
    for (const auto& c : cases) {
        KeyState keys;
        for (auto k : c.held) keys.press(k);
        // Each case gets a fresh controller with the classic layout's bindings for player 0.
        KeyboardController kb(keys, defaultKeyBindings(KeyLayout::classic, 0));
        EXPECT_EQ(combineHeld(kb.held()), c.value);
    }
}

TEST(Controls, MoveRecognition) {
    MoveTable moves = table({{23, "P3", 4}, {42, "P", 5}, {16, "P632", 6}, {20, "P6", 2}, {41, "K", 5}});
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, ActionBits>> values;
        int direction;
        bool defensive;
        int expect;
    } cases[] = {
        // Ids are searched in ascending order: P3 before P.
        {"newest digit 3 picks P3", {{1, 80}, {2, 80 | 4}}, 1, false, 23},
        // Facing left, screen 4,1,2 (newest first) is 6,3,2.
        {"mirrored motion", {{1, 16}, {2, 48}, {3, 32 | 4}}, -1, false, 16},
        {"punch alone", {{1, 4}}, 1, false, 42},
        {"late button matches only the front digit", {{1, 16}, {2, 80}, {3, 64}, {14, 64 | 4}}, 1, false, 20},
        {"defensive throw while holding back", {{1, 32}, {2, 32 | 4}}, 1, true, 20},
        {"no defensive throw when off", {{1, 32}, {2, 32 | 4}}, 1, false, 42},
        {"punch and kick open only the kick", {{1, 4 | 2}}, 1, false, 41},
        // The button may come up to two ticks before the motion completes.
        {"button before motion", {{1, 16}, {2, 80 | 4}, {3, 64}, {4, 64}}, 1, false, 23},
    };
    // In the late-button case the punch comes eleven ticks after the 2-3-6 motion, so only the 6
    // at the front of the history counts and P6 wins over P632.
    for (const auto& c : cases) {
        InputHistory h;
        int found = -1;
        // Values are fed one at a time so the history and windows carry over, and the last match
        // seen in the run is kept.
        for (auto [tick, v] : c.values) {
            int f = feed(h, moves, {{tick, v}}, c.direction, c.defensive);
            if (f >= 0) found = f;
        }
        EXPECT_EQ(found, c.expect) << c.name;
    }
}

// After P63 fires, a second 3-then-6 with punch finds nothing, even though the history still holds
// a 3 followed by a 6.
TEST(Controls, MotionDoesNotFireTwice) {
    MoveTable moves = table({{23, "P63", 4}});
    InputHistory h;
    EXPECT_EQ(feed(h, moves, {{1, 80}, {2, 64 | 4}}, 1), 23);
    EXPECT_EQ(feed(h, moves, {{3, 64}, {4, 64 | 4}}, 1), -1);
}

// posConstraintsFull 32 allows arena index 2 but not 0; the second move is refused until both
// flags of currentPositionBits are true.
TEST(Controls, PositionBits) {
    MoveInfo arena2;
    arena2.posConstraintsFull = 32;
    EXPECT_TRUE(positionBitsAllow(arena2, currentPositionBits(2, false, false)));
    EXPECT_FALSE(positionBitsAllow(arena2, currentPositionBits(0, false, false)));
    MoveInfo fireIce;
    fireIce.posConstraintsFull = 64 | 8192 | 16384;
    EXPECT_FALSE(positionBitsAllow(fireIce, currentPositionBits(3, true, false)));
    EXPECT_TRUE(positionBitsAllow(fireIce, currentPositionBits(3, true, true)));
}

TEST(Controls, MoveListAndSpecialButton) {
    MoveTable moves = table({{20, "P6", 2},
                             {22, "P3", 4},
                             {16, "K656", 5},
                             {17, "P4125", 6},
                             {18, "P412", 6},  // same inputs as 17 once the leading 5 goes
                             {34, "K2", 7},
                             {25, "K41", 12}});
    moves[19] = moves[17];
    moves[19].posConstraints = 2;  // chain-only: never listed
    // Five entries are expected, in ascending category here. Each input string is the move string
    // reversed with its leading 5 dropped, so K656 lists as 66, P4125 as 214 and K41 as 14. The
    // duplicate 18, the constrained 19 and P3 are left out, and move 34 takes the DIVE label.
    auto list = buildMoveList(moves, {{34, "DIVE"}});
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, MoveListKind::THROW);
    EXPECT_EQ(list[0].inputs, "6");
    EXPECT_EQ(list[1].moveId, 16);
    EXPECT_EQ(list[1].inputs, "66");
    EXPECT_EQ(list[2].moveId, 17);
    EXPECT_EQ(list[2].inputs, "214");
    EXPECT_EQ(list[3].label, "DIVE");
    EXPECT_EQ(list[4].kind, MoveListKind::SCRAP);
    EXPECT_EQ(list[4].inputs, "14");

    // Facing left, 214 types as down, down-right, then right plus punch: each digit is mirrored
    // and the button rides on the last value.
    auto seq = typeMoveSequence(list[2], -1);
    EXPECT_EQ(seq, (std::vector<ActionBits>{16, 80, 64 | 4}));
    MoveListEntry punchOnly{"X", MoveListKind::SPECIAL, 'P', "", 5, "P", 42};
    // An entry with no direction inputs types just the punch.
    EXPECT_EQ(typeMoveSequence(punchOnly, 1), (std::vector<ActionBits>{4}));
}
