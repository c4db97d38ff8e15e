#pragma once
// Serves files from a folder on disk. Each path component is matched without
// regard to case, because players copy the classic files with whatever case
// their system gave them ("gamedata/main.bk" serves "gamedata/MAIN.BK").
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/file_provider.h"

namespace kst {

class FolderProvider : public FileProvider {
  public:
    explicit FolderProvider(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // Paths with empty, "." or ".." components, or absolute ones, are never looked up.
    std::optional<std::vector<uint8_t>> read(std::string_view path) const override;
    bool has(std::string_view path) const override;
    // Walks at most four folders deep.
    std::vector<std::string> list() const override;

    // The file on disk that a relative path names, if any.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

  private:
    std::filesystem::path root_;
};

// Reads a whole file from disk; throws kst::Error "{what}: {cause}" when it cannot.
std::vector<uint8_t> readWholeFile(const std::filesystem::path& file, const std::string& what);
// Writes a whole file: under a temporary name first, renamed at the end, so a
// failed write leaves no half file. Throws kst::Error "{what}: {cause}".
void writeWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    const std::string& what);

}  // namespace kst
