/*
 * Adapts a shared BkScene to the SceneBk interface, refusing at construction a null scene or one
 * without palette or background, so the getters dereference without checks.
 */
#include "formats/bk_scene_view.h"

#include "core/error.h"

namespace kst {

BkSceneView::BkSceneView(std::shared_ptr<const BkScene> scene) : scene_(std::move(scene)) {
    if (!scene_ || scene_->palettes.empty()) throw Error("BK: no palette");
    if (!scene_->background) throw Error("BK: no background");
}

const Palette& BkSceneView::palette(size_t index) const {
    // An out-of-range index falls back to palette 0, which the constructor guarantees exists.
    return index < scene_->palettes.size() ? scene_->palettes[index] : scene_->palettes[0];
}

const RemapTables& BkSceneView::remaps(size_t index) const {
    // Missing remap sets fall back to the default-constructed identity_ member.
    return index < scene_->remaps.size() ? scene_->remaps[index] : identity_;
}

std::vector<int> BkSceneView::animationIds() const {
    // The model keeps animations by id, which is their order in the file.
    std::vector<int> ids;
    ids.reserve(scene_->infos.size());
    for (const auto& [id, info] : scene_->infos) ids.push_back(id);
    return ids;
}

}  // namespace kst
