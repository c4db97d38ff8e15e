/*
 * Implements the kit subcommand: it parses --out and --preview, builds the whole kit in memory
 * with buildKit, and writes each file under the output folder, creating subfolders for names that
 * carry a path. With --preview, every .BK file also gets a PNG of its background drawn with its
 * first palette. Usage errors return 2, any Error thrown while building or writing returns 1, and
 * success returns 0.
 */
#include "content/kit_command.h"

#include <filesystem>
#include <fstream>

#include "content/kit.h"
#include "core/error.h"
#include "core/surface.h"
#include "formats/bk.h"
#include "formats/png.h"

namespace kst {

namespace {

constexpr const char* kUsage = "usage: kestrom kit --out DIR [--preview]";

// The write is skipped if opening failed; either failure leaves the stream false and throws.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw Error("Could not write " + path.string());
}

// Draws the scene background through palette 0; at() throws if the scene has no palettes.
std::vector<uint8_t> previewPng(const std::vector<uint8_t>& bkBytes) {
    BkFile bk = parseBk(bkBytes);
    Surface s(bk.width, bk.height, bk.background, -1);
    return encodePng(surfaceToRgba(s, bk.palettes.at(0)), bk.width, bk.height);
}

}  // namespace

int runKitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dir;
    bool preview = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // An --out with no following value falls to the usage branch; a repeated --out keeps the
        // last value.
        if (args[i] == "--out" && i + 1 < args.size()) {
            dir = args[++i];
        } else if (args[i] == "--preview") {
            preview = true;
        } else {
            err << kUsage << "\n";
            return 2;
        }
    }
    if (dir.empty()) {
        err << kUsage << "\n";
        return 2;
    }
    try {
        std::filesystem::path root(dir);
        std::error_code ec;
        std::filesystem::create_directories(root, ec);
        if (ec) throw Error("Could not create " + root.string() + ": " + ec.message());
        FileMap files = buildKit();
        uint64_t total = 0;
        for (const auto& [name, bytes] : files) {
            // The error from this call goes into ec unchecked; a folder that could not be made
            // surfaces when writeFile throws.
            std::filesystem::create_directories((root / name).parent_path(), ec);
            writeFile(root / name, bytes);
            total += bytes.size();
            // Only names ending in uppercase ".BK" match, so "ARENA0.BK" gets "ARENA0.png";
            // preview bytes are not added to the reported total.
            if (preview && name.ends_with(".BK")) {
                writeFile(root / (name.substr(0, name.size() - 3) + ".png"), previewPng(bytes));
            }
        }
        out << "Wrote " << files.size() << " kit files (" << total << " bytes) to " << root.string() << "\n";
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace kst
