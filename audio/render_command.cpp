/*
 * Handles the render command: it parses the arguments, reads the input into memory (at most 64
 * MiB) and decides by extension, then by leading bytes, whether it is a module. A module is
 * parsed, played through TrackerPlayer at 48000 Hz into two float buffers, soft-clipped and
 * written as one 16-bit stereo WAV. Any other input is parsed as a sound bank, and each non-empty
 * record becomes an 8-bit mono WAV at the rate its frequency key gives. Exit codes are 2 for bad
 * arguments and 1 for parse or file errors.
 */
#include "audio/render_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "audio/mix_rules.h"
#include "audio/psm_parser.h"
#include "audio/sounds_dat.h"
#include "audio/tracker_player.h"
#include "audio/wav_writer.h"

namespace kst {

namespace {

constexpr int kRate = 48000;
// Upper bound for --seconds, checked where the argument is parsed.
constexpr double kMaxSeconds = 3600;
// At 48000 Hz this cap is 28,800,000 frames per channel.
constexpr double kDefaultLimit = 600;       // without --seconds: until the song loops, at most this
// 64u << 20 is 67,108,864 bytes.
constexpr uintmax_t kMaxInput = 64u << 20;  // larger files are not modules or sound banks

const char* kUsage =
    "usage: kestrom render FILE.PSM --wav OUT.wav [--seconds N] [--original]\n"
    "       kestrom render SOUNDS.DAT --wav DIR\n";

// The size is checked before the buffer is resized, so an oversized file is refused without
// allocating; a file_size error gives the same message without "(too large)".
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::ostream& err) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxInput) {
        err << "render: cannot read " << path << (ec ? "" : " (too large)") << "\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // A short read fails the stream, so a file that shrank after its size was taken is reported,
    // not returned half empty.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        err << "render: cannot read " << path << "\n";
        return false;
    }
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::ostream& err) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o ||
        !o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        err << "render: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// Extension wins over content and is compared in upper case, so ".psm" counts too. Without a known
// extension the first four bytes decide; a file shorter than four bytes gives a shorter string
// that matches no magic.
bool looksLikeModule(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    if (ext == ".PSM") return true;
    if (ext == ".DAT") return false;
    const std::string magic(bytes.begin(),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(4, bytes.size())));
    return magic == "PSM " || magic == "PSM\xFE" || magic == "QUP$";
}

int renderModule(const std::vector<uint8_t>& bytes, const std::string& outPath, double seconds, bool original,
                 std::ostream& out, std::ostream& err) {
    std::unique_ptr<TrackerPlayer> player;
    try {
        // Parse errors and player construction errors both land in the catch and give exit code 1.
        player = std::make_unique<TrackerPlayer>(std::make_shared<const PsmModule>(parsePsm(bytes)), kRate);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    player->setVolume(1);
    player->setInterpolation(original ? Interpolation::LINEAR : Interpolation::CUBIC);
    // seconds is 0 when --seconds was not given, which means render until the song loops or ends,
    // capped at kDefaultLimit.
    const bool untilLoop = seconds <= 0;
    // For example, --seconds 2.5 gives 2.5 * 48000 = 120000 frames.
    const size_t total = static_cast<size_t>((untilLoop ? kDefaultLimit : seconds) * kRate);
    std::vector<float> left, right;
    constexpr size_t kBlock = 1024;
    // Rendering in blocks lets the loop check run after each block; the block in which the loop or
    // end is seen is kept whole, so the file ends on a block boundary.
    while (left.size() < total) {
        const size_t n = std::min(kBlock, total - left.size());
        const size_t at = left.size();
        // New frames start at zero before the player renders into them at offset at.
        left.resize(at + n, 0.0f);
        right.resize(at + n, 0.0f);
        player->render(left.data(), right.data(), at, n);
        if (untilLoop && (player->loopCount() > 0 || player->ended())) break;
    }
    // Soft clipping runs once over the finished buffers, after all rendering.
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = softClip(left[i]);
        right[i] = softClip(right[i]);
    }
    if (!writeFile(outPath, writeWavStereo16(left, right, kRate), err)) return 1;
    char secs[32];
    // For example, 120000 frames print as "2.50".
    std::snprintf(secs, sizeof secs, "%.2f", static_cast<double>(left.size()) / kRate);
    out << "wrote " << outPath << " (" << secs << " s at " << kRate << " Hz)\n";
    return 0;
}

// create_directories also succeeds when the directory already exists. The first failed write stops
// with code 1, and files already written stay.
int renderSounds(const std::vector<uint8_t>& bytes, const std::string& dir, std::ostream& out,
                 std::ostream& err) {
    SoundBank bank;
    try {
        bank = parseSoundsDat(bytes);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "render: cannot create " << dir << "\n";
        return 1;
    }
    int written = 0;
    for (size_t id = 0; id < bank.sounds.size(); ++id) {
        const SoundRecord& r = bank.sounds[id];
        if (r.empty()) continue;
        char name[32];
        // File names keep the record index even when empty records are skipped, so record 7 is
        // always sound_007.wav; ids above 999 just get more digits.
        std::snprintf(name, sizeof name, "sound_%03zu.wav", id);
        if (!writeFile(std::filesystem::path(dir) / name, writeWavMono8(r.data, soundRate(r.freqKey)), err))
            return 1;
        ++written;
    }
    out << "wrote " << written << " sounds to " << dir << "\n";
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    // The arguments are copied so a leading "render" can be dropped.
    std::vector<std::string> args = argsIn;
    if (!args.empty() && args[0] == "render") args.erase(args.begin());
    std::string input, wav;
    double seconds = 0;
    bool original = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag given last without its value falls through to the usage branch, because it starts
        // with "--".
        if (a == "--wav" && i + 1 < args.size()) {
            wav = args[++i];
        } else if (a == "--seconds" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            char* end = nullptr;
            seconds = std::strtod(v.c_str(), &end);
            // strtod must use the whole word, and !(seconds > 0) also rejects NaN. For example,
            // "2.5" passes, while "0", "5s" and "" are refused.
            if (v.empty() || *end != '\0' || !(seconds > 0) || seconds > kMaxSeconds) {
                err << "render: --seconds takes a number of seconds from 0 to 3600\n";
                return 2;
            }
        } else if (a == "--original") {
            original = true;
        } else if (input.empty() && !a.starts_with("--")) {
            input = a;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (input.empty() || wav.empty()) {
        err << kUsage;
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!readFile(input, bytes, err)) return 1;
    if (looksLikeModule(input, bytes)) return renderModule(bytes, wav, seconds, original, out, err);
    // Anything not recognised as a module is treated as a sound bank, and there --seconds and
    // --original have no effect.
    return renderSounds(bytes, wav, out, err);
}

}  // namespace kst
