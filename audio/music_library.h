#pragma once
// The player's own songs ("my music"): kept in the object store's `music`
// store, with the rules for which dropped files are songs and what they are
// called.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/object_store.h"

namespace kst {

// The library as the music player reads it; tests give their own.
struct MusicLibrary {
    // The songs by id, without their bytes; empty when the store cannot be read.
    std::function<std::vector<MusicRecord>()> list;
    // A song's bytes, none when it is gone or cannot be read.
    std::function<std::optional<std::vector<uint8_t>>(int64_t id)> load;
};

// The library kept in the store (which must outlive it).
MusicLibrary storeMusicLibrary(ObjectStore& store);

// What the file picker offers.
inline constexpr std::string_view kSongPickerAccept = "audio/*,.mp3,.ogg,.opus,.wav,.flac,.m4a";

// Songs larger than this are not read into the library.
inline constexpr uint64_t kMaxSongBytes = uint64_t{256} << 20;

// A song: a media type beginning "audio/", or a name ending in a known audio extension (any case).
bool isSongFile(std::string_view fileName, std::string_view mediaType);

// The file name without its last extension, each run of underscores one space, trimmed.
std::string songName(std::string_view fileName);

struct DroppedFile {
    std::string name;
    std::string type;  // media type, may be empty
    std::vector<uint8_t> bytes;
};

struct SongsAdded {
    int added = 0;  // songs among the files
    int total = 0;  // songs in the library afterwards
    bool saved = true;
    std::string notice;  // empty when no file was a song
};

// Saves the songs among the files into the store; the notice says what happened.
SongsAdded addSongs(ObjectStore& store, std::span<const DroppedFile> files);

}  // namespace kst
