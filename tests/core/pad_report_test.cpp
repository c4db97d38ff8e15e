// Pad reports through JSON: what the host sends reads back the same, and a
// damaged payload loses only what cannot be read.
#include "core/pad_report.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

using nlohmann::json;

// Three reports cover the hat field's three states. The mapped pad never learned its hat, so "hat"
// is left out. The raw pad knows its hat is axis 2. The last pad knows it has no hat, which is
// written as an explicit null. The payload is dumped to text and parsed again before being read
// back, so escaping such as the quotes in the name is part of the round trip.
TEST(PadReport, RoundTrip) {
    PadReport mapped;
    mapped.number = 7;
    mapped.name = "Pad \"7\"";
    mapped.vendor = 0x45e;
    mapped.product = 0x28e;
    mapped.buttons = {1, 0, 0.5};
    mapped.pressed = 0b101;
    mapped.axes = {0.25, -1, 0, 1};
    PadReport raw;
    raw.number = 3;
    raw.name = "Stick";
    raw.mapping = "";
    raw.axes = {0, 0, 9.0 / 7};
    raw.hatKnown = true;
    raw.hat = 2;
    PadReport noHat = raw;
    noHat.number = 4;
    noHat.hat.reset();
    const std::vector<PadReport> reports = {mapped, raw, noHat};
    const json payload = json::parse(padReportsToJson(reports).dump());
    EXPECT_EQ(padReportsFromJson(payload), reports);
    EXPECT_FALSE(payload[0].contains("hat"));
    EXPECT_TRUE(payload[2]["hat"].is_null());
}

// A payload that is not a list yields no reports. Entries that are not objects, or whose number is
// missing, negative or fractional, are skipped one by one without losing the rest. A repeated
// number leaves a single report.
TEST(PadReport, DamagedPayloads) {
    const struct {
        const char* what;
        const char* payload;
        std::vector<int64_t> numbers;
    } cases[] = {
        {"not a list", R"({"number": 1})", {}},
        {"not an object", R"([1, "pad", null])", {}},
        {"no number", R"([{"name": "x"}, {"number": 2}])", {2}},
        {"negative number", R"([{"number": -1}, {"number": 0}])", {0}},
        {"fractional number", R"([{"number": 1.5}])", {}},
        {"repeated number", R"([{"number": 5, "name": "a"}, {"number": 5, "name": "b"}])", {5}},
    };
    for (const auto& c : cases) {
        std::vector<int64_t> got;
        for (const PadReport& r : padReportsFromJson(json::parse(c.payload))) got.push_back(r.number);
        EXPECT_EQ(got, c.numbers) << c.what;
    }

    // Each bad field is replaced, not the whole report. A non-string name becomes "" and a
    // non-string mapping becomes "standard". Ids outside 0 to 0xFFFF are dropped. Buttons are
    // clamped to 0 to 1 and axes to -2 to 2, with non-numbers reading 0. A negative pressed mask
    // becomes 0.
    const auto r = padReportsFromJson(json::parse(R"([{"number": 1, "name": 5, "vendor": 70000,
        "product": -2, "mapping": 3, "buttons": [2, -1, "x", 0.5], "pressed": -1,
        "axes": [5, -5, null, 0.5], "hat": 9}])"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, "");
    EXPECT_EQ(r[0].vendor, std::nullopt);
    EXPECT_EQ(r[0].product, std::nullopt);
    EXPECT_EQ(r[0].mapping, "standard");
    EXPECT_EQ(r[0].buttons, (std::vector<double>{1, 0, 0, 0.5}));
    EXPECT_EQ(r[0].pressed, 0u);
    EXPECT_EQ(r[0].axes, (std::vector<double>{2, -2, 0, 0.5}));
    // A hat past the last axis is not known.
    EXPECT_FALSE(r[0].hatKnown);

    // Bounds: pads, buttons and axes beyond them are cut off.
    json many = json::array();
    // Forty pads, each with forty buttons and forty axes, are cut to the three limits.
    for (int i = 0; i < 40; ++i) {
        many.push_back(
            {{"number", i}, {"buttons", std::vector<int>(40, 1)}, {"axes", std::vector<int>(40, 0)}});
    }
    const auto bounded = padReportsFromJson(many);
    ASSERT_EQ(bounded.size(), kMaxReportedPads);
    EXPECT_EQ(bounded[0].buttons.size(), kMaxPadButtons);
    EXPECT_EQ(bounded[0].axes.size(), kMaxPadAxes);
}

}  // namespace
}  // namespace kst
