/*
 * Paints the loading screen: picks its typeface, and each frame has the CPU-side image render at
 * the drawable's size, puts it in one texture and draws it over the window's framebuffer as a
 * four-vertex strip. The texture gets new storage only when the size changes and is rewritten only
 * when the image reports a change.
 */
#include "host/loading_screen_painter.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "render/gl/shader_program.h"

namespace kst {

namespace {

// Deleter for strings SDL allocates, which go back through SDL_free.
struct SdlText {
    void operator()(char* p) const { SDL_free(p); }
};

}  // namespace

std::string loadingTypeface(TextRasteriser& rasteriser, const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> places{fs::path(dataFolder) / "fonts" / "Orbitron.ttf"};
    // SDL_GetBasePath can return null; the two places beside the program are then not tried.
    if (std::unique_ptr<char, SdlText> base(SDL_GetBasePath()); base) {
        places.push_back(fs::path(base.get()) / "fonts" / "Orbitron.ttf");
        places.push_back(fs::path(base.get()) / ".." / "fonts" / "Orbitron.ttf");
    }
    std::error_code ec;
    for (const fs::path& p : places) {
        // The first existing file wins, in the order data folder, program folder, its parent; the
        // key is its absolute path with "#0" appended.
        if (fs::is_regular_file(p, ec)) return fs::absolute(p, ec).string() + "#0";
    }
    constexpr std::array<std::string_view, 1> kSans{"sans-serif"};
    return rasteriser.typeface(kSans);
}

LoadingScreenPainter::LoadingScreenPainter(std::unique_ptr<LoadingScreenImage> image)
    : image_(std::move(image)),
      program_(gl::buildProgram("loading screen", "fullscreen.vert", "overlay_image.frag")),
      texture_(gl::Texture::make()),
      vao_(gl::VertexArray::make()) {
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    // The texture has the drawable's size, so nearest filtering maps its pixels one to one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void LoadingScreenPainter::draw(const LoadingScreenView& view, const LoadingScreenTexts& texts, int drawableW,
                                int drawableH) {
    const RgbaImage& img = image_->draw(view, texts, drawableW, drawableH);
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new size needs fresh storage; at the same size the upload is skipped on frames where the
    // image did not change.
    if (img.w != texW_ || img.h != texH_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.px.data());
        texW_ = img.w;
        texH_ = img.h;
    } else if (image_->changed()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, img.px.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableW, drawableH);
    glEnable(GL_BLEND);
    // Source colour is added unscaled, so the image's colours are taken as already multiplied by
    // their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    glUniform1i(glGetUniformLocation(program_.id(), "uImage"), 0);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The vertex array binding and blending are put back so whatever draws next starts from
    // defaults.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace kst
