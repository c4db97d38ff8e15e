#pragma once
// The controller drawn on the controls panel, one shape for every family, with
// the places where the buttons' names go.
#include <memory>
#include <string_view>

#include "core/pad_identity.h"
#include "core/surface.h"

namespace kst {

// The names of a family's buttons (English; the face buttons by their place).
struct PadButtonNames {
    std::string_view south, east, west, north;
    std::string_view lb, rb, lt, rt;
    std::string_view menu;
    bool faceSymbols = false;  // the face buttons show symbols instead of their names
};

const PadButtonNames& padButtonNames(PadFamily family);

inline constexpr int kPadW = 180, kPadH = 86;

// Centres of the named parts in the drawing; the menu button's name stands under the drawing.
struct PadSpot {
    int x = 0, y = 0;
};
struct PadSpots {
    PadSpot south, east, west, north, lb, rb, lt, rt, menuButton;
};
PadSpots padSpots();

// The pad in the panel colours; a family with face symbols has them drawn in.
std::unique_ptr<Surface> drawPad(PadFamily family);

}  // namespace kst
