#pragma once
// The files built into the program: each file compressed on its own with
// Brotli at build time (or kept as it is when it is packed already) and linked
// in as one table with an index, so that a run unpacks only the files it
// reads, when it reads them.
#include <cstddef>
#include <map>
#include <memory>
#include <span>

#include "data/file_provider.h"

namespace kst {

// One file of the table: where its compressed bytes are and how big it unpacks.
struct EmbeddedEntry {
    std::string_view path;
    std::size_t offset;  // of its compressed bytes in the table
    std::size_t packedSize;
    std::size_t size;
    bool brotli;  // else the bytes are the file as it is
};

class EmbeddedFiles : public FileProvider {
  public:
    // Throws kst::Error "The built-in files are damaged." when an entry lies
    // outside the table, is too big, is listed twice, or is kept as it is
    // with two sizes.
    EmbeddedFiles(std::span<const uint8_t> packed, std::span<const EmbeddedEntry> entries);

    // Unpacks the file on every call: the game file store keeps what it reads.
    // Throws kst::Error "The built-in file {path} is damaged." when it does not
    // unpack to its listed size.
    std::optional<std::vector<uint8_t>> read(std::string_view path) const override;
    bool has(std::string_view path) const override;
    std::vector<std::string> list() const override;

  private:
    std::span<const uint8_t> packed_;
    std::map<std::string_view, EmbeddedEntry, std::less<>> entries_;
};

// The open content kit ("gamedata/..." with its manifest). Add it to the game
// file store after the data folder, so that the player's classic files win.
std::unique_ptr<FileProvider> makeKitProvider();
// Bytes the kit takes in the executable.
size_t kitTableSize();

}  // namespace kst
