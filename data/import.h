#pragma once
// Collecting the classic game files from what the player hands in: loose game
// files, the classic installer or a zip of the game (archives nested up to two
// deep), or an installed folder. Reading and unpacking are bounded so that a
// hostile or simply huge archive is refused with a message instead of
// exhausting memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "data/game_files.h"

namespace kst {

class ObjectStore;

// A problem with what was handed in; its message is shown as it stands.
class ImportError : public Error {
  public:
    using Error::Error;
};

// One handed-in file, read only when the import needs its bytes.
struct ImportInput {
    std::string name;  // a bare name or a path; only its last component counts
    uint64_t size = 0;
    std::function<std::vector<uint8_t>()> read;
};

ImportInput memoryInput(std::string name, std::vector<uint8_t> bytes);
ImportInput fileInput(const std::filesystem::path& file);
// Every file of a folder and of its sub-folders down to three levels below it,
// in name order; links to folders are not followed.
std::vector<ImportInput> folderInputs(const std::filesystem::path& folder);

struct ImportLimits {
    uint64_t fileBytes = uint64_t{64} << 20;    // one game file or nested archive
    uint64_t totalBytes = uint64_t{512} << 20;  // everything read and unpacked by one import
};

using ImportProgress = std::function<void(const std::string&)>;

// The game files found, by upper-cased name (a later file of a name replaces an
// earlier one). Throws ImportError with the message for the player; a handed-in
// file that cannot be read throws kst::Error.
FileMap collectImport(const std::vector<ImportInput>& files, const ImportProgress& progress,
                      const ImportLimits& limits = {});

// Makes the stored import's files known to the file store, to be read from the
// store on first use, when it holds every required file.
bool restoreImported(ObjectStore& store, GameFiles& files);

}  // namespace kst
