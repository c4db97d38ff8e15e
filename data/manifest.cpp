/*
 * Parses the manifest with nlohmann::json in non-throwing mode, so text that is not JSON gives a
 * discarded value instead of an exception. Only a malformed entry throws.
 */
#include "data/manifest.h"

#include <nlohmann/json.hpp>

#include "core/error.h"

namespace kst {

std::optional<std::vector<ManifestEntry>> parseManifest(std::span<const uint8_t> bytes) {
    auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto files = doc.find("files");
    if (files == doc.end() || !files->is_array()) return std::nullopt;
    std::vector<ManifestEntry> entries;
    entries.reserve(files->size());
    for (const auto& item : *files) {
        auto name = item.find("name");
        if (!item.is_object() || name == item.end() || !name->is_string()) {
            // entries.size() is the index of the bad item, so a bad third item is reported as "Bad
            // entry 2".
            throw Error("Bad entry " + std::to_string(entries.size()) + " in gamedata/manifest.json");
        }
        ManifestEntry entry{name->get<std::string>(), 0};
        auto size = item.find("size");
        // is_number_unsigned is false for negative and floating-point numbers, so those sizes stay
        // 0.
        if (size != item.end() && size->is_number_unsigned()) entry.size = size->get<uint64_t>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace kst
