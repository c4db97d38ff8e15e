/*
 * Runs the command-line import. It reads the options and paths, turns folders and files into
 * import inputs, and runs importGameFiles inside the store's saveImport so that each checked file
 * is written as it is found. Exit codes: 0 for help or success, 2 for a usage error, 1 for any
 * failure.
 */
#include "data/import_command.h"

#include <filesystem>

#include "data/import.h"
#include "data/object_store.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: kestrom import [--db FILE] PATH...\n"
    "  PATH: the classic game's installer (KST21.EXE), a zip of the game, its installed\n"
    "        folder, or single game files. --db names the storage file to fill.\n";

void listRefused(const std::vector<RefusedFile>& refused, std::ostream& err) {
    for (const auto& file : refused) err << "Not imported: " << file.name << ": " << file.message << '\n';
}

}  // namespace

int runImportCommand(const std::vector<std::string>& args, const GameFileChecker& checker, std::ostream& out,
                     std::ostream& err) {
    fs::path database = ObjectStore::defaultPath();
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        // Help wins wherever it stands, even after paths or --db.
        if (args[i] == "--help" || args[i] == "-h") {
            out << kUsage;
            return 0;
        }
        if (args[i] == "--db") {
            // --db takes the next argument as its file; at the end of the list it is a usage
            // error, and when --db is given more than once the last one is used.
            if (++i == args.size()) {
                err << kUsage;
                return 2;
            }
            database = args[i];
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        err << kUsage;
        return 2;
    }

    std::vector<ImportInput> inputs;
    for (const auto& path : paths) {
        std::error_code ec;
        // The error_code overloads keep an unreadable path from throwing, so it falls through to
        // the message below.
        if (fs::is_directory(path, ec)) {
            for (auto& input : folderInputs(path)) inputs.push_back(std::move(input));
        } else if (fs::is_regular_file(path, ec)) {
            inputs.push_back(fileInput(path));
        } else {
            // One bad path stops the command before anything is read or saved.
            err << "Could not read the files: " << path << " is neither a file nor a folder.\n";
            return 1;
        }
    }

    out << "Reading the game files\u2026\n";
    // Each file is saved as soon as it is checked; the store takes the import
    // only once it is complete.
    ObjectStore store(database);
    ImportReport report;
    bool saved = false;
    try {
        saved = store.saveImport([&](const ObjectStore::GameDataWriter& writer) {
            report = importGameFiles(
                inputs, checker,
                [&](const std::string& name, std::vector<uint8_t> bytes) { writer(name, bytes); },
                [&](const std::string& line) { out << line << '\n'; });
            // The listing happens inside the writer callback, after importGameFiles has returned
            // and before saveImport completes.
            listRefused(report.refused, err);
            out << "Found " << report.kept.size() << " game files. Saving them on this computer\u2026\n";
            for (const auto& [name, size] : report.kept) out << "  " << name << " (" << size << " bytes)\n";
        });
    } catch (const ImportError& e) {
        listRefused(e.refused(), err);
        err << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "Could not read the files: " << e.what() << '\n';
        return 1;
    }
    // False comes from the store itself, which is why its lastError gives the cause.
    if (!saved) {
        err << "The game files could not be saved in " << database.string() << ": " << store.lastError()
            << '\n';
        return 1;
    }
    out << "Ready!\n";
    return 0;
}

}  // namespace kst
