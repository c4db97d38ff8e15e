#include "formats/anim_cache.h"

#include <algorithm>

#include "formats/anim_parser.h"

namespace kst {

AnimationScriptCache::AnimationScriptCache(size_t softLimitBytes)
    : softLimit_(softLimitBytes), nextSweepAt_(softLimitBytes) {}

std::shared_ptr<const AnimationScript> AnimationScriptCache::parse(std::string_view text) {
    if (auto it = scripts_.find(text); it != scripts_.end()) return it->second;
    if (textBytes_ + text.size() > nextSweepAt_) dropUnheld();
    auto script = std::make_shared<const AnimationScript>(parseAnimationScript(text));
    scripts_.emplace(std::string_view(script->source()), script);
    textBytes_ += text.size();
    return script;
}

void AnimationScriptCache::dropUnheld() {
    std::erase_if(scripts_, [this](const auto& entry) {
        if (entry.second.use_count() > 1) return false;
        textBytes_ -= entry.first.size();
        return true;
    });
    // When most scripts are still held, wait until the cache has doubled before
    // sweeping again, so that sweeps stay rare whatever the callers hold.
    nextSweepAt_ = std::max(softLimit_, 2 * textBytes_);
}

}  // namespace kst
