/*
 * Names the buttons of each pad family and paints one pad picture, the same shape for every
 * family, on a kPadW by kPadH surface. padSpots returns the same centres that drawPad uses for the
 * face, shoulder and menu buttons, so anything placed at them lines up with the picture. Only a
 * family whose names set faceSymbols gets symbols drawn on its face buttons.
 */
#include "menus/pad_drawing.h"

#include <array>

#include "ui/overlay_colors.h"

namespace kst {

namespace {

// Of the three sets, only the CROSS/CIRCLE one sets the face-symbol flag.
constexpr PadButtonNames kXbox{"A", "B", "X", "Y", "LB", "RB", "LT", "RT", "MENU BUTTON", false};
constexpr PadButtonNames kPlayStation{"CROSS", "CIRCLE", "SQUARE", "TRIANGLE",       "L1",
                                      "R1",    "L2",     "R2",     "OPTIONS BUTTON", true};
constexpr PadButtonNames kNintendo{"B", "A", "Y", "X", "L", "R", "ZL", "ZR", "+ BUTTON", false};

constexpr int kFaceRadius = 6;
constexpr int kStickRadius = 8;

// Each spot is the centre of a box drawn in drawPad: the left trigger box spans x 22–51 and y 0–6,
// so its spot is (37, 3). Move the boxes and the spots together.
constexpr PadSpots kSpots{
    {142, 49}, {155, 37}, {129, 37}, {142, 25},  // face buttons
    {37, 12},  {143, 12}, {37, 3},   {143, 3},   // shoulders
    {100, 32},                                   // menu button
};

// Truncates to a byte, so a palette index above 255 wraps.
uint8_t c(int color) {
    return static_cast<uint8_t>(color);
}

void disc(Surface& s, PadSpot at, int r, int fill, int edge) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int d = dx * dx + dy * dy;
            // With r = 6, pixels with d up to 25 get the fill, and those with d from 26 to 36 form
            // the one-pixel edge ring.
            if (d <= r * r) s.setPixel(at.x + dx, at.y + dy, c(d > (r - 1) * (r - 1) ? edge : fill));
        }
}

void box(Surface& s, int x, int y, int w, int h, int fill, int edge) {
    s.fillRect(x, y, w, h, c(fill));
    s.rect(x, y, w, h, c(edge));
}

// Cross, circle, square and triangle, 5 pixels across, on the face buttons.
void faceSymbols(Surface& s, const PadSpots& p) {
    const uint8_t ink = c(panelcolor::WHITE);
    s.line(p.south.x - 2, p.south.y - 2, p.south.x + 2, p.south.y + 2, ink);
    s.line(p.south.x - 2, p.south.y + 2, p.south.x + 2, p.south.y - 2, ink);
    for (int d = -1; d <= 1; ++d) {
        s.setPixel(p.east.x + d, p.east.y - 2, ink);
        s.setPixel(p.east.x + d, p.east.y + 2, ink);
        s.setPixel(p.east.x - 2, p.east.y + d, ink);
        s.setPixel(p.east.x + 2, p.east.y + d, ink);
    }
    s.rect(p.west.x - 2, p.west.y - 2, 5, 5, ink);
    s.line(p.north.x, p.north.y - 2, p.north.x - 2, p.north.y + 2, ink);
    s.line(p.north.x, p.north.y - 2, p.north.x + 2, p.north.y + 2, ink);
    s.line(p.north.x - 2, p.north.y + 2, p.north.x + 2, p.north.y + 2, ink);
}

}  // namespace

// XBOX, and any value outside the listed cases, reaches the default set after the switch.
const PadButtonNames& padButtonNames(PadFamily family) {
    switch (family) {
        case PadFamily::PLAYSTATION:
            return kPlayStation;
        case PadFamily::NINTENDO:
            return kNintendo;
        case PadFamily::XBOX:
            break;
    }
    return kXbox;
}

PadSpots padSpots() {
    return kSpots;
}

std::unique_ptr<Surface> drawPad(PadFamily family) {
    using namespace panelcolor;
    auto s = std::make_unique<Surface>(kPadW, kPadH);
    // Triggers, bumpers, then the body with its two grips.
    box(*s, 22, 0, 30, 7, DARK, GREY);
    box(*s, 128, 0, 30, 7, DARK, GREY);
    box(*s, 18, 9, 38, 7, DARK, GREY);
    box(*s, 124, 9, 38, 7, DARK, GREY);
    box(*s, 10, 18, 160, 40, PANEL, GREY);
    box(*s, 10, 56, 45, 22, PANEL, GREY);
    box(*s, 125, 56, 45, 22, PANEL, GREY);
    // Each grip's outlined top overlaps the body's bottom edge in rows 56–57; these two rows
    // repaint that strip inside the outline, so body and grip read as one shape.
    s->fillRect(11, 56, 43, 2, c(PANEL));
    s->fillRect(126, 56, 43, 2, c(PANEL));
    // The d-pad and the two sticks.
    box(*s, 36, 28, 9, 21, GREY, GREY);
    box(*s, 30, 34, 21, 9, GREY, GREY);
    disc(*s, {70, 46}, kStickRadius, DIM, GREY);
    disc(*s, {110, 46}, kStickRadius, DIM, GREY);
    // View and menu buttons; a line leads from the menu button down to its name under the pad.
    box(*s, 77, 30, 7, 4, GREY, GREY);
    box(*s, kSpots.menuButton.x - 3, kSpots.menuButton.y - 2, 7, 4, GREY, GREY);
    s->line(kSpots.menuButton.x, kSpots.menuButton.y + 2, kSpots.menuButton.x, kPadH - 1, c(DIM));
    for (PadSpot face : {kSpots.south, kSpots.east, kSpots.west, kSpots.north})
        disc(*s, face, kFaceRadius, SELECT, GREY);
    // The symbols come after the discs so they are drawn over them.
    if (padButtonNames(family).faceSymbols) faceSymbols(*s, kSpots);
    return s;
}

}  // namespace kst
