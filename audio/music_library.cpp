/*
 * Decides which dropped files count as songs, turns their file names into display names and saves
 * them into the object store. It also wraps that store as the list and load functions the music
 * player reads. Read failures in the store come back as an empty list or no bytes rather than as
 * errors.
 */
#include "audio/music_library.h"

#include <array>
#include <cctype>

namespace kst {

namespace {

constexpr std::array<std::string_view, 11> kSongExtensions = {
    ".mp3", ".ogg", ".oga", ".opus", ".wav", ".flac", ".m4a", ".aac", ".weba", ".webm", ".mp4"};

// Only the characters of s are lowered, so every suffix must already be lower case. For example,
// "SONG.MP3" matches ".mp3".
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[s.size() - suffix.size() + i]);
        if (std::tolower(a) != suffix[i]) return false;
    }
    return true;
}

}  // namespace

MusicLibrary storeMusicLibrary(ObjectStore& store) {
    MusicLibrary lib;
    // The store is captured by reference, and an unreadable store yields an empty list.
    lib.list = [&store] { return store.listMusic().value_or(std::vector<MusicRecord>{}); };
    lib.load = [&store](int64_t id) -> std::optional<std::vector<uint8_t>> {
        auto song = store.getMusic(id);
        if (!song) return std::nullopt;
        return std::move(song->data);
    };
    return lib;
}

// An "audio/" media type accepts any name. An empty or other media type falls back to the
// extension check.
bool isSongFile(std::string_view fileName, std::string_view mediaType) {
    if (mediaType.starts_with("audio/")) return true;
    for (std::string_view ext : kSongExtensions)
        if (endsWithNoCase(fileName, ext)) return true;
    return false;
}

std::string songName(std::string_view fileName) {
    // Only the last extension goes, and a name without a dot is kept whole. For example,
    // "__My__Song_.mp3" becomes "__My__Song_", then " My Song ", then "My Song"; ".mp3" alone
    // gives an empty name.
    const size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos) fileName = fileName.substr(0, dot);
    std::string out;
    for (size_t i = 0; i < fileName.size(); ++i) {
        if (fileName[i] != '_') {
            out += fileName[i];
            continue;
        }
        out += ' ';
        while (i + 1 < fileName.size() && fileName[i + 1] == '_') ++i;
    }
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t b = 0, e = out.size();
    while (b < e && space(out[b])) ++b;
    while (e > b && space(out[e - 1])) --e;
    return out.substr(b, e - b);
}

SongsAdded addSongs(ObjectStore& store, std::span<const DroppedFile> files) {
    SongsAdded result;
    for (const DroppedFile& f : files) {
        if (!isSongFile(f.name, f.type)) continue;
        ++result.added;
        MusicRecord song;
        song.name = songName(f.name);
        song.size = static_cast<int64_t>(f.bytes.size());
        song.type = f.type;
        song.data = f.bytes;
        // A failed save does not stop the loop. The other songs are still tried, and added still
        // counts the failed one.
        if (!store.addMusic(song)) result.saved = false;
    }
    if (result.added == 0) return result;
    if (!result.saved) {
        result.notice = "The songs could not be saved in this browser.";
        return result;
    }
    // The total is re-read from the store after saving. An unreadable list counts as 0.
    result.total = static_cast<int>(store.listMusic().value_or(std::vector<MusicRecord>{}).size());
    result.notice = std::to_string(result.added) + (result.added == 1 ? " song" : " songs") +
                    " added to your music (" + std::to_string(result.total) +
                    " in total). OPTIONS > SOUND > MY MUSIC chooses where they play.";
    return result;
}

}  // namespace kst
