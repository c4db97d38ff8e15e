#include "formats/describe_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/error.h"
#include "core/fnv.h"
#include "data/file_name.h"
#include "formats/af.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "formats/fighter.h"
#include "formats/png.h"

namespace kst {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr uintmax_t kMaxInputSize = 64u << 20;

const char* usage() {
    return "usage: kestrom inspect FILE [--json] [--png DIR] [--palette FILE.BK]\n"
           "  FILE is a fighter (.AF) or scene (.BK) file.\n";
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    if (ec) throw Error("cannot read " + path + " (" + ec.message() + ")");
    if (size > kMaxInputSize) throw Error(path + " is too big (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw Error("cannot read " + path);
    return bytes;
}

std::string hex32(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

std::string quoted(const std::string& s) {
    return Json(s).dump();
}

const char* categoryName(int c) {
    switch (c) {
        case BASIC:
            return "BASIC";
        case CLOSE:
            return "CLOSE";
        case LOW:
            return "LOW";
        case MEDIUM:
            return "MEDIUM";
        case HIGH:
            return "HIGH";
        case JUMPING:
            return "JUMPING";
        case PROJECTILE:
            return "PROJECTILE";
        case ANIM:
            return "ANIM";
        case HAZARD_HIT:
            return "HAZARD_HIT";
        case VICTORY:
            return "VICTORY";
        case SCRAP:
            return "SCRAP";
        case DESTRUCTION:
            return "DESTRUCTION";
        default:
            return "?";
    }
}

// A palette readable without the scene it will be shown in: 16 hues in 16 shades.
Palette previewPalette() {
    static constexpr Rgb hues[16] = {{128, 128, 128}, {255, 80, 80},   {80, 160, 255},  {255, 200, 60},
                                     {80, 220, 120},  {220, 120, 255}, {255, 140, 40},  {60, 220, 220},
                                     {200, 200, 200}, {160, 100, 60},  {255, 120, 180}, {140, 200, 60},
                                     {120, 120, 255}, {255, 255, 120}, {100, 160, 160}, {255, 255, 255}};
    Palette p;
    for (int i = 0; i < 256; ++i) {
        Rgb h = hues[i / 16];
        int shade = i % 16 + 1;
        p.set(i, static_cast<uint8_t>(h.r * shade / 16), static_cast<uint8_t>(h.g * shade / 16),
              static_cast<uint8_t>(h.b * shade / 16));
    }
    return p;
}

uint32_t pixelHash(const Sprite& s) {
    return fnv1a(std::span<const uint8_t>(s.decoded()));
}

Json spriteJson(const Sprite& s) {
    return Json{{"posX", s.posX},
                {"posY", s.posY},
                {"width", s.width},
                {"height", s.height},
                {"index", s.index},
                {"missing", s.missing},
                {"dataLength", s.data ? s.data->size() : 0},
                {"hash", hex32(pixelHash(s))}};
}

Json bodyJson(const AnimationBody& b) {
    Json coords = Json::array();
    for (const auto& p : b.coords)
        coords.push_back({{"x", p.x}, {"y", p.y}, {"nullValue", p.nullValue}, {"frameId", p.frameId}});
    Json sprites = Json::array();
    for (const auto& s : b.sprites) sprites.push_back(spriteJson(s));
    return Json{{"startX", b.startX}, {"startY", b.startY},         {"nullValue", b.nullValue},
                {"coords", coords},   {"animString", b.animString}, {"extraStrings", b.extraStrings},
                {"sprites", sprites}};
}

Json paletteJson(const Palette& p) {
    Json a = Json::array();
    for (int i = 0; i < 256; ++i) {
        Rgb c = p.get(i);
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
        a.push_back(buf);
    }
    return a;
}

Json afJson(const AfFile& af) {
    Json moves = Json::array();
    for (int id = 0; id < kAfMoveSlots; ++id) {
        const auto& m = af.moves[id];
        if (!m) continue;
        moves.push_back({{"id", id},
                         {"aiFlags", m->aiFlags},
                         {"posConstraint", m->posConstraint},
                         {"unknown", m->unknown},
                         {"playIfHit", m->playIfHit},
                         {"category", m->category},
                         {"blockDamage", m->blockDamage},
                         {"blockStun", m->blockStun},
                         {"successorId", m->successorId},
                         {"damageAmount", m->damageAmount},
                         {"throwDuration", m->throwDuration},
                         {"extraStringSelector", m->extraStringSelector},
                         {"points", m->points},
                         {"moveString", m->moveString},
                         {"footerString", m->footerString},
                         {"animation", bodyJson(m->body)}});
    }
    return Json{{"format", "AF"},
                {"fighterId", af.fighterId},
                {"execWindow", af.execWindow},
                {"endurance", af.endurance},
                {"upwardsJumpFrameLimit", af.upwardsJumpFrameLimit},
                {"health", af.health},
                {"forwardSpeed", af.forwardSpeed},
                {"reverseSpeed", af.reverseSpeed},
                {"jumpSpeed", af.jumpSpeed},
                {"fallSpeed", af.fallSpeed},
                {"version1", af.version1},
                {"aiProjectileYThreshold", af.aiProjectileYThreshold},
                {"moves", moves},
                {"soundTable", af.soundTable}};
}

Json bkJson(const BkFile& bk) {
    Json anims = Json::array();
    for (int id = 0; id < kBkAnimSlots; ++id) {
        const auto& a = bk.anims[id];
        if (!a) continue;
        anims.push_back({{"id", id},
                         {"nullValue", a->nullValue},
                         {"chainHit", a->chainHit},
                         {"chainNoHit", a->chainNoHit},
                         {"repeat", a->repeat},
                         {"probability", a->probability},
                         {"hazardDamage", a->hazardDamage},
                         {"footerString", a->footerString},
                         {"animation", bodyJson(a->body)}});
    }
    Json palettes = Json::array();
    for (size_t i = 0; i < bk.palettes.size(); ++i) {
        Json remaps = Json::array();
        for (const auto& t : bk.remaps[i].tables) remaps.push_back(t);
        palettes.push_back({{"colors", paletteJson(bk.palettes[i])}, {"remaps", remaps}});
    }
    return Json{
        {"format", "BK"},
        {"fileId", bk.fileId},
        {"unknownA", bk.unknownA},
        {"width", bk.width},
        {"height", bk.height},
        {"background", {{"width", bk.width}, {"height", bk.height}, {"hash", hex32(fnv1a(bk.background))}}},
        {"animations", anims},
        {"palettes", palettes},
        {"soundTable", bk.soundTable}};
}

void printSoundTable(std::ostream& out, const std::array<uint8_t, kSoundTableSize>& t) {
    out << "sound table:";
    for (uint8_t v : t) out << ' ' << int(v);
    out << '\n';
}

void printBody(std::ostream& out, const AnimationBody& b) {
    out << "  start (" << b.startX << ", " << b.startY << "), " << b.coords.size() << " hit points, "
        << b.sprites.size() << " sprites\n";
    out << "  animation " << quoted(b.animString) << '\n';
    for (size_t i = 0; i < b.extraStrings.size(); ++i)
        out << "  variant " << i << ' ' << quoted(b.extraStrings[i]) << '\n';
    if (!b.sprites.empty()) {
        out << "  sprites:";
        for (const auto& s : b.sprites) {
            out << ' ' << s.width << 'x' << s.height << '@' << s.posX << ',' << s.posY;
            if (s.missing) out << "(shares " << int(s.index) << ')';
        }
        out << '\n';
    }
}

void printAf(std::ostream& out, const std::string& name, size_t size, const AfFile& af) {
    int count = 0;
    for (const auto& m : af.moves) count += m.has_value();
    out << name << ": fighter file, " << size << " bytes, " << count << " moves\n";
    out << "fighterId " << af.fighterId << ", health " << af.health << ", endurance " << af.endurance
        << ", execWindow " << af.execWindow << ", upwardsJumpFrameLimit " << int(af.upwardsJumpFrameLimit)
        << ", version1 " << int(af.version1) << ", aiProjectileYThreshold " << int(af.aiProjectileYThreshold)
        << '\n';
    out << "speeds: forward " << af.forwardSpeed << ", reverse " << af.reverseSpeed << ", jump "
        << af.jumpSpeed << ", fall " << af.fallSpeed << '\n';
    for (int id = 0; id < kAfMoveSlots; ++id) {
        const auto& m = af.moves[id];
        if (!m) continue;
        out << "move " << id << ": " << categoryName(m->category) << " (" << int(m->category) << "), damage "
            << int(m->damageAmount) << ", block " << int(m->blockDamage) << '/' << int(m->blockStun)
            << ", successor " << int(m->successorId) << ", playIfHit " << int(m->playIfHit) << ", points "
            << int(m->points) << ", posConstraint " << m->posConstraint << ", input " << quoted(m->moveString)
            << '\n';
        printBody(out, m->body);
        if (!m->footerString.empty()) out << "  reaction " << quoted(m->footerString) << '\n';
    }
    printSoundTable(out, af.soundTable);
}

void printBk(std::ostream& out, const std::string& name, size_t size, const BkFile& bk) {
    int count = 0;
    for (const auto& a : bk.anims) count += a.has_value();
    out << name << ": scene file, " << size << " bytes, " << count << " animations\n";
    out << "fileId " << bk.fileId << ", unknownA " << int(bk.unknownA) << ", background " << bk.width << " x "
        << bk.height << " (hash " << hex32(fnv1a(bk.background)) << ")\n";
    for (int id = 0; id < kBkAnimSlots; ++id) {
        const auto& a = bk.anims[id];
        if (!a) continue;
        out << "animation " << id << ": chainHit " << int(a->chainHit) << ", chainNoHit "
            << int(a->chainNoHit) << ", repeat " << int(a->repeat) << ", probability " << a->probability
            << ", hazardDamage " << int(a->hazardDamage) << '\n';
        printBody(out, a->body);
        if (!a->footerString.empty()) out << "  reaction " << quoted(a->footerString) << '\n';
    }
    out << "palettes: " << bk.palettes.size() << '\n';
    for (size_t i = 0; i < bk.palettes.size(); ++i) {
        Rgb c0 = bk.palettes[i].get(96);
        out << "  palette " << i << ": hash " << hex32(fnv1a(bk.palettes[i].data)) << ", entry 96 ("
            << int(c0.r) << ", " << int(c0.g) << ", " << int(c0.b) << ")\n";
    }
    printSoundTable(out, bk.soundTable);
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw Error("cannot write " + path.string());
}

std::string twoDigits(int v) {
    std::ostringstream s;
    s << std::setw(2) << std::setfill('0') << v;
    return s.str();
}

// Writes every sprite surface of the animations, and returns how many files were written.
int writeAnimationPngs(const fs::path& dir, const std::string& prefix, int id, const AnimationData& ani,
                       const Palette& pal) {
    int written = 0;
    for (const auto& s : ani.sprites) {
        if (!s.surface) continue;
        auto rgba = surfaceToRgba(*s.surface, pal);
        writeFile(dir / (prefix + twoDigits(id) + "_" + twoDigits(s.id) + ".png"),
                  encodePng(rgba, s.surface->w, s.surface->h));
        ++written;
    }
    return written;
}

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && upperName(s.substr(s.size() - suffix.size())) == suffix;
}

}  // namespace

int runInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, pngDir, paletteFile;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if ((a == "--png" || a == "--palette") && i + 1 < args.size()) {
            (a == "--png" ? pngDir : paletteFile) = args[++i];
        } else if (!a.empty() && a[0] != '-' && file.empty()) {
            file = a;
        } else {
            err << usage();
            return 2;
        }
    }
    if (file.empty()) {
        err << usage();
        return 2;
    }
    const bool isAf = endsWithNoCase(file, ".AF"), isBk = endsWithNoCase(file, ".BK");
    if (!isAf && !isBk) {
        err << file << ": not a fighter (.AF) or scene (.BK) file\n";
        return 2;
    }
    const std::string name = upperName(fs::path(file).filename().string());
    try {
        const std::vector<uint8_t> bytes = readFile(file);
        std::optional<AfFile> af;
        std::optional<BkFile> bk;
        if (isAf)
            af = parseAf(bytes);
        else
            bk = parseBk(bytes);

        if (json)
            out << (af ? afJson(*af) : bkJson(*bk)).dump(2) << '\n';
        else if (af)
            printAf(out, name, bytes.size(), *af);
        else
            printBk(out, name, bytes.size(), *bk);

        if (!pngDir.empty()) {
            Palette pal = previewPalette();
            if (bk) pal = bk->palettes[0];
            if (!paletteFile.empty()) pal = parseBk(readFile(paletteFile)).palettes[0];
            fs::create_directories(pngDir);
            int written = 0;
            if (af) {
                auto fighter = buildFighterData(*af, name);
                for (const auto& m : fighter->moves)
                    if (m) written += writeAnimationPngs(pngDir, "move", m->id, m->ani, pal);
            } else {
                auto scene = buildBkScene(*bk, name);
                for (const auto& [id, info] : scene->infos)
                    written += writeAnimationPngs(pngDir, "anim", id, info.ani, pal);
                writeFile(fs::path(pngDir) / "background.png",
                          encodePng(surfaceToRgba(*scene->background, pal), scene->background->w,
                                    scene->background->h));
                ++written;
            }
            // Keeps --json output a single JSON document.
            (json ? err : out) << written << " pictures written to " << pngDir << '\n';
        }
    } catch (const std::exception& e) {
        err << name << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kst
