#pragma once
// Parsed animation strings keyed by their exact text, so that every object that
// plays the same string shares one script. Owned by the game's data context (one
// per run, one per test), never global; used on the game thread only.
//
// Bound: the strings that reach the cache are those of loaded fighter and scene
// files plus a few the engine builds, a few hundred kilobytes in all. Should text
// from somewhere else pile up past the soft limit, the scripts that no object
// holds any longer are dropped; scripts still held stay shared.
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "formats/anim_script.h"

namespace kst {

class AnimationScriptCache {
  public:
    static constexpr size_t kDefaultSoftLimitBytes = size_t{4} << 20;

    explicit AnimationScriptCache(size_t softLimitBytes = kDefaultSoftLimitBytes);
    AnimationScriptCache(const AnimationScriptCache&) = delete;
    AnimationScriptCache& operator=(const AnimationScriptCache&) = delete;

    // The script of `text`, parsed on first use.
    std::shared_ptr<const AnimationScript> parse(std::string_view text);

    size_t size() const { return scripts_.size(); }
    // Sum of the cached texts' lengths, what the soft limit is measured in.
    size_t textBytes() const { return textBytes_; }

  private:
    void dropUnheld();

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Keys view the text each script keeps, so a text is stored once.
    std::unordered_map<std::string_view, std::shared_ptr<const AnimationScript>, TextHash, std::equal_to<>>
        scripts_;
    size_t softLimit_;
    size_t nextSweepAt_;
    size_t textBytes_ = 0;
};

}  // namespace kst
