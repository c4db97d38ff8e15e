#pragma once
// The player's own songs on the game thread: picks a random song from the
// library (never the same one twice in a row when there is a choice),
// decodes it ahead of playback into a stream for the mixer, moves on at the
// song's end, and gives up after repeated failures so the game's own music
// can take over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/music_library.h"
#include "audio/song_decoder.h"
#include "audio/song_stream.h"
#include "core/random.h"

namespace kst {

class MyMusicPlayer {
  public:
    using DecoderOpener = std::function<std::unique_ptr<SongDecoder>(std::vector<uint8_t>)>;
    // How songs reach the mixer.
    struct Output {
        std::function<void(std::shared_ptr<SongStream>)> start;  // replaces any song playing
        std::function<void()> stop;
    };

    static constexpr int kMaxFailures = 8;
    static constexpr double kRingSeconds = 4;     // decoded ahead at most
    static constexpr double kStartSeconds = 0.5;  // decoded before a song starts
    // Decoded per update at most: enough that a slow frame never starves it.
    static constexpr double kUpdateSeconds = 1;

    MyMusicPlayer(Output output, uint32_t seed);

    void setLibrary(MusicLibrary library) { library_ = std::move(library); }
    void setDecoderOpener(DecoderOpener open) { open_ = std::move(open); }
    // Re-reads the song list.
    void reload();
    size_t count() const { return songs_.size(); }

    bool playing() const { return stream_ != nullptr; }
    const std::string& nowPlaying() const { return nowPlaying_; }

    // Starts when the library holds songs and nothing plays, or always when forced.
    void play(bool force);
    // Another random song.
    void next();
    void stop();
    // Once per frame: keeps the stream fed; at a song's end plays the next one.
    void update();

    // A song started: its name (when it differs from the last one said, or after failures).
    std::function<void(const std::string&)> onSong;
    // Every try failed: the player stopped.
    std::function<void()> onGaveUp;

  private:
    bool start(const MusicRecord& song);
    // Counts a failure; true when that was one too many and the player gave up.
    bool giveUpAfterFailure();
    void fill(double seconds);
    void drop();

    Output output_;
    Random random_;
    MusicLibrary library_;
    DecoderOpener open_;
    std::vector<MusicRecord> songs_;
    int last_ = -1;
    int failures_ = 0;
    std::string announced_;
    std::string nowPlaying_;
    std::unique_ptr<SongDecoder> decoder_;
    std::shared_ptr<SongStream> stream_;
    bool sent_ = false;  // the mixer has a song from us
    std::vector<float> chunk_;
};

}  // namespace kst
