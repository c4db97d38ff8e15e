// Which device drives each player: pads re-found by identity, the free pads
// keyboards take, and the controllers made from the key settings, with fake pads.
#include "modes/controller_setup.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "fight/gamepad_controller.h"
#include "fight/keyboard_controller.h"
#include "tests/fight/fake_pads.h"

namespace kst {
namespace {

using testing::FakePad;
using testing::FakePads;

// In these cases, type 1 is a gamepad player and type 0 a keyboard player. A pad of -1 means no
// pad, and an empty id means no stored identity.
struct Assigned {
    int type1 = 0, pad1 = -1;
    const char* id1 = "";
    int type2 = 0, pad2 = -1;
    const char* id2 = "";
};

Settings settingsWith(const Assigned& a, bool autoPads = true) {
    Settings s;
    s.setNumber("keys.ctrlType1", a.type1);
    s.setNumber("keys.gamepad1", a.pad1);
    s.setText("keys.gamepad1Id", a.id1);
    s.setNumber("keys.ctrlType2", a.type2);
    s.setNumber("keys.gamepad2", a.pad2);
    s.setText("keys.gamepad2Id", a.id2);
    s.setFlag("keys.autoPads", autoPads);
    return s;
}

// Pads at slots 0.. in order; "-" leaves a slot empty.
void plug(FakePads& p, const std::vector<const char*>& slots) {
    // Placeholder pads numbered 1 onward are reported first, so each slot is fixed. For {"B", "-",
    // "A"}, the second report keeps 1 as B and 3 as A, leaving A at slot 2 and slot 1 empty.
    std::vector<FakePad> all;
    for (size_t i = 0; i < slots.size(); ++i) all.push_back({static_cast<int64_t>(i + 1), "fill"});
    p.report(all);
    std::vector<FakePad> kept;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (std::string(slots[i]) != "-") kept.push_back({static_cast<int64_t>(i + 1), slots[i]});
    }
    // Same numbers keep their slots; the names change with the report.
    p.report(kept);
}

TEST(ControllerSetup, RefindByIdentity) {
    // Each case gives the plugged slots, the stored assignment, the pad indices expected
    // afterwards for both players, and whether a change is reported.
    const struct {
        const char* what;
        std::vector<const char*> pads;
        Assigned assigned;
        int pad1, pad2;
        bool changed;
    } cases[] = {
        {"in place", {"A", "B"}, {1, 0, "A", 1, 1, "B"}, 0, 1, false},
        {"moved", {"B", "-", "A"}, {1, 0, "A", 0, -1, ""}, 2, -1, true},
        {"both moved", {"B", "A"}, {1, 0, "A", 1, 1, "B"}, 1, 0, true},
        {"gone: the index stays", {"-", "B"}, {1, 0, "A", 0, -1, ""}, 0, -1, false},
        {"not the other player's pad", {"C", "A", "A"}, {1, 0, "A", 1, 1, "A"}, 2, 1, true},
        {"the other's index holding another pad is free", {"C", "A"}, {1, 0, "A", 1, 1, "B"}, 1, 1, true},
        {"no identity: nothing to find", {"B", "A"}, {1, 0, "", 0, -1, ""}, 0, -1, false},
        {"a keyboard player's stored pad is re-found too", {"B", "A"}, {0, 0, "A", 0, -1, ""}, 1, -1, true},
    };
    for (const auto& c : cases) {
        FakePads p;
        plug(p, c.pads);
        Settings s = settingsWith(c.assigned);
        // The settings are edited in place. The return value says whether any index moved, and it
        // stays false when the identity is absent or already matches.
        EXPECT_EQ(refindAssignedPads(s, p.pads), c.changed) << c.what;
        EXPECT_EQ(s.number("keys.gamepad1"), c.pad1) << c.what;
        EXPECT_EQ(s.number("keys.gamepad2"), c.pad2) << c.what;
    }
}

TEST(ControllerSetup, AutoPads) {
    const struct {
        const char* what;
        std::vector<const char*> pads;
        Assigned assigned;
        bool on;
        // The expected pad for each player, or -1 when that player gets none.
        std::array<int, 2> expected;
    } cases[] = {
        {"off", {"A", "B"}, {}, false, {-1, -1}},
        {"no pads", {}, {}, true, {-1, -1}},
        {"one pad: player 1", {"A"}, {}, true, {0, -1}},
        {"two pads", {"A", "B"}, {}, true, {0, 1}},
        {"gaps are skipped", {"-", "A", "-", "B"}, {}, true, {1, 3}},
        {"a gamepad player reserves its pad", {"A", "B"}, {1, 0, "A"}, true, {-1, 1}},
        {"the second keyboard takes the first free", {"A", "B", "C"}, {0, -1, "", 1, 0, "A"}, true, {1, -1}},
        {"a keyboard player's stored pad is free", {"A", "B"}, {0, 1, "B"}, true, {0, 1}},
        {"a gamepad player without a pad takes none", {"A", "B"}, {1, -1, ""}, true, {-1, 0}},
    };
    for (const auto& c : cases) {
        FakePads p;
        plug(p, c.pads);
        // For example, when player 2 holds pad 0 as a gamepad, keyboard player 1 takes slot 1, the
        // first pad not reserved.
        EXPECT_EQ(autoPads(settingsWith(c.assigned, c.on), p.pads), c.expected) << c.what;
    }
}

TEST(ControllerSetup, ReconfigureControllers) {
    FakePads p;
    plug(p, {"B", "A"});
    KeyState keys;
    int saved = 0;
    // The callback counts how often the settings are saved, which the later checks rely on.
    ControllerInputs in{keys, p.pads, nullptr, nullptr, [&] { ++saved; }};
    Settings s = settingsWith({1, 0, "A"});
    GameState gs(GameServices{}, 1);
    gs.getPlayer(0).ctrl = std::make_unique<KeyboardController>(keys, KeyBindings{});
    gs.getPlayer(0).ctrl->harObjId = 12;
    gs.getPlayer(0).ctrl->repeat = true;

    reconfigureControllers(gs, s, in);
    auto* gp = dynamic_cast<GamepadController*>(gs.getPlayer(0).ctrl.get());
    ASSERT_NE(gp, nullptr);
    // A is at slot 1, so the stored index 0 is corrected to 1 before the pad is used, with one
    // save. The object id and repeat flag are carried over from the replaced keyboard controller.
    EXPECT_EQ(gp->index(), 1) << "re-found by identity first";
    EXPECT_EQ(s.number("keys.gamepad1"), 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(gp->harObjId, 12u);
    EXPECT_TRUE(gp->repeat);

    // Player 2 plays on its keyboard set and reads the free pad B.
    auto* kb = dynamic_cast<KeyboardController*>(gs.getPlayer(1).ctrl.get());
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->bindings(), s.bindings(1));
    ControllerEvents ev;
    kb->poll(ev);
    EXPECT_EQ(ev.back().action, action::NEUTRAL);
    // Slot 0 holds B, the pad left free. Its DOWN button shows up in player 2's keyboard
    // controller.
    p.report({{1, "B", {padbutton::DOWN}}, {2, "A"}});
    EXPECT_TRUE(kb->held().down);
    keys.press("KeyW");  // player 2's jump up
    EXPECT_TRUE(kb->held().up);
    kb->rumble(1, 100);  // the hits are felt in that pad
    ASSERT_EQ(p.host.rumbles.size(), 1u);
    // The rumble request names pad number 1, B's own number, not its slot index 0.
    EXPECT_EQ(p.host.rumbles[0]["number"], 1);

    // The pad unplugged and back elsewhere: the gamepad follows and the settings hear it.
    p.report({{1, "B"}});
    p.report({{1, "B"}, {3, "C"}});
    // A vanishes and returns under a new number after C, at slot 2. One tick of player 1's
    // controller follows it and saves the new index, making the second save.
    p.report({{1, "B"}, {3, "C"}, {4, "A", {padbutton::UP}}});
    gs.getPlayer(0).ctrl->tick();
    EXPECT_EQ(gp->index(), 2);
    EXPECT_EQ(s.number("keys.gamepad1"), 2);
    EXPECT_EQ(saved, 2);

    // A gamepad type without a pad plays on the keyboard; a computer's controller stays.
    s.setNumber("keys.gamepad1", -1);
    s.setText("keys.gamepad1Id", "");
    class Computer : public Controller {
      public:
        Computer() : Controller(ControllerType::AI) {}
    };
    auto computer = std::make_unique<Computer>();
    Controller* ai = computer.get();
    gs.getPlayer(1).ctrl = std::move(computer);
    reconfigureControllers(gs, s, in);
    EXPECT_NE(dynamic_cast<KeyboardController*>(gs.getPlayer(0).ctrl.get()), nullptr);
    // The computer controller is kept as the same object, not rebuilt.
    EXPECT_EQ(gs.getPlayer(1).ctrl.get(), ai);
}

}  // namespace
}  // namespace kst
