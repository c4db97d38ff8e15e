#pragma once
// A pad as the game reads it: the record the pad layer hands out, and the
// named buttons derived from it in the player's layout.
#include <optional>
#include <string>
#include <vector>

namespace kst {

// Standard layout button indices.
namespace padbutton {
inline constexpr int A = 0;
inline constexpr int B = 1;
inline constexpr int X = 2;
inline constexpr int Y = 3;
inline constexpr int LB = 4;
inline constexpr int RB = 5;
inline constexpr int LT = 6;
inline constexpr int RT = 7;
inline constexpr int VIEW = 8;
inline constexpr int MENU = 9;
inline constexpr int LS = 10;
inline constexpr int RS = 11;
inline constexpr int UP = 12;
inline constexpr int DOWN = 13;
inline constexpr int LEFT = 14;
inline constexpr int RIGHT = 15;
inline constexpr int COUNT = 16;
}  // namespace padbutton

struct PadButton {
    double value = 0;
    bool pressed = false;
    bool touched = false;
    bool operator==(const PadButton&) const = default;
};

struct PadRecord {
    std::string id;  // identity text
    int index = 0;   // slot
    bool connected = true;
    std::string mapping = "standard";  // anything else is read through the raw table
    double timestamp = 0;              // ms
    std::vector<double> axes;
    std::vector<PadButton> buttons;
};

// The key settings' `padLayout`.
enum class PadLayout { modern, classic };

struct PadState {
    bool up = false, down = false, left = false, right = false;
    bool punch = false, kick = false, special = false;
    bool a = false, b = false, x = false, y = false;
    bool start = false, back = false;
    bool operator==(const PadState&) const = default;
};

// Where a pad without the standard mapping has its hat, by the rest value a
// hat shows: axis 9 of a Sony or Nintendo pad with more than 9 axes, else the
// first axis from 2 on beyond 1.05. None while a hat is held, so callers keep
// the first answer for the pad.
std::optional<int> findHatAxis(const PadRecord& pad);

// The pad's directions and buttons; `hatAxis` is the hat of a pad without the
// standard mapping.
PadState readPad(const PadRecord& pad, PadLayout layout, std::optional<int> hatAxis);

}  // namespace kst
