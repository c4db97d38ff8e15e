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

}  // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    fs::path database = ObjectStore::defaultPath();
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << kUsage;
            return 0;
        }
        if (args[i] == "--db") {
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
        if (fs::is_directory(path, ec)) {
            for (auto& input : folderInputs(path)) inputs.push_back(std::move(input));
        } else if (fs::is_regular_file(path, ec)) {
            inputs.push_back(fileInput(path));
        } else {
            err << "Could not read the files: " << path << " is neither a file nor a folder.\n";
            return 1;
        }
    }

    out << "Reading the game files\u2026\n";
    FileMap files;
    try {
        files = collectImport(inputs, [&](const std::string& line) { out << line << '\n'; });
    } catch (const ImportError& e) {
        err << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "Could not read the files: " << e.what() << '\n';
        return 1;
    }
    out << "Found " << files.size() << " game files. Saving them on this computer\u2026\n";
    for (const auto& [name, bytes] : files) out << "  " << name << " (" << bytes.size() << " bytes)\n";

    ObjectStore store(database);
    if (!store.saveImport(files)) {
        err << "The game files could not be saved in " << database.string() << ": " << store.lastError()
            << '\n';
        return 1;
    }
    out << "Ready!\n";
    return 0;
}

}  // namespace kst
