#pragma once
// A contact sheet of a built robot for people who make robots: every move's
// frames in a row, standing on a floor line, numbered "move.frame".
#include <cstdint>
#include <vector>

#include "core/palette.h"
#include "gen/definition.h"
#include "gen/fighter_build.h"

namespace kst::gen {

// The palette a generated robot is previewed with: its three ramps from the
// reference colours, the effect ranges, and the grey portrait range.
Palette previewPalette(const RobotDefinition& def);

struct RgbImage {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // w x h x 3
};

RgbImage contactSheet(const BuiltFighter& fighter, const Palette& palette);
std::vector<uint8_t> encodeSheetPng(const RgbImage& image);

}  // namespace kst::gen
