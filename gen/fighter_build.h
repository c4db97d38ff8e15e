#pragma once
// Building a robot: every frame of every move template posed, drawn (one frame
// per task on worker threads, assembled in a fixed order), given its hit points
// and shared by content, ready for the fighter file.
#include <array>
#include <optional>

#include "gen/definition.h"
#include "gen/hit_points.h"
#include "gen/raster.h"

namespace kst::gen {

struct BuiltSprite {
    int posX = 0, posY = 0;
    int w = 1, h = 1;
    uint8_t index = 0;
    uint8_t missing = 0;
    std::vector<uint8_t> pixels;  // w x h indices; empty when the picture is shared (missing 1)
};

struct BuiltMove {
    MoveTemplate tmpl;
    std::vector<BuiltSprite> sprites;
    std::vector<HitPoint> hitPoints;
};

struct BuiltFighter {
    int endurance = 0;
    int health = 0;
    double forwardSpeed = 0, reverseSpeed = 0, jumpSpeed = 0, fallSpeed = 0;
    std::array<std::optional<BuiltMove>, 70> moves;
    std::array<uint8_t, 30> soundTable{};
    // Placed shapes of every sprite, by move id (for the HD artwork).
    std::array<std::vector<std::vector<PlacedShape>>, 70> shapes;
};

// The sound table of a definition: the generator's defaults with `sounds` laid over them.
std::array<uint8_t, 30> soundTableOf(const RobotDefinition& def);

// The placed shapes of one frame (its pose on the model or the view's variant, plus its props).
std::vector<PlacedShape> frameShapes(const Model& model, const SpriteSpec& frame);
// The frame's picture at its view's scale (cut to the view's rectangle when it has one).
Picture drawFrame(const std::vector<PlacedShape>& shapes, const SpriteSpec& frame);

// threads: worker count for drawing (at least 1). The result does not depend on it.
BuiltFighter buildFighter(const RobotDefinition& def, int threads = 1);

}  // namespace kst::gen
