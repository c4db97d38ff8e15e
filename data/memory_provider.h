#pragma once
// Files held in memory under their relative paths (an unpacked built-in table,
// or files a test lays out).
#include <map>

#include "data/file_provider.h"

namespace kst {

class MemoryProvider : public FileProvider {
  public:
    void add(std::string path, std::vector<uint8_t> bytes) { files_[std::move(path)] = std::move(bytes); }

    std::optional<std::vector<uint8_t>> read(std::string_view path) const override {
        auto it = files_.find(std::string(path));
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }

    bool has(std::string_view path) const override { return files_.contains(std::string(path)); }

    std::vector<std::string> list() const override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files_) names.push_back(name);
        return names;
    }

  private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace kst
