// The pad layer over a fake host: how it starts, the slots pads keep, what it
// says about a slot, and the rumble it asks the host for.
#include "core/pad_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/log.h"

namespace kst {
namespace {

using nlohmann::json;

// Answers `pads_start` when the test says so, and keeps every call.
class FakeHost : public HostServices {
  public:
    void call(std::string_view command, const Json& args, Reply reply) override {
        calls.push_back({std::string(command), args});
        if (command == "pads_start") {
            pendingStart = std::move(reply);
        } else {
            reply({nullptr, std::nullopt});
        }
    }
    void answerStart(HostAnswer a) {
        Reply r = std::move(pendingStart);
        r(a);
    }
    void send(const json& payload) { emit("pads", payload); }

    std::vector<std::pair<std::string, Json>> calls;
    Reply pendingStart;
};

json report(int64_t number, const std::string& name = "Pad", std::vector<int> pressed = {},
            std::vector<double> axes = {0, 0, 0, 0}) {
    uint32_t bits = 0;
    std::vector<double> buttons(16, 0.0);
    for (int b : pressed) {
        bits |= 1u << b;
        buttons[static_cast<size_t>(b)] = 1;
    }
    return {{"number", number},   {"name", name},    {"vendor", nullptr}, {"product", nullptr},
            {"buttons", buttons}, {"pressed", bits}, {"axes", axes}};
}

struct ShellLayer {
    FakeHost host;
    PadLayer pads{&host, [] { return 1234.0; }};
    ShellLayer() {
        pads.start();
        host.answerStart({true, std::nullopt});
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& p : pads.list()) out.push_back(p ? p->id : "-");
        return out;
    }
};

TEST(PadLayer, StartModes) {
    PadLayer none(nullptr);
    none.start();
    EXPECT_EQ(none.source(), PadSource::window);

    const struct {
        const char* what;
        HostAnswer answer;
        PadSource source;
        const char* log;
    } cases[] = {
        {"true", {true, std::nullopt}, PadSource::shell, nullptr},
        {"false", {false, std::nullopt}, PadSource::window, nullptr},
        {"not a boolean", {"yes", std::nullopt}, PadSource::window, nullptr},
        {"error", {nullptr, "no reader"}, PadSource::window, "[pads] the desktop app's gamepads: no reader"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        FakeHost host;
        PadLayer pads(&host);
        pads.start();
        pads.start();  // once only
        ASSERT_EQ(host.calls.size(), 1u) << c.what;
        EXPECT_EQ(host.calls[0].first, "pads_start");
        // While the answer is outstanding, no pad is listed at all.
        EXPECT_EQ(pads.source(), PadSource::pending) << c.what;
        host.send(json::array({report(1)}));
        EXPECT_TRUE(pads.list().empty()) << c.what;
        EXPECT_EQ(pads.state(0, PadLayout::modern), std::nullopt) << c.what;
        host.answerStart(c.answer);
        EXPECT_EQ(pads.source(), c.source) << c.what;
        if (c.log) EXPECT_TRUE(log.contains(c.log)) << log.text();
        // Reports still reach a layer on the host's list, and no other.
        host.send(json::array({report(1), report(2)}));
        EXPECT_EQ(pads.list().size(), c.source == PadSource::shell ? 2u : 0u) << c.what;
    }

    // An answer after the layer is gone finds nothing to change.
    FakeHost host;
    {
        PadLayer pads(&host);
        pads.start();
    }
    host.answerStart({true, std::nullopt});
    host.send(json::array({report(1)}));
}

TEST(PadLayer, SlotsFollowHostNumbers) {
    LogCapture log;
    ShellLayer s;
    s.host.send(json::array({report(7, "Seven"), report(3, "Three")}));
    EXPECT_EQ(s.ids(), (std::vector<std::string>{"Seven", "Three"}));
    EXPECT_TRUE(log.contains("[pads] Gamepad connected: #0 Seven")) << log.text();
    EXPECT_TRUE(log.contains("[pads] Gamepad connected: #1 Three")) << log.text();
    // Pad 7 goes away and pad 9 arrives: 9 fills the gap, 3 keeps its slot.
    s.host.send(json::array({report(3, "Three"), report(9, "Nine")}));
    EXPECT_EQ(s.ids(), (std::vector<std::string>{"Nine", "Three"}));
    EXPECT_EQ(s.pads.list()[1]->index, 1);
    // A pad that stays is not announced again.
    EXPECT_EQ(log.text().find("#1 Three"), log.text().rfind("#1 Three"));
    // The first slot empties: the list keeps its place, the second pad keeps its slot.
    s.host.send(json::array({report(3, "Three")}));
    EXPECT_EQ(s.ids(), (std::vector<std::string>{"-", "Three"}));
    EXPECT_EQ(s.pads.connectedIndices(), std::vector<int>{1});
    EXPECT_EQ(s.pads.identity(0), "");
    EXPECT_EQ(s.pads.state(0, PadLayout::modern), std::nullopt);
    EXPECT_EQ(s.pads.family(0), PadFamily::XBOX);
    EXPECT_EQ(s.pads.identity(5), "");
    EXPECT_EQ(s.pads.identity(-1), "");
    // The last pad goes: nothing is left.
    s.host.send(json::array());
    EXPECT_TRUE(s.pads.list().empty());
    s.host.send(json::array({report(4, "Four")}));
    EXPECT_EQ(s.ids(), std::vector<std::string>{"Four"});
}

TEST(PadLayer, RecordsAndReads) {
    ShellLayer s;
    json sony = report(11, "Wireless Controller", {padbutton::RB, padbutton::LT}, {0.3, 0.3, 0, 0});
    sony["vendor"] = 0x54c;
    sony["product"] = 0xce6;
    sony["buttons"][padbutton::LT] = 0.5;
    s.host.send(json::array({sony}));
    const PadRecord& p = *s.pads.list()[0];
    EXPECT_EQ(p.id, "Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 0ce6)");
    EXPECT_EQ(p.mapping, "standard");
    EXPECT_EQ(p.timestamp, 1234.0);
    EXPECT_TRUE(p.connected);
    EXPECT_EQ(p.buttons[padbutton::LT], (PadButton{0.5, true, true}));
    EXPECT_EQ(p.buttons[padbutton::A], (PadButton{0, false, false}));
    EXPECT_EQ(s.pads.displayName(0), "Wireless Controller");
    EXPECT_EQ(s.pads.family(0), PadFamily::PLAYSTATION);
    const PadState st = *s.pads.state(0, PadLayout::modern);
    EXPECT_TRUE(st.punch && st.special && st.down && st.right);
    EXPECT_FALSE(st.kick || st.up || st.left);
    EXPECT_TRUE(s.pads.state(0, PadLayout::classic)->kick);
}

// A raw pad's hat: the host's word for it, else found once by its rest value.
TEST(PadLayer, HatFoundOncePerPad) {
    ShellLayer s;
    auto raw = [](int64_t number, double hat, std::optional<json> hatField) {
        json r = report(number, "Stick", {}, {0, 0, hat});
        r["mapping"] = "";
        if (hatField) r["hat"] = *hatField;
        return r;
    };
    const double up = -1, rest = 9.0 / 7;
    // Held at plug-in with no word from the host: no hat yet; found when it
    // rests, and kept when it is pressed again.
    s.host.send(json::array({raw(1, up, std::nullopt)}));
    EXPECT_FALSE(s.pads.state(0, PadLayout::modern)->up);
    s.host.send(json::array({raw(1, rest, std::nullopt)}));
    s.host.send(json::array({raw(1, up, std::nullopt)}));
    EXPECT_TRUE(s.pads.state(0, PadLayout::modern)->up);
    // The host names the hat: read at once, even held at plug-in.
    s.host.send(json::array({raw(2, up, json(2))}));
    EXPECT_TRUE(s.pads.state(0, PadLayout::modern)->up);
    // The host says there is none: a resting value is not taken for one, and
    // d-pad buttons 12 to 15 count instead.
    json noHat = raw(3, up, json(nullptr));
    noHat["buttons"][padbutton::LEFT] = 1;
    noHat["pressed"] = 1u << padbutton::LEFT;
    s.host.send(json::array({noHat}));
    const PadState st = *s.pads.state(0, PadLayout::modern);
    EXPECT_FALSE(st.up);
    EXPECT_TRUE(st.left);
}

TEST(PadLayer, RumbleGoesToTheHostClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double strength, ms;
        double sent;
        int64_t sentMs;
    } cases[] = {
        {0.5, 250, 0.5, 250},    {2, 20000, 1, 10000}, {-0.5, -3, 0, 0},
        {0.25, 99.5, 0.25, 100}, {nan, nan, 0, 0},     {1, inf, 1, 10000},
    };
    for (const auto& c : cases) {
        ShellLayer s;
        s.host.send(json::array({report(7), report(3)}));
        s.host.calls.clear();
        s.pads.rumble(1, c.strength, c.ms);
        ASSERT_EQ(s.host.calls.size(), 1u);
        EXPECT_EQ(s.host.calls[0].first, "pads_rumble");
        const json& a = s.host.calls[0].second;
        EXPECT_EQ(a["number"], 3);
        EXPECT_EQ(a["strong"].get<double>(), c.sent) << c.strength;
        EXPECT_EQ(a["weak"].get<double>(), c.sent) << c.strength;
        EXPECT_EQ(a["ms"].get<int64_t>(), c.sentMs) << c.ms;
    }
    // No pad in the slot, or no host pads at all: nothing is sent.
    ShellLayer s;
    s.host.send(json::array({report(7)}));
    s.host.calls.clear();
    s.pads.rumble(1, 1, 100);
    s.pads.rumble(-1, 1, 100);
    EXPECT_TRUE(s.host.calls.empty());
    FakeHost host;
    PadLayer refused(&host);
    refused.start();
    host.answerStart({false, std::nullopt});
    host.calls.clear();
    refused.rumble(0, 1, 100);
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace kst
