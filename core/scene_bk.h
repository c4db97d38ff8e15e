#pragma once
// What a scene uses of its parsed BK file. The scene model of the formats
// layer implements it; the game state gets them through a loader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"

namespace kst {

class SceneBk {
  public:
    virtual ~SceneBk() = default;

    virtual const std::string& fileName() const = 0;
    virtual const Surface& background() const = 0;
    virtual const Palette& palette(size_t index) const = 0;
    virtual const RemapTables& remaps(size_t index) const = 0;
    // Animation ids in the file's order.
    virtual std::vector<int> animationIds() const = 0;
    virtual bool hasAnimation(int animId) const = 0;
};

// Loads and parses a BK file by name; throws the file store's error when absent.
using BkLoader = std::function<std::shared_ptr<const SceneBk>(const std::string& file)>;

}  // namespace kst
