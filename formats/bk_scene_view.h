#pragma once
// A parsed BK scene model as what a scene uses of its file.
#include <memory>

#include "core/scene_bk.h"
#include "formats/bk_scene.h"

namespace kst {

class BkSceneView : public SceneBk {
  public:
    // Throws "BK: no palette" for a model without palettes, which no scene can show.
    explicit BkSceneView(std::shared_ptr<const BkScene> scene);

    const std::string& fileName() const override { return scene_->file; }
    const Surface& background() const override { return *scene_->background; }
    const Palette& palette(size_t index) const override;
    const RemapTables& remaps(size_t index) const override;
    std::vector<int> animationIds() const override;
    bool hasAnimation(int animId) const override { return scene_->infos.count(animId) != 0; }
    const BkScene& scene() const { return *scene_; }

  private:
    std::shared_ptr<const BkScene> scene_;
    RemapTables identity_;
};

}  // namespace kst
