#pragma once
// One connected pad as the host reports it in the `pads` event, and the
// identity text the game knows it by.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kst {

// Bounds on what a report may carry; more is cut off.
inline constexpr size_t kMaxReportedPads = 16;
inline constexpr size_t kMaxPadButtons = 32;  // `pressed` has one bit per button
inline constexpr size_t kMaxPadAxes = 32;

struct PadReport {
    int64_t number = 0;  // stable while the pad stays connected
    std::string name;
    std::optional<uint16_t> vendor;
    std::optional<uint16_t> product;
    // "standard" when buttons and axes follow the standard layout; "" for a
    // joystick reported raw.
    std::string mapping = "standard";
    std::vector<double> buttons;  // 0..1
    uint32_t pressed = 0;         // bit i: button i counts as pressed
    std::vector<double> axes;
    // Which axis carries the hat of a raw joystick, when the host knows:
    // `hatKnown` with no `hat` means it has none.
    bool hatKnown = false;
    std::optional<int> hat;

    bool operator==(const PadReport&) const = default;
};

// The event's payload: one element per pad, `hat` left out when not known.
nlohmann::json padReportsToJson(const std::vector<PadReport>& reports);
// Reads a payload leniently: elements without a usable `number`, repeated
// numbers and unreadable fields are dropped, numbers that are not finite
// read as 0, and the bounds above apply.
std::vector<PadReport> padReportsFromJson(const nlohmann::json& payload);

// The name alone without vendor or product, else the name followed by
// " (STANDARD GAMEPAD Vendor: 054c Product: 0ce6)".
std::string padIdentity(const PadReport& report);

}  // namespace kst
