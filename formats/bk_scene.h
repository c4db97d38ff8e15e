#pragma once
// The scene model a scene holds: built from a parsed BK file and cached per file name.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/animation_data.h"
#include "formats/bk.h"

namespace kst {

struct BkInfo {
    int chainHit = 0;
    int chainNoHit = 0;
    int repeat = 0;
    int probability = 0;
    int hazardDamage = 0;
    std::string footerString;
    AnimationData ani;
};

// Columns added to a widened background (128 on each side).
inline constexpr int kWideExtra = 256;

class BkScene {
  public:
    uint32_t fileId = 0;
    std::string file;
    std::shared_ptr<Surface> background;  // transparent -1, key "{file}/bg"
    std::map<int, BkInfo> infos;
    std::vector<Palette> palettes;
    std::vector<RemapTables> remaps;
    std::array<uint8_t, kSoundTableSize> soundTranslationTable{};
    // A wide background supplied with the file (ARENA{n}.WID); replaces the generated one.
    std::shared_ptr<Surface> attachedWide;

    // The wide variant: the attached one, else the mirrored one, rebuilt when
    // the background's version changes.
    std::shared_ptr<Surface> wideBackground() const;

  private:
    mutable std::shared_ptr<Surface> generatedWide_;
    mutable uint64_t generatedFor_ = 0;
    mutable uint32_t generatedVersion_ = 0;
};

// `wid`: the bytes of ARENA{n}.WID when the mod overlay has them.
std::shared_ptr<BkScene> buildBkScene(const BkFile& bk, const std::string& file,
                                      std::optional<std::span<const uint8_t>> wid = std::nullopt);
const BkInfo* bkInfo(const BkScene& scene, int id);

// Background width + 256 columns: column t shows source column t - 128,
// mirrored at the edges and clamped into the image.
std::unique_ptr<Surface> makeWideBackground(const Surface& background);
// A WID file (u16 width, u16 height, sprite-coded pixels) for this background,
// or none when it is too short or its size does not match; the size is checked
// before anything is decoded.
std::unique_ptr<Surface> readWideBackground(std::span<const uint8_t> wid, const Surface& background);
std::vector<uint8_t> writeWideBackground(const Surface& wide);

}  // namespace kst
