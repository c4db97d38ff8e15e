// Which environments count as a display, and which SDL drivers show nothing.
#include "host/display_check.h"

#include <gtest/gtest.h>

namespace {

// Each row passes display, wayland and driver to displayNamed; a null or empty value counts as
// absent, and any one non-empty value is enough to count as a display.
TEST(DisplayCheck, EnvironmentAndDrivers) {
    const struct {
        const char* display;
        const char* wayland;
        const char* driver;
        bool named;
    } cases[] = {
        {nullptr, nullptr, nullptr, false}, {"", "", "", false},
        {":0", nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "kmsdrm", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kst::displayNamed(c.display, c.wayland, c.driver), c.named)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
    }
    // Of the drivers tried, drawsNowhere is true for offscreen and dummy, and false for the window
    // systems and kmsdrm.
    for (const char* nowhere : {"offscreen", "dummy"}) EXPECT_TRUE(kst::drawsNowhere(nowhere)) << nowhere;
    for (const char* real : {"x11", "wayland", "kmsdrm", "windows", "cocoa"}) {
        EXPECT_FALSE(kst::drawsNowhere(real)) << real;
    }
}

}  // namespace
