#pragma once
// The files built into the program: a ZIP archive compressed with Brotli,
// generated at build time and linked in as a table. Unpacked once, when the
// provider is made; served by the paths stored in the archive.
#include <cstddef>
#include <map>
#include <memory>
#include <span>

#include "data/file_provider.h"

namespace kst {

class EmbeddedFiles : public FileProvider {
  public:
    // Throws kst::Error "The built-in files are damaged." when the table does
    // not unpack to `unpackedSize` bytes of a readable archive.
    EmbeddedFiles(std::span<const uint8_t> compressed, size_t unpackedSize);

    std::optional<std::vector<uint8_t>> read(std::string_view path) const override;
    std::vector<std::string> list() const override;

  private:
    std::map<std::string, std::vector<uint8_t>, std::less<>> files_;
};

// The open content kit ("gamedata/..." with its manifest). Add it to the game
// file store after the data folder, so that the player's classic files win.
std::unique_ptr<FileProvider> makeKitProvider();
// Bytes the kit takes in the executable.
size_t kitTableSize();

}  // namespace kst
