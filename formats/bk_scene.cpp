/*
 * Turns a parsed BK file into the runtime scene model and makes the widened background that scenes
 * draw. buildBkScene copies each occupied animation slot into an id-keyed BkInfo with its built
 * animation data, wraps the background pixels in a Surface and attaches a supplied WID picture
 * when its size fits. wideBackground prefers that attached picture and otherwise mirrors the
 * background lazily. writeWideBackground emits the u16 width, u16 height, sprite-coded layout that
 * readWideBackground reads back.
 */
#include "formats/bk_scene.h"

#include <algorithm>
#include <cstdint>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/sprite.h"

namespace kst {

std::shared_ptr<Surface> BkScene::wideBackground() const {
    if (attachedWide) return attachedWide;
    if (!background) return nullptr;
    // The generated copy lives in mutable members, so this const getter rebuilds it only when
    // nothing is cached or the background's id or version differs from those recorded at the last
    // build.
    if (!generatedWide_ || generatedFor_ != background->id || generatedVersion_ != background->version) {
        generatedWide_ = makeWideBackground(*background);
        generatedFor_ = background->id;
        generatedVersion_ = background->version;
    }
    return generatedWide_;
}

std::shared_ptr<BkScene> buildBkScene(const BkFile& bk, const std::string& file,
                                      std::optional<std::span<const uint8_t>> wid) {
    auto scene = std::make_shared<BkScene>();
    scene->fileId = bk.fileId;
    scene->file = file;
    SpriteSurfaces surfaces(file);
    for (int id = 0; id < kBkAnimSlots; ++id) {
        const auto& a = bk.anims[id];
        // Empty slots get no BkInfo, so infos holds only ids the file fills and bkInfo returns
        // null for the rest.
        if (!a) continue;
        BkInfo info;
        info.chainHit = a->chainHit;
        info.chainNoHit = a->chainNoHit;
        info.repeat = a->repeat;
        info.probability = a->probability;
        info.hazardDamage = a->hazardDamage;
        info.footerString = a->footerString;
        info.ani = buildAnimationData(a->body, id, surfaces);
        scene->infos.emplace(id, std::move(info));
    }
    scene->background = std::make_shared<Surface>(bk.width, bk.height, bk.background, -1);
    scene->background->source = {"background", file + "/bg"};
    // A WID whose size does not match yields null here, leaving wideBackground to generate the
    // mirrored copy.
    if (wid) scene->attachedWide = readWideBackground(*wid, *scene->background);
    scene->palettes = bk.palettes;
    scene->remaps = bk.remaps;
    scene->soundTranslationTable = bk.soundTable;
    return scene;
}

const BkInfo* bkInfo(const BkScene& scene, int id) {
    auto it = scene.infos.find(id);
    return it == scene.infos.end() ? nullptr : &it->second;
}

std::unique_ptr<Surface> makeWideBackground(const Surface& bg) {
    const int w = bg.w, h = bg.h, wideW = w + kWideExtra;
    auto wide = std::make_unique<Surface>(wideW, h, -1);
    wide->source = {bg.source.kind, bg.source.key + "#ext"};
    // An empty background returns the wide surface unfilled, since there is no source column to
    // mirror.
    if (w == 0) return wide;
    for (int t = 0; t < wideW; ++t) {
        // For width 320: t 0 reads column 127, t 127 and t 128 read 0, t 448 reads 319 and t 575
        // reads 192. The clamp matters for images narrower than 128: width 10 at t 0 gives 127,
        // then -108, clamped to 0.
        int r = t - kWideExtra / 2;
        if (r < 0) r = -r - 1;
        if (r >= w) r = 2 * w - r - 1;
        r = std::clamp(r, 0, w - 1);
        for (int y = 0; y < h; ++y)
            wide->data[static_cast<size_t>(y) * wideW + t] = bg.data[static_cast<size_t>(y) * w + r];
    }
    return wide;
}

std::unique_ptr<Surface> readWideBackground(std::span<const uint8_t> wid, const Surface& bg) {
    if (wid.size() < 4) return nullptr;
    BinaryReader r(wid);
    int w = r.u16(), h = r.u16();
    if (w != bg.w + kWideExtra || h != bg.h) return nullptr;
    auto wide = std::make_unique<Surface>(w, h, -1);
    wide->data = decodeSpritePixels(wid.subspan(4), w, h);
    wide->source = {bg.source.kind, bg.source.key + "#ext"};
    return wide;
}

std::vector<uint8_t> writeWideBackground(const Surface& wide) {
    if (wide.w > 65535 || wide.h > 65535)
        throw Error("a " + std::to_string(wide.w) + " x " + std::to_string(wide.h) +
                    " wide background is too big to store");
    BinaryWriter w(4 + wide.data.size());
    w.u16(static_cast<uint32_t>(wide.w));
    w.u16(static_cast<uint32_t>(wide.h));
    w.bytes(encodeSpritePixels(wide.data, wide.w, wide.h, SIZE_MAX));
    return w.take();
}

}  // namespace kst
