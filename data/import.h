#pragma once
// Collecting the classic game files from what the player hands in: loose game
// files, the classic installer or a zip of the game (archives nested up to two
// deep), or an installed folder. Reading and unpacking are bounded so that a
// hostile or simply huge archive is refused with a message instead of
// exhausting memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/error.h"
#include "data/game_files.h"

namespace kst {

class ObjectStore;

// A game file that its format's reader refused, so it was not kept.
struct RefusedFile {
    std::string name;     // upper-cased
    std::string message;  // the reader's
    bool operator==(const RefusedFile&) const = default;
};

// A problem with what was handed in; its message is shown as it stands. The
// files refused before it are listed beside it.
class ImportError : public Error {
  public:
    explicit ImportError(const std::string& message, std::vector<RefusedFile> refused = {})
        : Error(message), refused_(std::move(refused)) {}
    const std::vector<RefusedFile>& refused() const { return refused_; }

  private:
    std::vector<RefusedFile> refused_;
};

// Reads one game file with the reader of its format, so that an import keeps
// only files the game can open. The readers live above this floor, which is
// why the import is handed one.
class GameFileChecker {
  public:
    virtual ~GameFileChecker() = default;
    // Throws kst::Error with the reader's message when the bytes do not read
    // as the game file of that (upper-cased) name.
    virtual void check(const std::string& name, std::span<const uint8_t> bytes) const = 0;
};

// One handed-in file, read only when the import needs its bytes.
struct ImportInput {
    std::string name;  // a bare name or a path; only its last component counts
    uint64_t size = 0;
    std::function<std::vector<uint8_t>()> read;
};

ImportInput memoryInput(std::string name, std::vector<uint8_t> bytes);
ImportInput fileInput(const std::filesystem::path& file);
// The files of a folder as listFolderFiles walks it: sub-folders down to three
// levels below it, in name order, links to folders not followed, the number of
// entries capped.
std::vector<ImportInput> folderInputs(const std::filesystem::path& folder);

struct ImportLimits {
    uint64_t fileBytes = uint64_t{64} << 20;    // one game file or nested archive
    uint64_t totalBytes = uint64_t{512} << 20;  // everything read and unpacked by one import
};

using ImportProgress = std::function<void(const std::string&)>;
// Receives each checked game file as soon as it is found, so that an import
// holds one file at a time. A later file of a name replaces an earlier one.
using ImportKeep = std::function<void(const std::string& name, std::vector<uint8_t> bytes)>;

struct ImportReport {
    std::map<std::string, uint64_t> kept;  // upper-cased name -> size of the file kept last
    std::vector<RefusedFile> refused;      // in the order they were met
};

// Finds the game files in what was handed in, checks each with its reader and
// passes the good ones to `keep`. Throws ImportError with the message for the
// player when a required file is missing or was refused; a handed-in file that
// cannot be read throws kst::Error.
ImportReport importGameFiles(const std::vector<ImportInput>& files, const GameFileChecker& checker,
                             const ImportKeep& keep, const ImportProgress& progress,
                             const ImportLimits& limits = {});

// importGameFiles into a map of the kept files by upper-cased name.
FileMap collectImport(const std::vector<ImportInput>& files, const GameFileChecker& checker,
                      const ImportProgress& progress, const ImportLimits& limits = {});

// Makes the stored import's files known to the file store, to be read from the
// store on first use, when it holds every required file.
bool restoreImported(ObjectStore& store, GameFiles& files);

}  // namespace kst
