#include "data/import.h"

#include <algorithm>
#include <optional>

#include "data/file_name.h"
#include "data/folder_provider.h"
#include "data/folder_walk.h"
#include "data/object_store.h"
#include "data/zip_reader.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kArchiveFrom = 100000;         // smaller .EXE/.ZIP files are not searched
constexpr uint64_t kNestedArchiveFrom = 1000000;  // smaller nested archives are not searched
constexpr int kNestingLimit = 2;
constexpr std::string_view kFirstFighter = "FIGHTR0.AF";

std::string describeLimit(uint64_t bytes) {
    constexpr uint64_t kMiB = uint64_t{1} << 20;
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Counts every byte the import reads or unpacks and refuses before it is allocated.
class ImportBudget {
  public:
    explicit ImportBudget(const ImportLimits& limits) : limits_(limits) {}

    void checkSize(const std::string& name, uint64_t size, uint64_t limit) const {
        if (size > limit) {
            throw ImportError(name + " is too big to import (more than " + describeLimit(limit) + ").");
        }
    }

    void charge(uint64_t size) {
        if (size > limits_.totalBytes - used_) {
            throw ImportError("These files unpack to more than " + describeLimit(limits_.totalBytes) +
                              ": hand in only the game's installer, a zip of it, or its folder.");
        }
        used_ += size;
    }

    // One unpacked file: a game file or a nested archive.
    void chargeFile(const std::string& name, uint64_t size) {
        checkSize(name, size, limits_.fileBytes);
        charge(size);
    }

  private:
    ImportLimits limits_;
    uint64_t used_ = 0;
};

bool endsWithArchive(const std::string& upper) {
    return upper.ends_with(".EXE") || upper.ends_with(".ZIP");
}

// One import under way: its budget, and every file found goes through the
// checker to `keep` (or to the refused list) before the next is read.
class ImportRun {
  public:
    ImportRun(const GameFileChecker& checker, const ImportKeep& keep, const ImportLimits& limits)
        : budget(limits), checker_(checker), keep_(keep) {}

    void offer(const std::string& upper, std::vector<uint8_t> bytes) {
        try {
            checker_.check(upper, bytes);
        } catch (const std::exception& e) {
            report_.refused.push_back({upper, e.what()});
            return;
        }
        const uint64_t size = bytes.size();
        keep_(upper, std::move(bytes));
        report_.kept[upper] = size;
    }

    ImportReport& report() { return report_; }

    ImportBudget budget;

  private:
    const GameFileChecker& checker_;
    const ImportKeep& keep_;
    ImportReport report_;
};

// The entry's upper-cased game file name, or none for anything else.
std::optional<std::string> gameFileEntry(const ZipEntry& entry) {
    if (entry.isFolder()) return std::nullopt;
    auto name = cleanFileName(entry.name);
    if (!name) return std::nullopt;
    std::string upper = upperName(*name);
    if (!isGameFileName(upper)) return std::nullopt;
    return upper;
}

void keepArchiveFiles(const ZipReader& reader, ImportRun& run) {
    for (const auto& entry : reader.entries()) {
        auto upper = gameFileEntry(entry);
        if (!upper) continue;
        run.budget.chargeFile(*cleanFileName(entry.name), entry.size);
        run.offer(*upper, reader.extract(entry));
    }
}

bool holdsFirstFighter(const ZipReader& reader) {
    return std::any_of(reader.entries().begin(), reader.entries().end(),
                       [](const ZipEntry& entry) { return gameFileEntry(entry) == kFirstFighter; });
}

// The archive that supplies the first fighter is this one when it holds it by
// name, else the first nested archive that does; that archive's game files are
// passed on. False when none does. Nested archives are unpacked one at a time.
bool keepSupplier(const ZipReader& reader, int depth, ImportRun& run) {
    if (holdsFirstFighter(reader)) {
        keepArchiveFiles(reader, run);
        return true;
    }
    if (depth >= kNestingLimit) return false;
    for (const auto& entry : reader.entries()) {
        if (entry.isFolder() || entry.size < kNestedArchiveFrom || !endsWithArchive(upperName(entry.name))) {
            continue;
        }
        auto name = cleanFileName(entry.name);
        run.budget.chargeFile(name ? *name : entry.name, entry.size);
        std::vector<uint8_t> archive = reader.extract(entry);
        auto nested = ZipReader::open(archive);
        if (nested && keepSupplier(*nested, depth + 1, run)) return true;
    }
    return false;
}

// Without a supplier of the first fighter the handed-in archive's own game
// files are what it gives.
void searchArchive(std::span<const uint8_t> bytes, ImportRun& run) {
    auto reader = ZipReader::open(bytes);
    if (!reader) return;
    if (!keepSupplier(*reader, 1, run)) keepArchiveFiles(*reader, run);
}

// A handed-in archive is not unpacked, so only the total bounds its size.
std::vector<uint8_t> readInput(const ImportInput& input, const std::string& name, uint64_t limit,
                               ImportBudget& budget) {
    budget.checkSize(name, input.size, limit);
    budget.charge(input.size);
    std::vector<uint8_t> bytes = input.read();
    // A file that grew since it was measured must not slip past the limits.
    if (bytes.size() > input.size) {
        budget.checkSize(name, bytes.size(), limit);
        budget.charge(bytes.size() - input.size);
    }
    return bytes;
}

}  // namespace

ImportInput memoryInput(std::string name, std::vector<uint8_t> bytes) {
    uint64_t size = bytes.size();
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return {std::move(name), size, [shared] { return *shared; }};
}

ImportInput fileInput(const fs::path& file) {
    std::error_code ec;
    uint64_t size = fs::file_size(file, ec);
    if (ec) size = 0;
    return {file.string(), size, [file] { return readWholeFile(file, file.filename().string()); }};
}

std::vector<ImportInput> folderInputs(const fs::path& folder) {
    std::vector<ImportInput> inputs;
    for (const fs::path& file : listFolderFiles(folder).files) inputs.push_back(fileInput(file));
    return inputs;
}

ImportReport importGameFiles(const std::vector<ImportInput>& files, const GameFileChecker& checker,
                             const ImportKeep& keep, const ImportProgress& progress,
                             const ImportLimits& limits) {
    ImportRun run(checker, keep, limits);
    for (const auto& input : files) {
        auto name = cleanFileName(input.name);
        if (!name) continue;
        std::string upper = upperName(*name);
        if (isGameFileName(upper)) {
            run.offer(upper, readInput(input, *name, limits.fileBytes, run.budget));
        } else if (endsWithArchive(upper) && input.size > kArchiveFrom) {
            if (progress) progress("Unpacking " + *name + "\u2026");
            std::vector<uint8_t> archive = readInput(input, *name, limits.totalBytes, run.budget);
            try {
                searchArchive(archive, run);
            } catch (const ImportError&) {
                throw;
            } catch (const Error& e) {
                throw ImportError(e.what(), run.report().refused);  // the archive reader's own message
            }
        }
    }
    ImportReport& report = run.report();
    std::vector<std::string> missing;
    bool refusedRequired = false;
    for (auto required : kRequiredGameFiles) {
        if (report.kept.contains(std::string(required))) continue;
        missing.emplace_back(required);
        refusedRequired |= std::any_of(report.refused.begin(), report.refused.end(),
                                       [&](const RefusedFile& f) { return f.name == required; });
    }
    if (missing.size() == kRequiredGameFiles.size() && !refusedRequired) {
        throw ImportError(
            "No Kestrom files were found there. Use KST21.EXE, a zip of the game, or its installed folder.",
            report.refused);
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
        throw ImportError("Some game files are missing: " + list + ".", report.refused);
    }
    return std::move(report);
}

FileMap collectImport(const std::vector<ImportInput>& files, const GameFileChecker& checker,
                      const ImportProgress& progress, const ImportLimits& limits) {
    FileMap found;
    importGameFiles(
        files, checker,
        [&](const std::string& name, std::vector<uint8_t> bytes) { found[name] = std::move(bytes); },
        progress, limits);
    return found;
}

bool restoreImported(ObjectStore& store, GameFiles& files) {
    auto stored = store.listGameData();
    if (!stored) return false;
    for (auto required : kRequiredGameFiles) {
        if (std::find(stored->begin(), stored->end(), required) == stored->end()) return false;
    }
    // Each file is read from the store when the game first asks for it.
    for (const std::string& name : *stored) {
        files.putLater(name, [path = store.path(), name] {
            ObjectStore at(path);
            auto bytes = at.readGameFile(name);
            if (!bytes) throw Error(at.lastError());
            return std::move(*bytes);
        });
    }
    return true;
}

}  // namespace kst
