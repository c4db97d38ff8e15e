/*
 * Checks the screenshot helpers: the file name built from a local time, which key events take a
 * shot, and the background saver. Each saver test writes into its own fresh folder. It waits for
 * the saver to go idle, then polls the results, which come back in save order. It decodes the
 * saved PNG to compare pixels with what was sent. One test lets the saver go out of scope and
 * checks that every queued file still reaches the disk.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "render/screenshot.h"

using namespace kst;
namespace fs = std::filesystem;

namespace {

// Uses KESTROM_TEST_TMP when set and non-empty, else the system temp folder. The process id in the
// name keeps concurrent test runs apart, and the folder is emptied first so old files cannot pass
// a check.
fs::path freshDir(const std::string& name) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    fs::path p = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                 ("render_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Decodes with libpng's simplified API into 8-bit RGBA. A failed header read returns an image of
// size 0, and a failed pixel read leaves px empty, so any comparison with real pixels fails.
RgbaImage decodePng(const std::vector<uint8_t>& bytes) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    RgbaImage out;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return out;
    img.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(img.width);
    out.h = static_cast<int>(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) out.px.clear();
    return out;
}

// Fills every byte from its index and the seed, so pictures of the same size but a different seed
// differ, and a swapped or shifted byte changes the decoded result.
RgbaImage picture(int w, int h, uint8_t seed) {
    RgbaImage p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = static_cast<uint8_t>(i * 37 + seed);
    return p;
}

}  // namespace

TEST(RenderScreenshot, FileNameFromLocalTime) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* want;
    };
    const Case cases[] = {{2024, 3, 5, 14, 7, 9, "KESTROM 2024-03-05 14-07-09.png"},
                          {1999, 12, 31, 23, 59, 59, "KESTROM 1999-12-31 23-59-59.png"},
                          {2030, 1, 1, 0, 0, 0, "KESTROM 2030-01-01 00-00-00.png"}};
    for (const auto& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
        t.tm_year = c.y - 1900;
        t.tm_mon = c.mo - 1;
        t.tm_mday = c.d;
        t.tm_hour = c.h;
        t.tm_min = c.mi;
        t.tm_sec = c.s;
        EXPECT_EQ(screenshotFileName(t), c.want);
    }
}

TEST(RenderScreenshot, KeysThatTakeAScreenshot) {
    struct Case {
        const char* code;
        bool pressed, repeat, want;
    };
    // F12 fires on press, PrintScreen fires on release, and no key fires on a repeat; other keys
    // never fire.
    const Case cases[] = {
        {"F12", true, false, true},          {"F12", false, false, false},
        {"F12", true, true, false},          {"PrintScreen", false, false, true},
        {"PrintScreen", true, false, false}, {"PrintScreen", false, true, false},
        {"F11", true, false, false},         {"KeyS", true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isScreenshotKey(c.code, c.pressed, c.repeat), c.want)
            << c.code << " pressed " << c.pressed << " repeat " << c.repeat;
    }
}

TEST(RenderScreenshot, SaverWorksOffTheCallingThreadAndReportsBack) {
    const fs::path dir = freshDir("saver");
    ScreenshotSaver saver([dir] { return dir; });
    saver.save(picture(8, 4, 1), "KESTROM 2024-03-05 14-07-09.png");
    saver.save(picture(3, 3, 2), "KESTROM 2024-03-05 14-07-10.png");
    // An image with no pixels is expected to fail its save while the two saves before it still
    // succeed.
    saver.save(RgbaImage{4, 4, {}}, "broken.png");
    saver.waitIdle();
    auto results = saver.poll();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].where, (dir / "KESTROM 2024-03-05 14-07-09.png").string());
    EXPECT_EQ(decodePng(readFile(results[0].where)).px, picture(8, 4, 1).px);
    EXPECT_EQ(screenshotToast(results[0]), "Screenshot saved: " + results[0].where);
    EXPECT_TRUE(results[1].ok);
    EXPECT_FALSE(results[2].ok);
    EXPECT_EQ(screenshotToast(results[2]), "The screenshot could not be saved.");
    // poll() hands each result over once; a second poll with nothing new saved returns empty.
    EXPECT_TRUE(saver.poll().empty());
    // For this hand-built ok result the toast is expected without the path appended.
    EXPECT_EQ(screenshotToast({true, "a.png", "a.png", ""}), "Screenshot saved");

    // A folder that cannot be made fails the save but not the saver.
    ScreenshotSaver bad([dir] { return dir / "KESTROM 2024-03-05 14-07-09.png" / "sub"; });
    bad.save(picture(2, 2, 3), "x.png");
    bad.waitIdle();
    auto r = bad.poll();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].ok);
    EXPECT_FALSE(r[0].error.empty());
}

TEST(RenderScreenshot, SaverFinishesQueuedWorkWhenDestroyed) {
    const fs::path dir = freshDir("drain");
    {
        // The saver is destroyed right after queueing, so the four files below can only exist if
        // the destructor finishes the queue first.
        ScreenshotSaver saver([dir] { return dir; });
        for (int i = 0; i < 4; ++i)
            saver.save(picture(16, 16, static_cast<uint8_t>(i)), std::to_string(i) + ".png");
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(fs::exists(dir / (std::to_string(i) + ".png"))) << i;
}
