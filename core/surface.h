#pragma once
// A palette-indexed image in memory: sprites, backgrounds, generated pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kst {

struct SurfaceSource {
    std::string kind;  // "sprite", "background", "photo", "generated" or empty
    std::string key;
};

class Surface {
  public:
    Surface(int w, int h, int transparent = 0);
    // A shorter array is copied into a zeroed array of the full size.
    Surface(int w, int h, const std::vector<uint8_t>& data, int transparent = 0);

    uint64_t id = 0;       // unique, ascending at creation: keys texture caches
    uint32_t version = 0;  // bumped on every pixel change so caches refresh
    int w = 0, h = 0;
    int renderW = 0, renderH = 0;
    int transparent = 0;  // index not drawn; -1 for none
    std::vector<uint8_t> data;
    SurfaceSource source;

    std::unique_ptr<Surface> clone() const;

    uint8_t getPixel(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : data[static_cast<size_t>(y) * w + x];
    }
    void setPixel(int x, int y, uint8_t v);
    void clear(uint8_t v = 0);
    void fillRect(int x, int y, int rw, int rh, uint8_t v);
    void line(int x0, int y0, int x1, int y1, uint8_t v);
    void rect(int x, int y, int rw, int rh, uint8_t v);
    void rectBevel(int x, int y, int rw, int rh, uint8_t top, uint8_t bottom, uint8_t right, uint8_t left);
    // Copies a rectangle of src to (dx, dy), clipped on both sides, optionally mirrored.
    void blit(const Surface& src, int sx, int sy, int sw, int sh, int dx, int dy, bool mirror = false);
    void flattenToMask(uint8_t v);
    // Robot colours (below 96) to the grey ramp at 208 at level k (0..15).
    void convertHarToGrayscale(int k);
    // Indices from..to (inclusive) in blocks of n: the first k shades of each
    // block collapse onto the block's first entry.
    void compressIndexBlocks(int from, int to, int n, int k);
    // Indices from..to (inclusive) whose offset t = v - from satisfies t - k < from
    // become base - |t - k|.
    void compressRemap(int from, int to, int base, int k);
    // Where both pixels are non-zero, the low 4 bits (the shade) are scaled by the
    // decal's value / 16, keeping the high 4 bits (the ramp).
    void multiplyDecal(const Surface& decal);
    void touch() { ++version; }

  private:
    static uint64_t nextId();
};

}  // namespace kst
