#pragma once
// Screen geometry: where the 320 x 200 frame (with its optional widened sides) sits
// in a window, and how window points map back to native pixels.
namespace kst {

inline constexpr int kNativeW = 320;
inline constexpr int kNativeH = 200;
inline constexpr int kMaxWideColumns = 128;  // per side

struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;  // output rectangle in device pixels
    double sx = 1, sy = 1;           // device pixels per native pixel
    double ext = 0;                  // extra native columns per side
};

struct NativePoint {
    double x = 0, y = 0;
};

// Native pixels are 5/6 as wide as they are tall, so 320 x 200 fills a 4:3 area.
Viewport viewport(int windowW, int windowH, bool allowWiden);
NativePoint canvasToNative(const Viewport& v, double px, double py);

}  // namespace kst
