#pragma once
// A menu environment for the toolkit tests: fonts with known glyphs, a recording
// sound sink, and the frame the classic reference renders from a menu.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../core/core_fakes.h"
#include "render/classic_reference.h"
#include "render/draw_list.h"
#include "text/text_context.h"
#include "ui/menu_widget.h"

namespace kst::testing {

// Big font: 'A' the left half of its cell, the solid block (127) full, the checker
// (124) a checkerboard; small font: 'H' full. Every other glyph is blank.
std::unique_ptr<TextContext> makeMenuTextContext();

struct MenuRig {
    std::unique_ptr<TextContext> text = makeMenuTextContext();
    RecordingSound sounds;
    MenuEnv env{*text, &sounds};

    // (sound, pan) in the order played.
    std::vector<std::pair<int, int>> played() const;
};

// The background index every test frame starts from; the shade shows it as kShaded.
inline constexpr int kBackdrop = 30;
inline constexpr int kShaded = 170;

// Palette index shown at each pixel of the 320 x 200 frame.
struct IndexFrame {
    int w = 0, h = 0;
    std::vector<int> px;
    int at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Fills the frame with kBackdrop, lets `draw` add its commands, renders on the processor.
template <typename F>
IndexFrame renderIndexFrame(F draw);
IndexFrame renderList(const DrawList& list);

template <typename F>
IndexFrame renderIndexFrame(F draw) {
    DrawList list;
    list.begin();
    Surface backdrop(320, 200, -1);
    backdrop.clear(kBackdrop);
    list.draw(backdrop, 0, 0);
    draw(list);
    return renderList(list);
}

}  // namespace kst::testing
