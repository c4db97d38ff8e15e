// The GPU classic renderer against the processor reference: the same draw lists must
// give the same code image and the same colours. Only pixels of translucent commands
// may differ, because the dither pattern depends on the GPU's tangent.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "render/classic_reference.h"
#include "render/gl/classic_renderer.h"
#include "render/gl/shader_program.h"
#include "render/screenshot.h"
#include "render_gl_window.h"

using namespace kst;

namespace {

Palette testPalette() {
    // Red is i, green 7i mod 256 and blue 255 - i, so index 2 gives (2, 14, 253).
    Palette p;
    for (int i = 0; i < 256; ++i)
        p.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>((i * 7) & 255), static_cast<uint8_t>(255 - i));
    return p;
}

RemapTables testRemaps() {
    // Table r maps i to (i(r + 3) + 17r) mod 256, so table 1 maps 10 to 57; table 4 is then
    // overwritten to send every index into 160..179.
    RemapTables t;
    for (int r = 0; r < kRemapTableCount; ++r)
        for (int i = 0; i < 256; ++i) t.tables[r][i] = static_cast<uint8_t>((i * (r + 3) + 17 * r) & 255);
    for (int i = 0; i < 256; ++i) t.tables[4][i] = static_cast<uint8_t>(160 + (i % 20));
    return t;
}

// A small generator so every run draws the same scene.
struct Lcg {
    uint32_t s;
    // The step wraps modulo 2^32 through unsigned overflow, so the same seed always gives the same
    // sequence.
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // The low 8 bits are dropped because they repeat with short periods; the result lies in lo..hi
    // inclusive, which needs hi >= lo.
    int range(int lo, int hi) {
        return lo + static_cast<int>((next() >> 8) % static_cast<uint32_t>(hi - lo + 1));
    }
};

struct Scene {
    // Surfaces are held by unique_ptr so the references add returns stay valid as the vector
    // grows.
    std::vector<std::unique_ptr<Surface>> surfaces;
    DrawList list;
    // density is the percent chance a pixel gets a random value 0..255; otherwise it is 0.
    Surface& add(int w, int h, int transparent, Lcg& rng, int density = 70) {
        auto s = std::make_unique<Surface>(w, h, transparent);
        for (auto& p : s->data)
            p = rng.range(0, 99) < density ? static_cast<uint8_t>(rng.range(0, 255))
                                           : static_cast<uint8_t>(0);
        surfaces.push_back(std::move(s));
        return *surfaces.back();
    }
};

struct Compared {
    int strictMismatches = 0;  // outside translucent commands: must be 0
    // ditherMismatches counts differing pixels inside the mask, ditherPixels all pixels inside it.
    int ditherMismatches = 0;
    int ditherPixels = 0;
};

// Pixels covered by translucent quads, where the GPU's precision may move the pattern.
std::vector<bool> ditherMask(const FramePlan& plan) {
    // The mask is at the plan's scale: each native pixel of a quad covers s by s device pixels,
    // clipped to the frame.
    const int s = plan.scale, w = plan.columns * s, h = plan.rows * s;
    std::vector<bool> mask(static_cast<size_t>(w) * h, false);
    for (const auto& q : plan.quads) {
        // Quads with full opacity, 255, are not translucent and stay out of the mask.
        if (q.opacity >= 255) continue;
        for (int y = std::max(0, q.y * s); y < std::min(h, (q.y + q.h) * s); ++y)
            for (int x = std::max(0, q.x * s); x < std::min(w, (q.x + q.w) * s); ++x)
                mask[static_cast<size_t>(y) * w + x] = true;
    }
    return mask;
}

Compared compare(const std::vector<uint8_t>& cpu, const std::vector<uint8_t>& gpu,
                 const std::vector<bool>& mask) {
    Compared c;
    // Both images are read 4 bytes per pixel for mask.size() pixels, so each must hold at least
    // that many; every strict mismatch is counted but only the first five are printed.
    for (size_t i = 0; i < mask.size(); ++i) {
        const bool same = std::equal(cpu.begin() + i * 4, cpu.begin() + i * 4 + 4, gpu.begin() + i * 4);
        if (mask[i]) {
            ++c.ditherPixels;
            c.ditherMismatches += !same;
        } else if (!same && ++c.strictMismatches <= 5) {
            ADD_FAILURE() << "pixel " << i % 100000 << " cpu " << int(cpu[i * 4]) << ","
                          << int(cpu[i * 4 + 1]) << "," << int(cpu[i * 4 + 2]) << "," << int(cpu[i * 4 + 3])
                          << " gpu " << int(gpu[i * 4]) << "," << int(gpu[i * 4 + 1]) << ","
                          << int(gpu[i * 4 + 2]) << "," << int(gpu[i * 4 + 3]);
        }
    }
    return c;
}

class RenderClassicGpu : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ASSERT failing in SetUp skips the test body; the renderer is made after the window
        // because it needs its GL context.
        window_ = std::make_unique<kst::testing::GlTestWindow>(640, 400);
        ASSERT_TRUE(window_->ok()) << window_->error();
        renderer_ = std::make_unique<ClassicRenderer>();
    }

    // Renders through both paths and compares the code image and the colours.
    void expectSame(const DrawList& list, RenderOptions options = {}, int W = 640, int H = 400) {
        const Palette pal = testPalette();
        const RemapTables remaps = testRemaps();
        // version_ grows with every call, so each render gets a new version for both the palette
        // and the remaps.
        PaletteInput in{&pal, &pal, ++version_, &remaps, version_};
        // The GPU renders first and its code and resolved images are read back before the
        // reference runs.
        renderer_->render(list, in, options, W, H);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const CodeImage gpuCode = renderer_->readCodeImage();
        const RgbaImage gpuRgba = renderer_->readResolvedImage();

        // The reference plans the same list with the viewport's extension, widened for remastered
        // or classic widescreen, then renders codes and resolves them with the same palette,
        // remaps and framebuffer options.
        const FramePlan plan =
            planClassicFrame(list, viewport(W, H, options.remastered || options.classicWidescreen).ext);
        const CodeImage cpuCode = renderIndexedReference(plan, remaps);
        const RgbaImage cpuRgba = resolveReference(cpuCode, pal, remaps, list.framebufferOptions());
        ASSERT_EQ(gpuCode.w, cpuCode.w);
        ASSERT_EQ(gpuCode.h, cpuCode.h);
        // One mask from the plan is applied to both the code image and the colour image.
        const auto mask = ditherMask(plan);
        const Compared code = compare(cpuCode.px, gpuCode.px, mask);
        const Compared rgba = compare(cpuRgba.px, gpuRgba.px, mask);
        EXPECT_EQ(code.strictMismatches, 0);
        EXPECT_EQ(rgba.strictMismatches, 0);
        // The pattern itself must agree almost everywhere.
        EXPECT_LE(code.ditherMismatches, code.ditherPixels / 50 + 2)
            << code.ditherMismatches << " of " << code.ditherPixels;
        // The code comparison is kept so a test can check that its list had translucent pixels at
        // all.
        lastDither_ = code;
    }

    std::unique_ptr<kst::testing::GlTestWindow> window_;
    std::unique_ptr<ClassicRenderer> renderer_;
    uint64_t version_ = 0;
    Compared lastDither_;
};

}  // namespace

TEST_F(RenderClassicGpu, EveryModeAndOptionMatchesTheReference) {
    Lcg rng{7};
    Scene sc;
    Surface& bg = sc.add(320, 200, -1, rng, 100);
    bg.source.kind = "background";
    Surface& sprite = sc.add(23, 31, 0, rng);
    Surface& shadow = sc.add(40, 60, 0, rng, 50);
    Surface& tintLow = sc.add(30, 20, 0, rng);
    // tintLow holds indices 0..95 and tintHigh 96..255, so the dark tint is tried on both ranges.
    for (auto& p : tintLow.data) p = static_cast<uint8_t>(p % 96);
    Surface& tintHigh = sc.add(30, 20, 0, rng);
    for (auto& p : tintHigh.data) p = static_cast<uint8_t>(96 + p % 160);
    Surface& small = sc.add(5, 4, 0, rng);
    Surface& shade = sc.add(100, 60, -1, rng, 100);
    for (auto& p : shade.data) p = 1;

    DrawList& d = sc.list;
    d.begin();
    d.draw(bg, 0, 0);
    d.draw(sprite, 10, 10);
    d.drawOffset(sprite, 40, 10, 48, 95);
    d.drawOffset(sprite, 70, 10, -30, 120);
    d.drawFull(sprite, 100, 10, 23, 31, 2, 0, 0, 255, 255, kFlipX, kOptRemapSprite);
    d.drawFull(sprite, 130, 10, 23, 31, 3, 0, 0, 255, 255, kFlipY, kOptRemapSprite | kOptRemapLowOnly);
    d.drawFull(sprite, 160, 10, 23, 31, 0, 0, 0, 255, 255, kFlipX | kFlipY, 0);
    d.drawSize(sprite, 190, 10, 50, 17);   // stretched
    d.drawSize(small, 250, 10, 3, 9);      // squeezed and stretched
    d.drawSize(sprite, 300, -10, 41, 60);  // off the edge
    d.drawFull(shadow, 20, 80, 40, 15, -1, 1, 0, 255, 255, 0, kOptShadow);
    d.drawFull(shadow, 35, 85, 40, 15, -1, 1, 0, 255, 255, kFlipX, kOptShadow);
    d.drawRemap(sprite, 80, 80, 1, 1, 0);
    d.drawRemap(sprite, 90, 90, 5, 2, kOptRemapSprite);
    d.drawFull(small, 120, 80, 10, 10, 0, 0, 0, 255, 255, 0, kOptAdd);
    d.drawFull(tintLow, 140, 80, 30, 20, 2, 0, 0, 255, 255, 0, kOptDarkTint);
    d.drawFull(tintHigh, 180, 80, 30, 20, 0, 0, 0, 255, 255, 0, kOptDarkTint);
    d.drawFull(tintLow, 220, 80, 30, 20, 0, 0, 0, 255, 255, 0, kOptDarkTint);
    d.drawRemap(shade, 200, 70, 3, 1, 0);  // a shade panel over a tint
    // These two draws are the only ones with a value below 255 in that position, so they are the
    // translucent ones behind the check on ditherPixels.
    d.drawFull(sprite, 10, 120, 64, 64, 0, 0, 0, 255, 128, 0, 0);
    d.drawFull(sprite, 80, 120, 64, 64, 4, 1, 0, 255, 60, 0, 0);
    expectSame(d);
    EXPECT_GT(lastDither_.ditherPixels, 0);

    // The same list must also match with the plain resolve option.
    d.setFramebufferOptions(kFramebufferPlainResolve);
    expectSame(d);
}

TEST_F(RenderClassicGpu, RandomDrawListsMatchTheReference) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        // SCOPED_TRACE adds the seed to every failure inside the loop.
        SCOPED_TRACE(seed);
        Lcg rng{seed};
        Scene sc;
        std::vector<Surface*> pool;
        for (int i = 0; i < 12; ++i)
            pool.push_back(&sc.add(rng.range(1, 48), rng.range(1, 48),
                                   rng.range(0, 3) == 0 ? -1 : rng.range(0, 2), rng));
        DrawList& d = sc.list;
        d.begin();
        for (int i = 0; i < 500; ++i) {
            Surface& s = *pool[static_cast<size_t>(rng.range(0, 11))];
            // A random 5-bit value, masked with 13 half the time, which clears the bits worth 2
            // and 16.
            const int options = rng.range(0, 31) & (rng.range(0, 1) ? 31 : 13);
            // About one draw in 21 takes huge values for the two numbers after the size; about one
            // in six has a value below 255 in the opacity position and so is translucent.
            const bool extreme = rng.range(0, 20) == 0;
            d.drawFull(s, rng.range(-40, 330), rng.range(-40, 210), rng.range(1, 80), rng.range(1, 80),
                       extreme ? rng.range(-100000, 100000) : rng.range(-2, 20),
                       extreme                ? rng.range(-5000, 5000)
                       : rng.range(0, 3) == 0 ? rng.range(1, 3)
                                              : 0,
                       rng.range(0, 3) == 0 ? rng.range(-100, 100) : 0,
                       rng.range(0, 3) == 0 ? rng.range(-5, 300) : 255,
                       rng.range(0, 5) == 0 ? rng.range(0, 254) : 255, rng.range(0, 3), options);
        }
        expectSame(d);
    }
}

TEST_F(RenderClassicGpu, WidenedArenaFrame) {
    Lcg rng{3};
    Scene sc;
    Surface& bg = sc.add(320, 200, -1, rng, 100);
    bg.source.kind = "background";
    Surface& wide = sc.add(576, 200, -1, rng, 100);
    Surface& sprite = sc.add(20, 20, 0, rng);
    DrawList& d = sc.list;
    d.begin();
    d.setWideStyle(1);
    d.setWideBackground(&wide);
    d.draw(bg, 0, 0);
    // At -30 and 310 the 20-wide sprite crosses both edges of the 320-column frame.
    d.draw(sprite, -30, 50);  // partly in the widened side
    d.draw(sprite, 310, 50);
    RenderOptions o;
    o.classicWidescreen = true;
    expectSame(d, o, 1920, 1080);
    // With classic widescreen the resolved image is 426 columns instead of 320.
    EXPECT_EQ(renderer_->readResolvedImage().w, 426);
}

TEST_F(RenderClassicGpu, HighResolutionLettersSupersample) {
    Lcg rng{5};
    Scene sc;
    Surface& bg = sc.add(320, 200, -1, rng, 100);
    Surface& letter = sc.add(24, 28, 0, rng, 50);
    // A 24 x 28 surface drawn at 6 x 7 has four source pixels per native pixel each way, and the
    // resolved image becomes four times 320, 1280 wide.
    letter.renderW = 6;
    letter.renderH = 7;
    Surface& sprite = sc.add(10, 10, 0, rng);
    DrawList& d = sc.list;
    d.begin();
    d.draw(bg, 0, 0);
    d.draw(sprite, 5, 5);
    d.draw(letter, 100, 100);
    d.drawFull(sprite, 20, 20, 10, 10, 0, 0, 0, 255, 100, 0, 0);
    expectSame(d);
    EXPECT_EQ(renderer_->readResolvedImage().w, 1280);
}

TEST_F(RenderClassicGpu, AtlasOverflowAndOversizedSurfacesAreCountedNotFatal) {
    Lcg rng{9};
    Scene sc;
    // Three of these cannot share one atlas: each needs its own shelf of 1408 rows.
    Surface& a = sc.add(4000, 1400, 0, rng, 1);
    Surface& b = sc.add(4000, 1400, 0, rng, 1);
    Surface& c = sc.add(4000, 1400, 0, rng, 1);
    // 4090 x 4 is larger than the atlas, so it is skipped for size, not for room.
    Surface& huge = sc.add(4090, 4, 0, rng);
    DrawList& d = sc.list;
    d.begin();
    d.draw(a, 0, 0);
    d.draw(b, 0, 0);
    d.draw(c, 0, 0);
    d.draw(huge, 0, 100);
    LogCapture log;
    const Palette pal = testPalette();
    const RemapTables remaps = testRemaps();
    PaletteInput in{&pal, &pal, 1, &remaps, 1};
    // Each of the three frames overflows: three overflow frames in a row, one atlas reset per
    // frame, and per frame one draw skipped for room and one for size.
    for (int i = 0; i < 3; ++i) renderer_->render(d, in, {}, 640, 400);
    EXPECT_EQ(renderer_->stats().overflowFrames, 3u);
    EXPECT_EQ(renderer_->stats().overflowStreak, 3u);
    EXPECT_EQ(renderer_->stats().atlasResets, 3u);
    EXPECT_EQ(renderer_->stats().skippedNoRoom, 3u);
    EXPECT_EQ(renderer_->stats().skippedTooLarge, 3u);
    EXPECT_TRUE(log.contains("[renderer] a 4090 x 4 surface is larger than the atlas and is not drawn"));
    // find and rfind agree only when the text occurs once, so the size message is logged once
    // although the surface is skipped three times.
    EXPECT_EQ(log.text().find("4090 x 4"), log.text().rfind("4090 x 4"));  // logged once

    // A frame that fits again ends the streak.
    d.begin();
    d.draw(a, 0, 0);
    renderer_->render(d, in, {}, 640, 400);
    EXPECT_EQ(renderer_->stats().overflowStreak, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderClassicGpu, ShaderAndFramebufferFailuresReportAndKeepTheWindow) {
    LogCapture log;
    try {
        gl::linkProgram("broken", "broken.vert", "#version 300 es\nvoid main() { nonsense; }", "resolve.frag",
                        gl::shaderSource("resolve.frag"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Shader broken.vert failed to compile: ", 0), 0u) << e.what();
    }
    try {
        // The fragment shader reads vMissing, which the vertex shader never writes, so both
        // compile and only the link fails.
        gl::linkProgram("unlinked", "a.vert", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
                        "b.frag",
                        "#version 300 es\nprecision mediump float;\nin vec2 vMissing;\nout vec4 o;\n"
                        "void main() { o = vec4(vMissing, 0.0, 1.0); }");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Program unlinked failed to link: ", 0), 0u) << e.what();
    }
    // A framebuffer with nothing attached is incomplete, and the message carries the status in
    // hex.
    gl::Framebuffer empty = gl::Framebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, empty.id());
    try {
        gl::checkFramebuffer();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Framebuffer incomplete: 0x8cd7");
    }
    // Binding 0 returns to the default framebuffer before the renderer draws again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_TRUE(log.contains("[renderer] Shader broken.vert failed to compile: "));
    EXPECT_TRUE(log.contains("[renderer] Program unlinked failed to link: "));
    EXPECT_TRUE(log.contains("[renderer] Framebuffer incomplete: 0x8cd7"));
    // The window and the renderer go on.
    EXPECT_NE(SDL_GetWindowID(window_->window()), 0u);
    DrawList d;
    d.begin();
    // After the failures an empty list must still render the same on both paths.
    expectSame(d);
}

TEST_F(RenderClassicGpu, PresentationFiltersPlaceAndShadeThePicture) {
    Lcg rng{11};
    Scene sc;
    Surface& bg = sc.add(320, 200, -1, rng, 100);
    DrawList& d = sc.list;
    d.begin();
    d.draw(bg, 0, 0);
    const Palette pal = testPalette();
    const RemapTables remaps = testRemaps();
    PaletteInput in{&pal, &pal, 1, &remaps, 1};
    // 800 x 400: sx = 5/3, sy = 2: the picture is 533 wide at x 133, black bars beside it.
    auto shot = [&](ScaleMode mode, int moveX = 0) {
        RenderOptions o;
        o.scaleMode = mode;
        // The offset is set before every render, so shots without one reset it to 0.
        d.moveTarget(moveX, 0);
        renderer_->render(d, in, o, 800, 400);
        return renderer_->readWindow(800, 400);
    };
    // Returns a pixel's red, green and blue, leaving out alpha.
    auto at = [](const RgbaImage& img, int x, int y) {
        const uint8_t* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The resolved native frame gives the colour each device pixel should show.
    const RgbaImage frame = [&] {
        renderer_->render(d, in, {}, 800, 400);
        return renderer_->readResolvedImage();
    }();
    auto native = [&](int nx, int ny) { return at(frame, nx, ny); };
    const RgbaImage sharp = shot(ScaleMode::SHARP);
    const RgbaImage smooth = shot(ScaleMode::SMOOTH);
    const RgbaImage crt = shot(ScaleMode::CRT);
    // x 50 and 790 lie in the bars, left of 133 and right of 666, where the 533-wide picture ends.
    EXPECT_EQ(at(sharp, 50, 200), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(sharp, 790, 200), (std::array<int, 3>{0, 0, 0}));
    // Inside a texel (native (100, 50) covers device x 133+166.7.., y 100..101) sharp shows the colour.
    EXPECT_EQ(at(sharp, 133 + 167, 101), native(100, 50));
    // CRT and smooth filter the picture, so their window images differ from sharp.
    EXPECT_NE(sharp.px, crt.px);
    EXPECT_NE(sharp.px, smooth.px);
    // The screen shake moves the picture by round(dx x sx) device pixels.
    const RgbaImage moved = shot(ScaleMode::SHARP, 3);
    // A shift of 3 native pixels times sx 5/3 is 5 device pixels, so the colour appears 5 to the
    // right and the picture now starts at 138, leaving x 135 black.
    EXPECT_EQ(at(moved, 133 + 167 + 5, 101), native(100, 50));
    EXPECT_EQ(at(moved, 135, 200), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(RenderClassicGpu, WindowScreenshotIsSavedAsPng) {
    Lcg rng{13};
    Scene sc;
    Surface& bg = sc.add(320, 200, -1, rng, 100);
    DrawList& d = sc.list;
    d.begin();
    d.draw(bg, 0, 0);
    const Palette pal = testPalette();
    const RemapTables remaps = testRemaps();
    PaletteInput in{&pal, &pal, 1, &remaps, 1};
    renderer_->render(d, in, {}, 640, 400);
    RgbaImage shot = renderer_->readWindow(640, 400);
    const RgbaImage frame = renderer_->readResolvedImage();

    const char* base = std::getenv("KESTROM_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(base && *base ? base : "/tmp") /
                                      ("render_gpu_shot_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // A fixed time gives a known file name; tm_year counts from 1900 and tm_mon from 0.
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    // The saver takes a function for its folder and writes in the background; waitIdle comes
    // before poll so the one result is ready.
    ScreenshotSaver saver([dir] { return dir; });
    saver.save(std::move(shot), screenshotFileName(t));
    saver.waitIdle();
    auto results = saver.poll();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].ok) << results[0].error;
    EXPECT_EQ(results[0].where, (dir / "KESTROM 2024-03-05 14-07-09.png").string());

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // libpng's simplified API reads the file back as RGBA at its stored size.
    ASSERT_TRUE(png_image_begin_read_from_file(&img, results[0].where.c_str()));
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    ASSERT_EQ(img.width, 640u);
    ASSERT_EQ(img.height, 400u);
    // 640 x 400: sx = 5/3, sy = 2, the picture 533 wide from x 53. Native (100, 50) lands
    // on device pixels 219.7..221.3 across, rows 100..101 from the top.
    const size_t device = (static_cast<size_t>(101) * 640 + 220) * 4;
    const size_t native = (static_cast<size_t>(50) * frame.w + 100) * 4;
    EXPECT_EQ(px[device], frame.px[native]);
    EXPECT_EQ(px[device + 1], frame.px[native + 1]);
    EXPECT_EQ(px[device + 2], frame.px[native + 2]);
    // x 10 is left of the picture's start at 53, so its red value is 0.
    EXPECT_EQ(px[(static_cast<size_t>(200) * 640 + 10) * 4], 0);  // the black bar
}
