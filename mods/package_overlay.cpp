/*
 * Reads mod packages out of zip archives, checks their manifest, robot definitions and fighter
 * files, and lays their robots into the game's files under robot ids. PackageFiles maps archive
 * entries to names relative to mod.json, and readPackage reads and checks everything through it
 * into a ModPackage. layRobots picks each robot's id and hands the file name to a caller's setter.
 * readModPackage with layPackageRobots reads fighters up front, while loadBundledPackages keeps
 * each bundled archive open and sets its fighter files to be read and checked later. Each
 * rejection is an Error whose text names the problem.
 */
#include "mods/package_overlay.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/error.h"
#include "core/log.h"
#include "data/zip_reader.h"
#include "formats/af.h"

namespace kst {

namespace {

using Json = nlohmann::json;

// Limits each picture's width and height; kMaxSpritePixels limits the summed area of all of a
// fighter's pictures, and checkFighter enforces both.
constexpr int kMaxSpriteSide = 1024;
constexpr uint64_t kMaxSpritePixels = 33554432;

struct RequiredMove {
    int id;
    std::string_view name;
};
// Move slots that every fighter file must fill, with the names that checkFighter lists for the
// empty ones.
constexpr RequiredMove kRequiredMoves[] = {{1, "jump"},     {2, "stand up"},       {3, "stunned"},
                                           {4, "crouch"},   {5, "standing block"}, {6, "crouching block"},
                                           {9, "damage"},   {10, "walk"},          {11, "idle"},
                                           {48, "victory"}, {49, "defeat"}};

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool isLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The first character must be a lower case letter or digit, so an id cannot start with '.', '-' or
// '_'.
bool validModId(std::string_view id) {
    if (id.empty() || !isLowerOrDigit(id[0])) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return isLowerOrDigit(c) || c == '.' || c == '-' || c == '_'; });
}

// Folder names are at most 32 bytes and allow no '.', so they can never be '.' or '..' when they
// become parts of archive paths.
bool validFolder(std::string_view f) {
    if (f.empty() || f.size() > 32 || !isLowerOrDigit(f[0])) return false;
    return std::all_of(f.begin(), f.end(), [](char c) { return isLowerOrDigit(c) || c == '-' || c == '_'; });
}

// Characters of UTF-8 text (continuation bytes do not count).
size_t characters(std::string_view s) {
    // A byte of the form 10xxxxxx continues a UTF-8 character, so only the others are counted: "é"
    // is two bytes and one character.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

[[noreturn]] void fieldError(std::string_view file, std::string_view field, std::string_view what) {
    throw Error(std::string(file) + ": \"" + std::string(field) + "\" " + std::string(what));
}

// An optional text field, trimmed, at most max characters.
std::optional<std::string> textField(const Json& obj, std::string_view file, const char* field, size_t max) {
    auto it = obj.find(field);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) fieldError(file, field, "is missing.");
    std::string v = trim(it->get<std::string>());
    if (characters(v) > max)
        fieldError(file, field, "is longer than " + std::to_string(max) + " characters.");
    return v;
}

std::vector<std::string> folderList(const Json& obj, const char* field) {
    std::vector<std::string> out;
    auto it = obj.find(field);
    if (it == obj.end() || it->is_null()) return out;
    // A missing or null list is empty; otherwise each entry must be a distinct valid folder name,
    // kept in the listed order.
    if (!it->is_array())
        fieldError("mod.json", field, "must list folder names (lower case letters, digits, '-' and '_').");
    std::set<std::string> seen;
    for (const Json& v : *it) {
        if (!v.is_string() || !validFolder(v.get<std::string>()))
            fieldError("mod.json", field,
                       "must list folder names (lower case letters, digits, '-' and '_').");
        if (!seen.insert(v.get<std::string>()).second) fieldError("mod.json", field, "names a folder twice.");
        out.push_back(v.get<std::string>());
    }
    return out;
}

Json parseJson(const std::vector<uint8_t>& bytes, const std::string& file) {
    // Parsed without exceptions: malformed JSON comes back discarded and is reported with the
    // file's name, and JSON that is not an object is rejected as well.
    Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) throw Error(file + " is not valid JSON.");
    if (!j.is_object()) throw Error(file + " is not valid.");
    return j;
}

// The archive's files by cleaned name, relative to the folder that holds mod.json.
class PackageFiles {
  public:
    // The function-try-block turns errors raised while opening the zip or listing its entries into
    // the "not a mod package" message.
    explicit PackageFiles(std::span<const uint8_t> bytes) try : zip_(bytes) {
        std::map<std::string, size_t> all;
        for (size_t i = 0; i < zip_.entries().size(); ++i) {
            const ZipEntry& e = zip_.entries()[i];
            if (e.isFolder()) continue;
            std::string name = e.name;
            // Backslash separators become '/', so both kinds of archive give the same names; if
            // two entries then share a name, emplace keeps the first.
            std::replace(name.begin(), name.end(), '\\', '/');
            all.emplace(name, i);
        }
        std::string root;
        if (!all.contains("mod.json")) {
            // The manifest may sit in the one top folder of the archive.
            std::set<std::string> tops;
            // Each name's first folder with its slash, or an empty text for a file at the top:
            // "pack/mod.json" and "pack/robots/a/fighter.af" give only "pack/", which becomes the
            // root, while a top-level "readme.txt" adds "" and no root is taken.
            for (const auto& [name, i] : all) tops.insert(name.substr(0, name.find('/') + 1));
            if (tops.size() == 1 && !tops.begin()->empty() && all.contains(*tops.begin() + "mod.json"))
                root = *tops.begin();
        }
        // With an empty root every file is kept as named; otherwise files outside the root folder
        // are dropped and the rest lose its prefix.
        for (const auto& [name, i] : all)
            if (name.starts_with(root)) files_.emplace(name.substr(root.size()), i);
    } catch (const Error& e) {
        throw Error(std::string("This is not a mod package: ") + e.what());
    }

    // None when the package has no such file; an entry that fails to extract throws with the same
    // "not a mod package" wording as opening.
    std::optional<std::vector<uint8_t>> read(const std::string& path) const {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        try {
            return zip_.extract(zip_.entries()[it->second]);
        } catch (const Error& e) {
            throw Error(std::string("This is not a mod package: ") + e.what());
        }
    }

    bool has(const std::string& path) const { return files_.contains(path); }

    std::vector<uint8_t> require(const std::string& path) const {
        auto bytes = read(path);
        if (!bytes) throw Error("The mod has no " + path + ".");
        return std::move(*bytes);
    }

  private:
    ZipReader zip_;
    std::map<std::string, size_t> files_;
};

// Throws at the first failed check: a file parseAf rejects, empty required moves (all named at
// once, as in "has no jump, walk animations."), zero health or endurance, a picture over the side
// limit, or too many pixels in total.
void checkFighter(const std::vector<uint8_t>& bytes, const std::string& file) {
    AfFile af;
    try {
        af = parseAf(bytes);
    } catch (const Error&) {
        throw Error(file + " is damaged.");
    }
    std::vector<std::string_view> missing;
    for (const RequiredMove& m : kRequiredMoves)
        if (!af.moves[static_cast<size_t>(m.id)]) missing.push_back(m.name);
    if (!missing.empty()) {
        std::string list;
        for (size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + std::string(missing[i]);
        throw Error(file + " has no " + list + (missing.size() == 1 ? " animation." : " animations."));
    }
    if (af.health == 0 || af.endurance == 0) throw Error(file + ": the robot has no health or endurance.");
    uint64_t pixels = 0;
    for (const auto& m : af.moves) {
        if (!m) continue;
        for (const Sprite& s : m->body.sprites) {
            if (s.width > kMaxSpriteSide || s.height > kMaxSpriteSide)
                throw Error(file + ": a picture is bigger than 1024 x 1024.");
            // Widened before multiplying, so the sum over every move's sprites is kept in 64 bits.
            pixels += static_cast<uint64_t>(s.width) * s.height;
        }
    }
    if (pixels > kMaxSpritePixels) throw Error(file + ": its pictures are too big together.");
}

std::vector<uint8_t> fighterOf(const PackageFiles& files, const std::string& folder) {
    const std::string path = "robots/" + folder + "/fighter.af";
    std::vector<uint8_t> fighter = files.require(path);
    checkFighter(fighter, path);
    return fighter;
}

// The package's manifest and robot definitions; each robot's fighter file too
// when withFighters, else only its presence is checked.
ModPackage readPackage(const PackageFiles& files, bool withFighters) {
    auto manifestBytes = files.read("mod.json");
    if (!manifestBytes) throw Error("This is not a mod package: it has no mod.json.");
    Json m = parseJson(*manifestBytes, "mod.json");

    // format must be an integer from 1 to 999; only 1 is read, and anything higher asks the player
    // to update the game.
    auto format = m.find("format");
    if (format == m.end() || !format->is_number_integer() || format->get<int64_t>() < 1 ||
        format->get<int64_t>() > 999)
        fieldError("mod.json", "format", "must be a whole number from 1 to 999.");
    if (format->get<int64_t>() > 1)
        throw Error("This mod was made for a newer version of the game. Update the game to play it.");

    ModPackage p;
    auto id = m.find("id");
    if (id == m.end() || !id->is_string()) fieldError("mod.json", "id", "is missing.");
    p.id = id->get<std::string>();
    if (characters(p.id) > 64) fieldError("mod.json", "id", "is longer than 64 characters.");
    if (!validModId(p.id))
        throw Error("mod.json: the id \"" + p.id +
                    "\" may only have lower case letters, digits, '.', '-' and '_'.");
    // The name falls back to the id both when it is absent and when it trims to empty.
    p.name = textField(m, "mod.json", "name", 40).value_or(p.id);
    if (p.name.empty()) p.name = p.id;
    p.version = textField(m, "mod.json", "version", 16).value_or("1.0");
    // author, description and game are only checked for type and length; their values are not
    // kept.
    textField(m, "mod.json", "author", 40);
    textField(m, "mod.json", "description", 400);
    textField(m, "mod.json", "game", 16);
    const std::vector<std::string> robots = folderList(m, "robots");
    p.arenas = folderList(m, "arenas");
    p.pilots = folderList(m, "pilots");
    // At least one robot, arena or pilot folder is required; arena and pilot folders are only
    // listed here, not opened.
    if (robots.empty() && p.arenas.empty() && p.pilots.empty())
        throw Error("This mod has no robots, arenas or pilots.");

    for (const std::string& folder : robots) {
        const std::string dir = "robots/" + folder + "/";
        Json r = parseJson(files.require(dir + "robot.json"), dir + "robot.json");
        auto name = textField(r, dir + "robot.json", "name", 12);
        if (!name) fieldError(dir + "robot.json", "name", "is missing.");
        textField(r, dir + "robot.json", "description", 200);
        PackageRobot robot;
        robot.folder = folder;
        // Names are capped at 12 characters and upper-cased; one that trims to empty shows as
        // "ROBOT".
        robot.name = name->empty() ? "ROBOT" : upper(*name);
        if (withFighters) {
            robot.fighter = fighterOf(files, folder);
        } else if (!files.has(dir + "fighter.af")) {
            throw Error("The mod has no " + dir + "fighter.af.");
        }
        p.robots.push_back(std::move(robot));
    }
    return p;
}

// The id each robot of the package takes: the extras keep their fixed ids,
// others take the first free ids from 24. `lay` sets robot i's fighter file.
template <class Lay>
std::vector<LaidRobot> layRobots(const ModPackage& package, GameFiles& files, Lay lay) {
    std::vector<LaidRobot> laid;
    // A package is laid whole or not at all.
    auto undo = [&] {
        for (const LaidRobot& l : laid) files.dropModFile("FIGHTR" + std::to_string(l.id) + ".AF");
    };
    for (size_t i = 0; i < package.robots.size(); ++i) {
        const PackageRobot& r = package.robots[i];
        int id = -1;
        // The extras package's robots take their fixed id by folder; a folder not in
        // kExtrasRobotIds falls through to the free-id search.
        if (package.id == kExtrasModId)
            for (const FixedRobotId& f : kExtrasRobotIds)
                if (f.folder == r.folder) id = f.id;
        // Stops at the first candidate with no mod fighter file, because the loop condition also
        // tests id < 0.
        for (int candidate = kFirstModRobotId; id < 0 && candidate <= kLastModRobotId; ++candidate)
            if (!files.hasModFile("FIGHTR" + std::to_string(candidate) + ".AF")) id = candidate;
        if (id < 0) {
            undo();
            throw Error("There is no room for more mod robots: remove another mod.");
        }
        lay(i, id, "FIGHTR" + std::to_string(id) + ".AF");
        laid.push_back({id, r.name});
    }
    return laid;
}

// The fighter file carries its robot id in its first two bytes.
std::vector<uint8_t> withRobotId(std::vector<uint8_t> af, int id) {
    // Low byte first: id 24 writes 24 into byte 0 and 0 into byte 1. af is taken by value, so the
    // caller's bytes stay unstamped.
    af[0] = static_cast<uint8_t>(id & 0xFF);
    af[1] = static_cast<uint8_t>(id >> 8);
    return af;
}

// A bundled package kept whole, so that its robots' fighter files are read
// and checked only when a fight asks for them.
struct OpenedPackage {
    // Members are built in declaration order, so bytes exists before files reads from it; copying
    // is deleted because files refers to this object's own bytes.
    explicit OpenedPackage(std::vector<uint8_t> packageBytes)
        : bytes(std::move(packageBytes)), files(bytes), contents(readPackage(files, false)) {}
    OpenedPackage(const OpenedPackage&) = delete;
    OpenedPackage& operator=(const OpenedPackage&) = delete;

    const std::vector<uint8_t> bytes;
    const PackageFiles files;  // reads from bytes
    const ModPackage contents;
};

}  // namespace

ModPackage readModPackage(std::span<const uint8_t> bytes) {
    // Reads and checks every fighter file now, so one bad fighter fails the whole package.
    return readPackage(PackageFiles(bytes), true);
}

std::vector<LaidRobot> layPackageRobots(const ModPackage& package, GameFiles& files) {
    return layRobots(package, files, [&](size_t i, int id, const std::string& name) {
        files.setModFile(name, withRobotId(package.robots[i].fighter, id));
    });
}

// Returns the number of robots laid from all bundled packages, not of packages. Index and package
// errors are logged rather than thrown, and a bad package is skipped while the others still load.
int loadBundledPackages(GameFiles& files, std::vector<LaidRobot>* laid) {
    std::optional<std::vector<uint8_t>> index;
    try {
        index = files.readData(kModIndexPath);
    } catch (const Error& e) {
        logLine("mods", e.what());
        return 0;
    }
    if (!index) return 0;
    Json list = Json::parse(index->begin(), index->end(), nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("mods") || !list["mods"].is_array()) {
        logLine("mods", "mods/index.json is not valid JSON.");
        return 0;
    }
    int count = 0;
    for (const Json& entry : list["mods"]) {
        // Entries without a text id and a text file are skipped without a log line.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string())
            continue;
        const std::string id = entry["id"].get<std::string>();
        const std::string file = entry["file"].get<std::string>();
        try {
            // The name comes from a file: it must stay a plain name inside mods/.
            if (file.empty() || file.find_first_of("/\\") != std::string::npos || file.starts_with("."))
                throw Error(file + " is not there");
            auto bytes = files.readData(std::string(kModFolder) + file);
            if (!bytes) throw Error(file + " is not there");
            // Shared so that each later fighter setter keeps the package's bytes alive after this
            // loop moves on.
            auto package = std::make_shared<const OpenedPackage>(std::move(*bytes));
            const std::vector<LaidRobot> robots =
                layRobots(package->contents, files, [&](size_t i, int id, const std::string& name) {
                    // The fighter is read, checked and stamped only when the file is asked for, so
                    // a damaged fighter surfaces then and not in this loop's catch.
                    files.setModFileLater(name, [package, i, id] {
                        return withRobotId(fighterOf(package->files, package->contents.robots[i].folder), id);
                    });
                });
            count += static_cast<int>(robots.size());
            if (laid) laid->insert(laid->end(), robots.begin(), robots.end());
        } catch (const Error& e) {
            logLine("mods", id + ": " + e.what());
        }
    }
    return count;
}

}  // namespace kst
