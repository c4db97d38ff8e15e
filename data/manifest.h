#pragma once
// "gamedata/manifest.json": the list of classic files the game ships with.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kst {

struct ManifestEntry {
    std::string name;
    uint64_t size = 0;
};

// None when the text is not JSON, not an object, or its `files` member is not an
// array. An entry that is not an object with a string `name` throws kst::Error;
// a missing, negative or non-integer `size` counts as 0.
std::optional<std::vector<ManifestEntry>> parseManifest(std::span<const uint8_t> bytes);

}  // namespace kst
