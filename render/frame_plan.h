#pragma once
// Turns a draw list into the quads of one classic frame: the frame's width and
// supersampling, the widened background, and the per-quad parameters both the GPU
// path and the processor reference draw from.
#include <cstdint>
#include <vector>

#include "core/surface.h"
#include "render/blend_mode.h"
#include "render/draw_list.h"

namespace kst {

inline constexpr int kAtlasSize = 4096;
inline constexpr int kAtlasBorder = 4;
inline constexpr int kMaxQuads = 4096;
inline constexpr int kMaxSupersample = 4;
// Quads beyond this distance or size are not drawn, so integer texel arithmetic stays in 32 bits.
inline constexpr int kMaxQuadExtent = 8192;

struct FrameQuad {
    const Surface* surf = nullptr;
    int x = 0, y = 0, w = 0, h = 0;              // in native frame units, widening already added
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // rectangle of the surface that is sampled
    int transparent = -1;                        // -1: every index is drawn
    // The command's parameters in the small ranges that give the same pixels as the
    // full ones, so the GPU can carry them in 16 bits.
    int remapRow = 0;     // table of the sprite-side remap: remapOffset in 0..18
    int codeBase = 0;     // the code before the index is added: remapOffset (+ 12 or remapRounds) x 19
    bool rounds = false;  // remapRounds > 0
    int palOffset = 0, palLimit = 255, opacity = 255, flip = 0, options = 0;
    BlendMode mode = BlendMode::SET;
};

struct FramePlan {
    int n = 0;          // widened columns per side
    int columns = 320;  // native columns: 320 + 2n
    int rows = 200;
    int scale = 1;  // supersampling factor
    std::vector<FrameQuad> quads;
    int tooLarge = 0;   // commands whose surface can never fit the atlas
    int overLimit = 0;  // commands beyond the quad limit
};

// A surface whose pixels are finer than its drawn size is a high-resolution variant.
int hiresScale(const Surface& s);

// True when a surface plus its border fits the index atlas at all.
bool fitsAtlas(const Surface& s);

// `ext` is the viewport's extra native columns per side; it widens the frame only when
// the draw list asks for the wide style.
FramePlan planClassicFrame(const DrawList& list, double ext);

// Source texel of a frame pixel: nearest sampling of `srcSize` texels over `quadSize`
// native pixels, computed in integers at the centre of supersampled pixel `p`.
constexpr int sampleCoord(int p, int scale, int quadPos, int quadSize, int srcSize) {
    return static_cast<int>((static_cast<int64_t>(2 * p + 1 - 2 * scale * quadPos) * srcSize) /
                            (2 * static_cast<int64_t>(scale) * quadSize));
}

}  // namespace kst
