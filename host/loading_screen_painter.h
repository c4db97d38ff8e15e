#pragma once
// Draws the loading screen into the window: the picture is made on the CPU at
// the drawable's size (render/loading_screen_image) and shown as one texture,
// blended over what is there while it fades. Needs a current GL ES 3 context.
#include <memory>
#include <string>

#include "render/gl/gl_object.h"
#include "render/loading_screen_image.h"

namespace kst {

// The loading screen's typeface key: fonts/Orbitron.ttf where it is found (the
// data folder, or beside the program), else the system's sans-serif.
std::string loadingTypeface(TextRasteriser& rasteriser, const std::string& dataFolder);

class LoadingScreenPainter {
  public:
    explicit LoadingScreenPainter(std::unique_ptr<LoadingScreenImage> image);
    void draw(const LoadingScreenView& view, const LoadingScreenTexts& texts, int drawableW, int drawableH);

  private:
    std::unique_ptr<LoadingScreenImage> image_;
    gl::Program program_;
    gl::Texture texture_;
    gl::VertexArray vao_;
    int texW_ = 0, texH_ = 0;
};

}  // namespace kst
