/*
 * Plays the player's own songs from a MusicLibrary. The library must be set and reload called
 * before play, since songs_ starts empty. next picks a random index, and start loads the bytes,
 * opens a decoder through open_, sizes a SongStream ring and decodes a first slice before handing
 * the stream to Output. update tops the stream up each frame and moves to another song once it
 * drains. Failures are counted by giveUpAfterFailure until it stops the player and calls onGaveUp.
 */
#include "audio/my_music_player.h"

#include <algorithm>

#include "core/error.h"
#include "core/log.h"

namespace kst {

MyMusicPlayer::MyMusicPlayer(Output output, uint32_t seed)
    : output_(std::move(output)), random_(seed), open_(openSongDecoder) {}

void MyMusicPlayer::reload() {
    songs_ = library_.list ? library_.list() : std::vector<MusicRecord>{};
    // Forgetting the last pick lets the first pick after a reload be any index.
    last_ = -1;
}

void MyMusicPlayer::play(bool force) {
    if (songs_.empty() || (playing() && !force)) return;
    next();
}

void MyMusicPlayer::next() {
    drop();
    for (;;) {
        if (songs_.empty()) {
            stop();
            return;
        }
        const int n = static_cast<int>(songs_.size());
        int pick = static_cast<int>(random_.nextInt(n));
        // For example, with n = 3 and last_ = 2, a pick of 2 becomes 0. With one song the same
        // song repeats.
        if (n > 1 && pick == last_) pick = (pick + 1) % n;
        last_ = pick;
        if (start(songs_[static_cast<size_t>(pick)])) return;
        // Each failed start raises failures_ toward a bounded limit, so this loop ends.
        if (giveUpAfterFailure()) return;
    }
}

bool MyMusicPlayer::start(const MusicRecord& song) {
    try {
        std::optional<std::vector<uint8_t>> bytes = library_.load ? library_.load(song.id) : std::nullopt;
        // Every failure is thrown so the single catch logs it and drops any half-built decoder or
        // stream.
        if (!bytes) throw Error("Song not found");
        decoder_ = open_(std::move(*bytes));
        if (!decoder_) throw Error("Song could not be decoded");
        stream_ = std::make_shared<SongStream>(decoder_->rate(),
                                               static_cast<size_t>(kRingSeconds * decoder_->rate()));
        fill(kStartSeconds);
        // At a rate of 44100 the ring is given 176400 and the first fill asks for 22050. A song
        // whose first fill produces nothing counts as a failure.
        if (stream_->written() == 0) throw Error("Song has no samples");
    } catch (const std::exception& e) {
        logLine("audio", "Song could not be played: " + song.name + ": " + e.what());
        drop();
        return false;
    }
    nowPlaying_ = song.name;
    output_.start(stream_);
    sent_ = true;
    // A repeat of the last announced name is announced again only after a failure.
    const bool say = failures_ > 0 || song.name != announced_;
    failures_ = 0;
    if (say) {
        announced_ = song.name;
        if (onSong) onSong(song.name);
    }
    return true;
}

bool MyMusicPlayer::giveUpAfterFailure() {
    ++failures_;
    // The limit is the smaller of 8 and the song count. With 3 songs, the third consecutive
    // failure gives up; with 0 songs, the first one does.
    if (failures_ < std::min(kMaxFailures, static_cast<int>(songs_.size()))) return false;
    stop();
    failures_ = 0;
    if (onGaveUp) onGaveUp();
    return true;
}

void MyMusicPlayer::fill(double seconds) {
    if (decoder_ &&
        !feedSongStream(*decoder_, *stream_, static_cast<size_t>(seconds * stream_->rate()), chunk_))
        decoder_.reset();
}

void MyMusicPlayer::update() {
    if (!stream_) return;
    try {
        fill(kUpdateSeconds);
    } catch (const std::exception& e) {
        logLine("audio", "Song could not be played: " + nowPlaying_ + ": " + e.what());
        // A decode error during playback takes the same failure path as a failed start.
        if (!giveUpAfterFailure()) next();
        return;
    }
    if (stream_->drained()) next();
}

void MyMusicPlayer::drop() {
    decoder_.reset();
    stream_.reset();
    nowPlaying_.clear();
}

void MyMusicPlayer::stop() {
    drop();
    // output_.stop is called only if a stream was handed over since the last stop.
    if (sent_) {
        sent_ = false;
        output_.stop();
    }
}

}  // namespace kst
