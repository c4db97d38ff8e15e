#pragma once
// The loading screen as a picture at the window's resolution: the title, the
// status line with its percentage, the progress bar, a tip and the version
// label, drawn with a system text rasteriser (FreeType on the desktop) so that
// it needs none of the game files it is waiting for. Premultiplied RGBA, so the
// game shows through while it fades.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/loading_screen.h"
#include "render/classic_reference.h"
#include "text/text_rasteriser.h"

namespace kst {

// The view's texts as they are shown (translated).
struct LoadingScreenTexts {
    std::string title = "KESTROM";
    std::string status;
    std::string tip;
    std::string version;
};

class LoadingScreenImage {
  public:
    // `typeface` is a key of the rasteriser; empty or a null rasteriser draws no text.
    LoadingScreenImage(std::shared_ptr<TextRasteriser> rasteriser, std::string typeface);

    // Draws the whole screen; a view equal to the last one at the same size costs nothing.
    const RgbaImage& draw(const LoadingScreenView& view, const LoadingScreenTexts& texts, int w, int h);
    // Whether the last draw changed the picture.
    bool changed() const { return changed_; }

  private:
    struct Run {
        int w = 0, h = 0, baseline = 0;  // the ink box, baseline from its top
        int left = 0;                    // ink left of the pen
        double advance = 0;
        std::vector<uint8_t> coverage;
    };
    const Run& run(const std::string& text, int size);
    // Blends a run at pen (x, baseline) in an RGB colour and opacity.
    void text(const std::string& s, int size, double x, double baseline, uint32_t rgb, double alpha);
    void textCentred(const std::string& s, int size, double cx, double baseline, uint32_t rgb, double alpha);
    void fill(int x, int y, int w, int h, uint32_t rgb, double alpha);

    std::shared_ptr<TextRasteriser> rasteriser_;
    std::string typeface_;
    std::map<std::pair<std::string, int>, Run> runs_;
    RgbaImage image_;
    bool changed_ = false;
    // What the picture shows now.
    std::tuple<int, int, std::string, std::string, std::string, double, double, bool, double> last_;
};

}  // namespace kst
