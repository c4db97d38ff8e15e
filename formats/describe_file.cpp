/*
 * Implements the inspect command: it reads one fighter (.AF) or scene (.BK) file, parses it and
 * prints either a text summary or a JSON description, and can also write each sprite and the
 * background as PNG pictures. With --anim it instead explains a single animation string. The JSON
 * is streamed through writeJson one move, animation or palette at a time, while the text printers
 * share printBody and printSoundTable. Sprite hashes and pictures follow borrowed data through
 * SpriteHashes and SpriteSurfaces, both fed sprites in id order. Results come back as exit codes:
 * 2 for bad arguments, 1 for unreadable or unparsable input, 0 otherwise.
 */
#include "formats/describe_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/error.h"
#include "core/fnv.h"
#include "data/file_name.h"
#include "formats/af.h"
#include "formats/anim_parser.h"
#include "formats/anim_tags.h"
#include "formats/animation_data.h"
#include "formats/bk.h"
#include "formats/png.h"
#include "formats/sprite_hash.h"

namespace kst {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Inputs are capped at 64 MiB (64 << 20 bytes), checked before any buffer is allocated.
constexpr uintmax_t kMaxInputSize = 64u << 20;

const char* usage() {
    return "usage: kestrom inspect FILE [--json] [--png DIR] [--palette FILE.BK]\n"
           "       kestrom inspect --anim STRING [--json]\n"
           "  FILE is a fighter (.AF) or scene (.BK) file; --anim shows how an animation\n"
           "  string reads: its frames with their tags and values.\n";
}

// Fails with the filesystem's message for a missing path, refuses files above kMaxInputSize and
// treats a short read as an error, so the returned vector always holds the whole file.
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

// Eight lowercase hex digits, zero padded: 0x1a2b becomes "00001a2b"; the buffer of 9 holds them
// and the terminator.
std::string hex32(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Classic texts are one character per byte (code 0..255), not UTF-8: each
// byte becomes the character of that code, which the ASCII-only dump writes
// as one \u00XX escape.
Json classicText(std::string_view s) {
    // Each byte at or above 0x80 becomes its two-byte UTF-8 form: 0xE9 gives 0xC0|3 = 0xC3 then
    // 0x80|0x29 = 0xA9.
    std::string utf8;
    utf8.reserve(s.size());
    for (char c : s) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xc0 | (b >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (b & 0x3f)));
        }
    }
    return utf8;
}

Json classicTexts(const std::vector<std::string>& texts) {
    Json a = Json::array();
    for (const auto& t : texts) a.push_back(classicText(t));
    return a;
}

std::string dumpAscii(const Json& j, int indent = 2) {
    // The final true makes the library escape every non-ASCII character, so the output is pure
    // ASCII.
    return j.dump(indent, ' ', true);
}

// A classic text in double quotes for the text mode: printable ASCII as it is,
// every other byte as \xNN, so that no byte is lost or garbles the terminal.
std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        const auto b = static_cast<uint8_t>(c);
        // Quote and backslash are escaped first so the quoted text reads back unambiguously; a
        // control byte such as 0x07 prints as \x07.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            out += buf;
        }
    }
    return out + '"';
}

// Unknown category values print as "?" rather than failing the listing.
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
        // Index i takes hue i / 16 at i % 16 + 1 sixteenths of its strength: index 37 is hue 2
        // (80,160,255) at 6/16, giving (30,60,95).
        Rgb h = hues[i / 16];
        int shade = i % 16 + 1;
        p.set(i, static_cast<uint8_t>(h.r * shade / 16), static_cast<uint8_t>(h.g * shade / 16),
              static_cast<uint8_t>(h.b * shade / 16));
    }
    return p;
}

// The hash of the picture each sprite shows, as the game builds its pictures:
// a sprite that borrows a non-zero index shows its lender's picture, any other
// its own data at its own size. Each distinct picture is hashed once, and
// without decoding it, so sprites that share data cost nothing more.
class SpriteHashes {
  public:
    // Called for the sprites of a file in id order, as the game builds them.
    uint32_t of(const Sprite& s) {
        // Every sprite with no area gets kFnvOffset without anything being hashed.
        if (s.width == 0 || s.height == 0) return kFnvOffset;
        // A borrower whose lender has not been seen yet falls through and is hashed from its own
        // data at its own size.
        if (s.missing > 0) {
            if (auto lender = lenders_.find(s.index); lender != lenders_.end()) return lender->second;
        }
        // Keyed by data pointer and size, so sprites pointing at the same buffer with the same
        // dimensions reuse one hash; a sprite without data keys on null and hashes an empty input
        // at its size.
        const Key key{s.data ? s.data.get() : nullptr, s.width, s.height};
        auto [it, added] = hashes_.try_emplace(key, 0);
        if (added) {
            it->second =
                s.data ? spritePixelHash(*s.data, s.width, s.height) : spritePixelHash({}, s.width, s.height);
        }
        // Only sprites owning their data with a non-zero index become lenders; a later one with
        // the same index replaces the earlier entry.
        if (s.missing == 0 && s.index != 0) lenders_[s.index] = it->second;
        return it->second;
    }

  private:
    using Key = std::tuple<const void*, uint16_t, uint16_t>;
    std::map<Key, uint32_t> hashes_;
    std::map<uint8_t, uint32_t> lenders_;
};

Json spriteJson(const Sprite& s, SpriteHashes& hashes) {
    return Json{{"posX", s.posX},
                {"posY", s.posY},
                {"width", s.width},
                {"height", s.height},
                {"index", s.index},
                {"missing", s.missing},
                {"dataLength", s.data ? s.data->size() : 0},
                {"hash", hex32(hashes.of(s))}};
}

// An animation string as the parser reads it: its frames with their sprite
// letter, length, first tick and tags.
Json scriptJson(std::string_view text) {
    const AnimationScript script = parseAnimationScript(text);
    Json frames = Json::array();
    for (int i = 0; i < script.frameCount(); ++i) {
        const AnimationFrame& f = script.frames()[static_cast<size_t>(i)];
        Json tags = Json::array();
        for (const auto& t : f.tags()) {
            if (t.key == AnimTag::INVALID) {
                // An unrecognised character is kept as its letter with a null tag, so the JSON
                // still shows every byte of the string.
                tags.push_back({{"tag", nullptr}, {"letter", classicText(std::string(1, char(t.value)))}});
                continue;
            }
            // Recognised keys index kAnimTags directly; a value is emitted only for tags that take
            // a parameter.
            Json tag{{"tag", kAnimTags[static_cast<size_t>(t.key)].name}};
            if (t.hasParam) tag["value"] = t.value;
            tags.push_back(std::move(tag));
        }
        // Sprite numbers are shown as letters from 'A'; start is the tick at which the frame
        // begins.
        frames.push_back({{"sprite", std::string(1, char('A' + f.sprite()))},
                          {"ticks", f.tickLen()},
                          {"start", script.starts()[static_cast<size_t>(i)]},
                          {"tags", std::move(tags)}});
    }
    return Json{{"totalTicks", script.totalTicks()}, {"frames", std::move(frames)}};
}

Json scriptsJson(const std::vector<std::string>& texts) {
    Json a = Json::array();
    for (const auto& t : texts) a.push_back(scriptJson(t));
    return a;
}

Json bodyJson(const AnimationBody& b, SpriteHashes& hashes) {
    Json coords = Json::array();
    for (const auto& p : b.coords)
        coords.push_back({{"x", p.x}, {"y", p.y}, {"nullValue", p.nullValue}, {"frameId", p.frameId}});
    Json sprites = Json::array();
    for (const auto& s : b.sprites) sprites.push_back(spriteJson(s, hashes));
    return Json{{"startX", b.startX},
                {"startY", b.startY},
                {"nullValue", b.nullValue},
                {"coords", coords},
                {"animString", classicText(b.animString)},
                {"script", scriptJson(b.animString)},
                {"extraStrings", classicTexts(b.extraStrings)},
                {"extraScripts", scriptsJson(b.extraStrings)},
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

// The description is written piece by piece: the fields of the file first,
// then each list one element at a time, so that no more than one move,
// animation or palette is held as JSON at once.
struct JsonList {
    std::string key;
    // The number of slots to ask for, not the number written, since element may answer none for a
    // slot.
    size_t count;
    std::function<std::optional<Json>(size_t)> element;  // none: nothing in that slot
};

void writeJson(std::ostream& out, const Json& head, const std::vector<JsonList>& lists) {
    std::string text = dumpAscii(head);
    // Relies on an indent-2 dump of an object ending in a newline and closing brace; cutting those
    // two characters leaves the object open for the lists appended below.
    text.resize(text.size() - 2);  // the closing "\n}"
    out << text;
    for (const auto& list : lists) {
        // Each list becomes a key at the head's two-space indent, continuing the object left open
        // above.
        out << ",\n  " << dumpAscii(Json(list.key)) << ": [";
        bool first = true;
        for (size_t i = 0; i < list.count; ++i) {
            auto element = list.element(i);
            if (!element) continue;
            std::string piece = dumpAscii(*element);
            // Strings in a dump hold no raw line breaks, so this only indents.
            std::string indented;
            indented.reserve(piece.size());
            for (char c : piece) {
                indented += c;
                // Every line after the first gains four spaces, nesting the element one level
                // under its list's key.
                if (c == '\n') indented += "    ";
            }
            out << (first ? "\n    " : ",\n    ") << indented;
            first = false;
        }
        // A list that yielded no element is written as [] on the same line.
        out << (first ? "]" : "\n  ]");
    }
    out << "\n}\n";
}

void writeAfJson(std::ostream& out, const AfFile& af) {
    Json head{{"format", "AF"},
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
              {"soundTable", af.soundTable}};
    SpriteHashes hashes;
    // Answers none for an empty slot, so writeJson skips it and the id field carries the slot
    // number instead of the position.
    auto move = [&](size_t id) -> std::optional<Json> {
        const auto& m = af.moves[id];
        if (!m) return std::nullopt;
        Json j{{"id", id},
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
               {"moveString", classicText(m->moveString)},
               {"footerString", classicText(m->footerString)}};
        if (!m->footerString.empty()) j["footerScript"] = scriptJson(m->footerString);
        // One SpriteHashes serves all moves, so a lender seen in an earlier move is found when a
        // later move borrows its index.
        j["animation"] = bodyJson(m->body, hashes);
        return j;
    };
    writeJson(out, head, {{"moves", kAfMoveSlots, move}});
}

void writeBkJson(std::ostream& out, const BkFile& bk) {
    Json head{
        {"format", "BK"},
        {"fileId", bk.fileId},
        {"unknownA", bk.unknownA},
        {"width", bk.width},
        {"height", bk.height},
        {"background", {{"width", bk.width}, {"height", bk.height}, {"hash", hex32(fnv1a(bk.background))}}},
        {"soundTable", bk.soundTable}};
    SpriteHashes hashes;
    auto animation = [&](size_t id) -> std::optional<Json> {
        const auto& a = bk.anims[id];
        if (!a) return std::nullopt;
        Json j{{"id", id},
               {"nullValue", a->nullValue},
               {"chainHit", a->chainHit},
               {"chainNoHit", a->chainNoHit},
               {"repeat", a->repeat},
               {"probability", a->probability},
               {"hazardDamage", a->hazardDamage},
               {"footerString", classicText(a->footerString)}};
        if (!a->footerString.empty()) j["footerScript"] = scriptJson(a->footerString);
        j["animation"] = bodyJson(a->body, hashes);
        return j;
    };
    // One entry per palette, paired with the remap set of the same index.
    auto palette = [&](size_t i) -> std::optional<Json> {
        Json remaps = Json::array();
        for (const auto& t : bk.remaps[i].tables) remaps.push_back(t);
        return Json{{"colors", paletteJson(bk.palettes[i])}, {"remaps", remaps}};
    };
    writeJson(out, head,
              {{"animations", kBkAnimSlots, animation}, {"palettes", bk.palettes.size(), palette}});
}

void printSoundTable(std::ostream& out, const std::array<uint8_t, kSoundTableSize>& t) {
    out << "sound table:";
    for (uint8_t v : t) out << ' ' << int(v);
    out << '\n';
}

void printBody(std::ostream& out, const AnimationBody& b) {
    out << "  start (" << b.startX << ", " << b.startY << "), " << b.coords.size() << " hit points, "
        << b.sprites.size() << " sprites\n";
    out << "  animation " << quotedText(b.animString) << '\n';
    for (size_t i = 0; i < b.extraStrings.size(); ++i)
        out << "  variant " << i << ' ' << quotedText(b.extraStrings[i]) << '\n';
    if (!b.sprites.empty()) {
        out << "  sprites:";
        for (const auto& s : b.sprites) {
            out << ' ' << s.width << 'x' << s.height << '@' << s.posX << ',' << s.posY;
            // Sprites borrowing data show the index they share next to their size and position.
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
            << int(m->points) << ", posConstraint " << m->posConstraint << ", input "
            << quotedText(m->moveString) << '\n';
        printBody(out, m->body);
        if (!m->footerString.empty()) out << "  reaction " << quotedText(m->footerString) << '\n';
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
        if (!a->footerString.empty()) out << "  reaction " << quotedText(a->footerString) << '\n';
    }
    out << "palettes: " << bk.palettes.size() << '\n';
    for (size_t i = 0; i < bk.palettes.size(); ++i) {
        Rgb c0 = bk.palettes[i].get(96);
        // Each palette is summarised by an FNV-1a hash of its data and the colour at entry 96.
        out << "  palette " << i << ": hash " << hex32(fnv1a(bk.palettes[i].data)) << ", entry 96 ("
            << int(c0.r) << ", " << int(c0.g) << ", " << int(c0.b) << ")\n";
    }
    printSoundTable(out, bk.soundTable);
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // trunc replaces an existing picture; checking the stream after the write catches both open
    // and write failures.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw Error("cannot write " + path.string());
}

std::string twoDigits(int v) {
    std::ostringstream s;
    // Pads to two digits: 5 gives "05", while 123 stays "123".
    s << std::setw(2) << std::setfill('0') << v;
    return s.str();
}

// Pictures are written until the next would take the pixels written past the
// cap; the rest are counted and left out, so that a file of many huge sprites
// costs seconds, not minutes.
class PictureWriter {
  public:
    PictureWriter(fs::path dir, const Palette& pal) : dir_(std::move(dir)), pal_(pal) {}

    // False when the picture is left out.
    bool fits(int w, int h) {
        // Widened to 64 bits so width times height cannot overflow; comparing against the cap
        // minus pixels_ avoids overflowing the sum, since pixels_ never exceeds the cap.
        const uint64_t pixels = uint64_t(w) * uint64_t(h);
        if (full_ || pixels > kPngPixelCap - pixels_) {
            // Once one picture is refused, full_ refuses every later one too, even a small one.
            // With the cap of 4096 x 4096 = 16777216 pixels, a 4000 x 4000 sprite after 1000000
            // pixels written is refused, and so is everything after it.
            full_ = true;
            ++skipped_;
            return false;
        }
        pixels_ += pixels;
        return true;
    }

    void write(const std::string& name, const Surface& surface) {
        writeFile(dir_ / name, encodePng(surfaceToRgba(surface, pal_), surface.w, surface.h));
        ++written_;
    }

    // Every sprite's picture, built the way the game builds them.
    void writeAnimation(const std::string& prefix, int id, const AnimationBody& body,
                        SpriteSurfaces& surfaces) {
        for (size_t i = 0; i < body.sprites.size(); ++i) {
            const Sprite& s = body.sprites[i];
            // Sprites with no area are neither written nor counted as left out.
            if (s.width == 0 || s.height == 0) continue;
            // Data that is missing makes a 1 x 1 picture.
            if (s.isEmpty() ? !fits(1, 1) : !fits(s.width, s.height)) continue;
            // Files are named prefix, id and sprite number, two digits each, e.g. move05_03.png.
            auto surface = surfaces.surfaceFor(s, id, static_cast<int>(i));
            write(prefix + twoDigits(id) + "_" + twoDigits(static_cast<int>(i)) + ".png", *surface);
        }
    }

    void report(std::ostream& out) const {
        out << written_ << " pictures written to " << dir_.string();
        if (skipped_ > 0)
            out << "; " << skipped_ << " more left out (at most " << kPngPixelCap << " pixels are written)";
        out << '\n';
    }

  private:
    static constexpr uint64_t kPngPixelCap = 4096ull * 4096ull;
    fs::path dir_;
    Palette pal_;
    uint64_t pixels_ = 0;
    bool full_ = false;
    int written_ = 0;
    int skipped_ = 0;
};

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    // Only the tail of s goes through upperName, so callers pass the suffix in capitals.
    return s.size() >= suffix.size() && upperName(s.substr(s.size() - suffix.size())) == suffix;
}

void printScript(std::ostream& out, std::string_view text) {
    const AnimationScript script = parseAnimationScript(text);
    out << "animation string " << quotedText(text) << ": " << script.frameCount() << " frames, "
        << script.totalTicks() << " ticks\n";
    for (int i = 0; i < script.frameCount(); ++i) {
        const AnimationFrame& f = script.frames()[static_cast<size_t>(i)];
        out << "frame " << i << ": sprite " << char('A' + f.sprite()) << ", " << f.tickLen()
            << " ticks from tick " << script.starts()[static_cast<size_t>(i)] << '\n';
        for (const auto& t : f.tags()) {
            if (t.key == AnimTag::INVALID) {
                // Unrecognised letters are listed and marked as ignored rather than stopping the
                // listing.
                out << "  " << quotedText(std::string(1, char(t.value))) << ": not a tag, ignored\n";
                continue;
            }
            const AnimTagInfo& info = kAnimTags[static_cast<size_t>(t.key)];
            out << "  " << info.name;
            if (t.hasParam) out << ' ' << t.value;
            out << ": " << info.meaning << '\n';
        }
    }
}

int runAnim(const std::string& text, bool json, std::ostream& out) {
    if (json)
        out << dumpAscii(Json{{"animString", classicText(text)}, {"script", scriptJson(text)}}) << '\n';
    else
        printScript(out, text);
    return 0;
}

}  // namespace

void describeFileJson(std::span<const uint8_t> bytes, bool fighter, std::ostream& out) {
    // Parses as a fighter when fighter is set, otherwise as a scene; parse errors propagate to the
    // caller.
    if (fighter)
        writeAfJson(out, parseAf(bytes));
    else
        writeBkJson(out, parseBk(bytes));
}

void describeFileText(std::span<const uint8_t> bytes, bool fighter, const std::string& name,
                      std::ostream& out) {
    if (fighter)
        printAf(out, name, bytes.size(), parseAf(bytes));
    else
        printBk(out, name, bytes.size(), parseBk(bytes));
}

int runInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, pngDir, paletteFile;
    std::optional<std::string> anim;
    bool json = false;
    // Arguments may come in any order; a repeated --png or --palette keeps the last value, while a
    // second file, a second --anim, an unknown option or an option missing its value prints usage
    // and returns 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if ((a == "--png" || a == "--palette") && i + 1 < args.size()) {
            (a == "--png" ? pngDir : paletteFile) = args[++i];
        } else if (a == "--anim" && i + 1 < args.size() && !anim) {
            anim = args[++i];
        } else if (!a.empty() && a[0] != '-' && file.empty()) {
            file = a;
        } else {
            err << usage();
            return 2;
        }
    }
    if (anim) {
        // --anim describes a string alone, so combining it with a file or picture options is a
        // usage error.
        if (!file.empty() || !pngDir.empty() || !paletteFile.empty()) {
            err << usage();
            return 2;
        }
        try {
            return runAnim(*anim, json, out);
        } catch (const std::exception& e) {
            // Parser errors in --anim mode return 1, distinct from the usage errors' 2.
            err << "animation string: " << e.what() << '\n';
            return 1;
        }
    }
    if (file.empty()) {
        err << usage();
        return 2;
    }
    // The kind comes from the extension alone, compared case-insensitively.
    const bool isAf = endsWithNoCase(file, ".AF"), isBk = endsWithNoCase(file, ".BK");
    if (!isAf && !isBk) {
        err << file << ": not a fighter (.AF) or scene (.BK) file\n";
        return 2;
    }
    // Labels the text output and error messages and names the SpriteSurfaces built for pictures.
    const std::string name = upperName(fs::path(file).filename().string());
    try {
        // Read, parse, output and picture failures all land in the catch below and return 1.
        const std::vector<uint8_t> bytes = readFile(file);
        std::optional<AfFile> af;
        std::optional<BkFile> bk;
        if (isAf)
            af = parseAf(bytes);
        else
            bk = parseBk(bytes);

        if (json) {
            if (af)
                writeAfJson(out, *af);
            else
                writeBkJson(out, *bk);
        } else if (af) {
            printAf(out, name, bytes.size(), *af);
        } else {
            printBk(out, name, bytes.size(), *bk);
        }

        if (!pngDir.empty()) {
            // Colours: the preview palette by default, the scene's first palette for a BK, and the
            // first palette of the --palette file when given, which overrides both.
            Palette pal = previewPalette();
            if (bk) pal = bk->palettes[0];
            if (!paletteFile.empty()) pal = parseBk(readFile(paletteFile)).palettes[0];
            fs::create_directories(pngDir);
            PictureWriter pictures(pngDir, pal);
            // Slots are walked in id order through one SpriteSurfaces, so borrowed data resolves
            // as it does when the game builds the sprites.
            SpriteSurfaces surfaces(name);
            if (af) {
                for (int id = 0; id < kAfMoveSlots; ++id)
                    if (af->moves[id]) pictures.writeAnimation("move", id, af->moves[id]->body, surfaces);
            } else {
                for (int id = 0; id < kBkAnimSlots; ++id)
                    if (bk->anims[id]) pictures.writeAnimation("anim", id, bk->anims[id]->body, surfaces);
                // The background is tried last, so it is the first thing dropped once the pixel
                // cap is reached.
                if (pictures.fits(bk->width, bk->height))
                    pictures.write("background.png", Surface(bk->width, bk->height, bk->background, -1));
            }
            // Keeps --json output a single JSON document.
            pictures.report(json ? err : out);
        }
    } catch (const std::exception& e) {
        err << name << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kst
