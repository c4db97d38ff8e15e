#pragma once
// The classic frame computed on the processor: the indexed pass into a code image
// and its resolve into colours. It is the exact rule set the GPU path must match,
// and it serves headless screenshots and frame captures.
#include <cstdint>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "render/draw_list.h"
#include "render/frame_plan.h"

namespace kst {

// Four 8-bit channels per pixel, rows from the top: R palette index, G remap code,
// B dark-tint index, A add count.
struct CodeImage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

// RGBA, 8 bits per channel, rows from the top.
struct RgbaImage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

inline constexpr int kRemapRowCount = 19;
inline constexpr int kTintRounds = 12;  // the round count a dark tint's code carries

// The fixed translucency pattern: true when a fragment of a command with this
// opacity is dropped at native column `col`, row `rowFromBottom`.
bool ditherDrops(int col, int rowFromBottom, int opacity);

CodeImage renderIndexedReference(const FramePlan& plan, const RemapTables& remaps);
RgbaImage resolveReference(const CodeImage& code, const Palette& palette, const RemapTables& remaps,
                           int framebufferOptions);

// The whole frame on the processor (a headless screenshot); `ext` as for planClassicFrame.
RgbaImage renderClassicReference(const DrawList& list, const Palette& palette, const RemapTables& remaps,
                                 double ext = 0);

// Replays the `SET` commands from `firstCommand` on into a new w x h surface covering
// the native rectangle at (x, y); the picture of a frame capture.
Surface captureSetCommands(const DrawList& list, size_t firstCommand, int x, int y, int w, int h,
                           const RemapTables& remaps);

}  // namespace kst
