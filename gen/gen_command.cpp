/*
 * Runs the gen command: it parses ROBOT and the --af, --sheet and --threads options, looks the
 * robot up among the built-in definitions, builds it once and writes whichever outputs were asked
 * for. It returns 2 for a usage error, 1 when the robot is unknown or building or writing fails,
 * and 0 otherwise.
 */
#include "gen/gen_command.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "core/error.h"
#include "gen/contact_sheet.h"
#include "gen/definition_registry.h"
#include "gen/fighter_build.h"
#include "gen/fighter_file.h"

namespace kst {
namespace {

constexpr const char* kUsage =
    "usage: gen ROBOT [--af OUT.AF] [--sheet OUT.png] [--threads N]   (ROBOT: 11 to 14)";

// Truncates any existing file; the second check catches a write that failed after the file opened.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw Error("cannot write " + path);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw Error("cannot write " + path);
}

}  // namespace

int runGenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string robot, sheetPath, afPath;
    // Defaults to the hardware thread count, or to 1 when that count is reported as 0.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given as the last argument has no value, so it falls through to the usage
        // error.
        if ((a == "--sheet" || a == "--af" || a == "--threads") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (a == "--sheet") {
                sheetPath = v;
            } else if (a == "--af") {
                afPath = v;
            } else {
                // A value that is not a number becomes 0, so it fails the same 1 to 64 range
                // check.
                try {
                    threads = std::stoi(v);
                } catch (...) {
                    threads = 0;
                }
                if (threads < 1 || threads > 64) {
                    err << "gen: --threads takes 1 to 64\n";
                    return 2;
                }
            }
        } else if (robot.empty() && !a.empty() && a[0] != '-') {
            robot = a;
        } else {
            err << kUsage << "\n";
            return 2;
        }
    }
    if (robot.empty() || (sheetPath.empty() && afPath.empty())) {
        err << kUsage << "\n";
        return 2;
    }
    // A robot that is not a number keeps id -1 and is looked up as such; std::stoi also accepts
    // digits followed by other text, so "12x" looks up 12.
    int id = -1;
    try {
        id = std::stoi(robot);
    } catch (...) {
    }
    gen::DefinitionRegistry registry = gen::DefinitionRegistry::withBuiltins();
    auto def = registry.find(id);
    if (!def) {
        err << "gen: no robot definition " << robot << "\n";
        return 1;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        gen::BuiltFighter fighter = gen::buildFighter(*def, threads);
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        out << "built robot " << id << " in " << ms.count() << " ms\n";
        if (!afPath.empty()) {
            writeFile(afPath, writeAf(gen::fighterFile(fighter)));
            out << "wrote " << afPath << "\n";
        }
        if (!sheetPath.empty()) {
            writeFile(sheetPath, gen::encodeSheetPng(gen::contactSheet(fighter, gen::previewPalette(*def))));
            out << "wrote " << sheetPath << "\n";
        }
    } catch (const std::exception& e) {
        err << "gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kst
