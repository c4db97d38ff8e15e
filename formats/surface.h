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
    void touch() { ++version; }

  private:
    static uint64_t nextId();
};

}  // namespace kst
