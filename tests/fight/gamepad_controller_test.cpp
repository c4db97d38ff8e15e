// A player's gamepad: its directions and buttons as action values, and the
// pad followed by its identity when it is plugged in again elsewhere.
#include "fight/gamepad_controller.h"

#include <gtest/gtest.h>

#include "tests/fight/fake_pads.h"

namespace kst {
namespace {

using testing::FakePads;

ActionBits pollOnce(Controller& c) {
    ControllerEvents ev;
    c.poll(ev);
    return ev.empty() ? 0 : ev.back().action;
}

TEST(GamepadController, ValuesInEitherLayout) {
    const struct {
        std::vector<int> pressed;
        PadLayout layout;
        ActionBits value;
    } cases[] = {
        {{}, PadLayout::modern, action::NEUTRAL},
        {{padbutton::UP, padbutton::LEFT}, PadLayout::modern, action::UP | action::LEFT},
        {{padbutton::RIGHT, padbutton::LEFT}, PadLayout::modern, action::RIGHT},
        {{padbutton::X}, PadLayout::modern, action::PUNCH},
        {{padbutton::A}, PadLayout::modern, action::KICK},
        {{padbutton::A}, PadLayout::classic, action::PUNCH},
        {{padbutton::B, padbutton::DOWN}, PadLayout::classic, action::KICK | action::DOWN},
    };
    for (const auto& c : cases) {
        FakePads p;
        ControlSwitches sw;
        sw.padLayout = c.layout;
        GamepadController gp(p.pads, 0, "Pad");
        gp.setSwitches(&sw);
        p.report({{5, "Pad", c.pressed}});
        EXPECT_EQ(pollOnce(gp), c.value) << static_cast<int>(c.value);
    }
}

TEST(GamepadController, FollowsThePadByIdentity) {
    FakePads p;
    p.report({{1, "Pad A"}, {2, "Pad B"}});
    int otherPad = -1;
    std::vector<int> followed;
    GamepadController gp(
        p.pads, 0, "Pad A", [&](int i) { followed.push_back(i); }, [&] { return otherPad; });
    gp.setRepeat(true);

    // Unplugged: neutral values, and nothing to follow.
    p.report({{2, "Pad B", {padbutton::UP}}});
    gp.tick();
    EXPECT_EQ(pollOnce(gp), action::NEUTRAL);
    EXPECT_EQ(gp.index(), 0);

    // Another pad takes the free slot; A comes back at 2 and is followed.
    p.report({{2, "Pad B"}, {3, "Pad C", {padbutton::DOWN}}});
    p.report({{2, "Pad B"}, {3, "Pad C", {padbutton::DOWN}}, {4, "Pad A", {padbutton::UP}}});
    ASSERT_EQ(p.pads.identity(2), "Pad A");
    EXPECT_EQ(pollOnce(gp), action::DOWN) << "slot 0 is C until the static tick";
    gp.tick();
    EXPECT_EQ(gp.index(), 2);
    EXPECT_EQ(followed, std::vector<int>{2});
    EXPECT_EQ(pollOnce(gp), action::UP);

    // Rumble goes to the followed pad.
    gp.rumble(0.5, 200);
    ASSERT_EQ(p.host.rumbles.size(), 1u);
    EXPECT_EQ(p.host.rumbles[0]["number"], 4);

    // The other player's pad is never taken, even with the same identity.
    FakePads q;
    q.report({{1, "Twin"}, {2, "Twin"}});
    otherPad = 1;
    GamepadController twin(q.pads, 0, "Twin", {}, [&] { return otherPad; });
    q.report({{3, "Other"}, {2, "Twin"}});  // the pad at 0 went; 0 is now "Other"
    q.report({{3, "Other"}, {2, "Twin"}, {1, "Twin"}});
    twin.tick();
    EXPECT_EQ(twin.index(), 2);
}

}  // namespace
}  // namespace kst
