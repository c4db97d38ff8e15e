/*
 * Names the fifteen palette entries 32-46 that overlay panels draw with and gives their 8-bit RGB
 * values in the same order, so entry i of kPanelColors belongs at index 32 + i.
 */
#pragma once
// The overlay panel colours: palette entries 32-46, set while a panel is open.
#include <array>

#include "core/palette.h"

namespace kst {

namespace panelcolor {
// The indices run consecutively from WHITE.
inline constexpr int WHITE = 32;
inline constexpr int DIM = 33;
inline constexpr int GREY = 34;
inline constexpr int DARK = 35;
inline constexpr int GOLD = 36;
inline constexpr int GREEN = 37;
inline constexpr int RED = 38;
inline constexpr int BLUE = 39;
inline constexpr int CYAN = 40;
inline constexpr int ORANGE = 41;
inline constexpr int SELECT = 42;
inline constexpr int SHADOW = 43;
inline constexpr int PANEL = 44;
inline constexpr int P1 = 45;
inline constexpr int P2 = 46;
}  // namespace panelcolor

// The order must follow panelcolor; OverlayHost writes entry i to WHITE + i.
inline constexpr std::array<Rgb, 15> kPanelColors = {{
    {242, 244, 247},
    {124, 134, 148},
    {170, 178, 189},
    {58, 64, 76},
    {255, 200, 64},
    {92, 230, 110},
    {255, 90, 80},
    {74, 124, 230},
    {85, 220, 255},
    {255, 154, 48},
    {28, 60, 120},
    {5, 6, 8},
    {16, 24, 48},
    {124, 190, 255},
    {255, 168, 92},
}};

}  // namespace kst
