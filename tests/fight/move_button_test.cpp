// The special button and the finisher keys, through the keyboard and gamepad
// controllers as a fight polls them: which move a press picks, how it is
// typed for the fighter's facing, and when a finishing move is (re)sent.
#include "fight/move_button.h"

#include <gtest/gtest.h>

#include "fight/gamepad_controller.h"
#include "fight/keyboard_controller.h"
#include "tests/fight/fake_pads.h"

namespace kst {
namespace {

MoveTable fixtureMoves() {
    MoveTable t;
    auto set = [&](int id, const char* s, int category, int pos = 0) {
        t[id].present = true;
        t[id].moveString = s;
        t[id].category = category;
        t[id].posConstraints = pos;
        t[id].posConstraintsFull = pos;
    };
    set(21, "P632", 4);  // specials in list order: entered 236, 14, 46, 22, 82
    set(22, "K41", 5);
    set(23, "P64", 6);
    set(24, "K252", 4);
    set(25, "P28", 5);
    set(26, "K82", 7);       // air: entered 28
    set(29, "P3", 12, 2);    // a chain-only scrap is never the plain one
    set(30, "K41", 12);      // scrap
    set(31, "P6", 13);       // destruction
    set(32, "P32", 12, 64);  // fire and ice
    return t;
}

class FakeLookup : public FighterLookup {
  public:
    FakeLookup() : moves(fixtureMoves()), list(buildMoveList(moves)) {
        view.moves = &moves;
        view.moveList = &list;
    }
    std::optional<FighterView> fighter(ObjectId id) const override {
        if (id != 7 || gone) return std::nullopt;
        return view;
    }
    MoveTable moves;
    std::vector<MoveListEntry> list;
    FighterView view;
    bool gone = false;
};

std::vector<ActionBits> values(const ControllerEvents& events) {
    std::vector<ActionBits> out;
    for (const auto& e : events) out.push_back(e.action);
    return out;
}

using V = std::vector<ActionBits>;

TEST(SpecialButton, PicksBySlotAndTypesForFacing) {
    FakeLookup f;
    ASSERT_EQ(f.list.size(), 8u);  // 5 specials, 1 air, 2 scraps
    const struct {
        const char* what;
        ActionBits held;
        int direction;
        bool airborne;
        V sent;  // after the ordinary value
    } cases[] = {
        {"nothing held: the first", 1, 1, false, {16, 80, 64 | 4}},
        {"facing left mirrors it", 1, -1, false, {16, 48, 32 | 4}},
        {"down: the fourth", 16, 1, false, {16, 16 | 2}},
        {"up: the fifth", 8, 1, false, {8, 16 | 4}},
        {"forward facing right: the second", 64, 1, false, {48, 32 | 2}},
        {"forward facing left: the second", 32, -1, false, {80, 64 | 2}},
        {"back facing right: the third", 32, 1, false, {32, 64 | 4}},
        {"back facing left: the third", 64, -1, false, {64, 32 | 4}},
        {"down-forward counts as down", 80, 1, false, {16, 16 | 2}},
        {"buttons do not count", 4, 1, false, {16, 80, 64 | 4}},
        {"in the air: the air special", 64, 1, true, {16, 8 | 2}},
    };
    for (const auto& c : cases) {
        f.view.direction = c.direction;
        f.view.airborne = c.airborne;
        SpecialButton b;
        EXPECT_EQ(b.poll(f.view, c.held, true, {}, true, false), c.sent) << c.what;
        EXPECT_TRUE(b.poll(f.view, c.held, false, {}, true, false).empty()) << c.what;
        EXPECT_TRUE(b.poll(f.view, c.held, true, {}, false, false).empty()) << c.what << ": switched off";
    }

    // Missing slots fall back to the first; nothing to pick sends nothing.
    std::vector<MoveListEntry> two(f.list.begin(), f.list.begin() + 2);
    EXPECT_EQ(pickSpecial(two, false, 16, 1), &two[0]);
    EXPECT_EQ(pickSpecial(two, false, 64, 1), &two[1]);
    EXPECT_EQ(pickSpecial(two, true, 1, 1), nullptr);
    EXPECT_EQ(pickSpecial({}, false, 1, 1), nullptr);
}

TEST(SpecialButton, FinisherChoice) {
    const MoveTable moves = fixtureMoves();
    const struct {
        const char* what;
        FighterState state;
        std::optional<int> jn;
        bool jf, jf2;
        int goal;
        std::optional<int> move;
    } cases[] = {
        {"no goal", FighterState::VICTORY, std::nullopt, true, false, 0, std::nullopt},
        {"victory with jf: the plain scrap", FighterState::VICTORY, std::nullopt, true, false, 1, 30},
        {"victory without jf", FighterState::VICTORY, std::nullopt, false, false, 3, std::nullopt},
        {"jn names a scrap", FighterState::VICTORY, 29, false, false, 1, 29},
        {"jn names a destruction above the goal", FighterState::SCRAP, 31, false, false, 1, std::nullopt},
        {"jn names a destruction within the goal", FighterState::SCRAP, 31, false, false, 2, 31},
        {"jn names fire and ice", FighterState::DESTRUCTION, 32, false, false, 3, 32},
        {"fire and ice needs goal 3", FighterState::DESTRUCTION, 32, false, false, 2, std::nullopt},
        {"jn names no finisher", FighterState::SCRAP, 21, false, true, 2, 31},
        {"jn out of range", FighterState::SCRAP, 99, false, true, 2, 31},
        {"scrap with jf2 and goal 1", FighterState::SCRAP, std::nullopt, false, true, 1, std::nullopt},
        {"scrap with jf2 and goal 2", FighterState::SCRAP, std::nullopt, false, true, 2, 31},
    };
    for (const auto& c : cases) {
        FighterView v;
        v.state = c.state;
        v.frameMove = c.jn;
        v.jf = c.jf;
        v.jf2 = c.jf2;
        v.moves = &moves;
        EXPECT_EQ(pickFinisher(v, c.goal), c.move) << c.what;
    }
}

TEST(SpecialButton, FinisherGoalAndResend) {
    FakeLookup f;
    f.view.roundOver = true;
    f.view.state = FighterState::VICTORY;
    SpecialButton b;
    const V scrap{48, 32 | 2};  // K41 facing right: entered 1 then 4

    // The press only sets the goal while the frame allows nothing yet, and
    // the ordinary special is not sent.
    EXPECT_TRUE(b.poll(f.view, 1, true, {}, true, true).empty());
    EXPECT_EQ(b.goal(), 1);
    f.view.jf = true;
    EXPECT_EQ(b.poll(f.view, 1, false, {}, true, true), scrap);
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(b.poll(f.view, 1, false, {}, true, true).empty()) << i;
    EXPECT_EQ(b.poll(f.view, 1, false, {}, true, true), scrap) << "again after 6 ticks";

    // The destruction key raises the goal; in SCRAP with jf2 the destruction follows.
    f.view.state = FighterState::SCRAP;
    f.view.jf = false;
    f.view.jf2 = true;
    EXPECT_TRUE(b.poll(f.view, 1, false, {}, true, true).empty());
    EXPECT_EQ(b.poll(f.view, 1, false, {false, true, false}, true, true), (V{64 | 4}));
    EXPECT_EQ(b.goal(), 2);

    // The goal resets when the round is not over, on a scene change and when DONE.
    for (auto reset :
         {+[](FighterView& v) { v.roundOver = false; }, +[](FighterView& v) { v.sceneSerial += 1; },
          +[](FighterView& v) { v.state = FighterState::DONE; }}) {
        SpecialButton r;
        FighterView v = f.view;
        r.poll(v, 1, false, {false, false, true}, true, true);
        ASSERT_EQ(r.goal(), 3);
        reset(v);
        r.poll(v, 1, false, {}, true, true);
        EXPECT_EQ(r.goal(), 0);
    }

    // With the finisher keys off, the special button does the ordinary special.
    SpecialButton off;
    f.view.state = FighterState::VICTORY;
    EXPECT_EQ(off.poll(f.view, 1, true, {true, true, true}, true, false), (V{16, 80, 64 | 4}));
    EXPECT_EQ(off.goal(), 0);
}

TEST(SpecialButton, ControllersLatchPressesBetweenPolls) {
    FakeLookup f;
    const FighterView standing = f.view;
    ControlSwitches sw;
    KeyState keys;
    KeyboardController kb(keys, defaultKeyBindings(KeyLayout::classic, 0));
    kb.setFighters(&f);
    kb.setSwitches(&sw);
    kb.harObjId = 7;
    kb.setRepeat(true);
    ControllerEvents ev;

    // Down held, the special key tapped between two polls.
    keys.press("ArrowDown");
    kb.poll(ev);
    keys.press("Slash");
    kb.tick();
    keys.release("Slash");
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{16, 16, 16 | 2}));
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{16})) << "a press is used once";

    // A punch tapped between polls is sent once.
    keys.press("Enter");
    kb.tick();
    keys.release("Enter");
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{16 | 4}));

    // Without a fighter the special key sends nothing more.
    f.gone = true;
    keys.press("Slash");
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{16}));

    // The finisher keys, once the round is won.
    f.gone = false;
    f.view.roundOver = true;
    f.view.state = FighterState::SCRAP;
    f.view.jf2 = true;
    sw.finisherKeys = true;
    keys.release("Slash");
    keys.release("ArrowDown");
    keys.press("Comma");  // scrap: the goal stays below the destruction
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{1}));
    keys.press("Period");  // destruction
    ev.clear();
    kb.poll(ev);
    EXPECT_EQ(values(ev), (V{1, 64 | 4}));
    f.view = standing;

    // A pad's special buttons work the same way.
    testing::FakePads pads;
    pads.report({{3, "Pad", {padbutton::LB}}});
    GamepadController gp(pads.pads, 0, "Pad");
    gp.setFighters(&f);
    gp.harObjId = 7;
    gp.setRepeat(true);
    f.gone = false;
    f.view.direction = -1;
    pads.report({{3, "Pad", {padbutton::LEFT}}});
    gp.tick();
    pads.report({{3, "Pad", {padbutton::LEFT, padbutton::LB}}});
    gp.tick();
    pads.report({{3, "Pad", {padbutton::LEFT}}});
    ev.clear();
    gp.poll(ev);
    // Left facing left is forward: the second special, K41 mirrored.
    EXPECT_EQ(values(ev), (V{32, 80, 64 | 2}));
}

}  // namespace
}  // namespace kst
