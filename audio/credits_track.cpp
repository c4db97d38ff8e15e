/*
 * Drives the credits song from the game thread. start decodes the first part of the song into a
 * SongStream and posts it to the mixer; update keeps topping that stream up; seek, cutTo, uncut,
 * stop and setMusicVolume each post one more message. generation_ ties the mixer's reported
 * position to the latest start or seek, and base_ is the time shown until that report catches up.
 * A decode error goes through fail, and update later passes it to onFail.
 */
#include "audio/credits_track.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/log.h"

namespace kst {

CreditsTrack::CreditsTrack(Post post, std::function<void()> resumeOutput, std::function<void()> onFail)
    : post_(std::move(post)),
      resumeOutput_(std::move(resumeOutput)),
      onFail_(std::move(onFail)),
      report_(std::make_shared<TrackReport>()) {}

void CreditsTrack::start(const std::string& name, std::optional<std::vector<uint8_t>> bytes, double volume,
                         double fadeIn) {
    name_ = name;
    try {
        if (!bytes) throw Error("Song not found");
        decoder_ = openSongDecoder(std::move(*bytes));
        stream_ = std::make_shared<SongStream>(decoder_->rate(),
                                               static_cast<size_t>(kRingSeconds * decoder_->rate()));
        // Half a second is decoded before anything is posted, so the mixer starts with frames in
        // hand; a song that yields none counts as a failure.
        fill(kStartSeconds);
        if (stream_->written() == 0) throw Error("Song has no samples");
    } catch (const std::exception& e) {
        // fail only records the error; update reports it through onFail on the engine's next call.
        fail(e.what());
        return;
    }
    AudioMessage m;
    m.type = AudioMessageType::TRACK;
    m.song = stream_;
    m.report = report_;
    // Each start or seek gets a new generation, so position can tell reports on this stream from
    // reports on older ones.
    m.generation = ++generation_;
    m.songTime = 0;
    m.target = std::clamp(volume, 0.0, 1.0);
    // The fade-in time constant is never below 10 ms.
    m.tau = std::max(0.01, fadeIn);
    post_(std::move(m));
    sent_ = true;
}

void CreditsTrack::fill(double seconds) {
    if (decoded_) return;
    // decoded_ turns true once feedSongStream returns false; after that fill does nothing until
    // seek clears it.
    decoded_ = !feedSongStream(*decoder_, *stream_, static_cast<size_t>(seconds * stream_->rate()), scratch_);
}

void CreditsTrack::fail(const std::string& why) {
    logLine("audio", "Credits song could not be played: " + name_ + ": " + why);
    failed_ = true;
    decoder_.reset();
    // What was decoded still plays out; the mixer lets the song go on stop.
    if (stream_) stream_->finish();
    stream_.reset();
}

bool CreditsTrack::update() {
    if (!post_ || stopped_) return false;
    if (!failed_) {
        try {
            fill(kUpdateSeconds);
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    if (failed_ && !failReported_) {
        failReported_ = true;
        if (onFail_) onFail_();  // may stop the song
    }
    // This is checked again because onFail may have called stop or detach.
    return post_ && !stopped_;
}

double CreditsTrack::position() const {
    const TrackReport::Position p = report_->read();
    // Until the mixer takes the latest start or seek, that is where the song is.
    return p.generation == generation_ ? p.seconds : base_;
}

void CreditsTrack::seek(double seconds) {
    if (!live()) return;
    seconds = std::max(0.0, seconds);
    // For example, 12.5 s at 44100 Hz gives frame 551250.
    const uint64_t frame = static_cast<uint64_t>(std::llround(seconds * decoder_->rate()));
    try {
        decoder_->seek(frame);
        decoded_ = false;
        // A fresh stream is built and posted, so no frames decoded from the old position play
        // after the seek.
        stream_ = std::make_shared<SongStream>(decoder_->rate(),
                                               static_cast<size_t>(kRingSeconds * decoder_->rate()));
        fill(kStartSeconds);
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    // base_ comes from the rounded frame rather than the requested seconds; position returns it
    // until the mixer reports the new generation.
    base_ = static_cast<double>(frame) / decoder_->rate();
    entry_.reset();  // the mixer drops a splice on a seek
    AudioMessage m;
    m.type = AudioMessageType::TRACK_SEEK;
    m.song = stream_;
    m.generation = ++generation_;
    m.songTime = base_;
    post_(std::move(m));
}

void CreditsTrack::resume() {
    if (resumeOutput_) resumeOutput_();
}

std::optional<double> CreditsTrack::cutTo(std::shared_ptr<const AudioClip> clip, double songTime,
                                          double clipPos, double lead) {
    if (!sent_ || !post_ || stopped_ || !clip || clip->rate <= 0 || clip->frames() == 0) return std::nullopt;
    // An earlier splice is replaced only while uncut still succeeds, and uncut posts TRACK_UNCUT
    // ahead of the new cut.
    if (entry_ && !uncut()) return std::nullopt;
    const double now = position();
    const double splice = std::max(songTime, now + kMinAhead);
    clipPos = std::max(0.0, clipPos);
    // For example, with now 10, songTime 12, clipPos 0.3 and lead 0.5, the splice stays at 12,
    // lead becomes min(0.3, 1.95) = 0.3, and entry_ is 11.7.
    lead = std::clamp(lead, 0.0, std::min(clipPos, splice - (now + kMinAhead)));
    entry_ = splice - lead;
    AudioMessage m;
    m.type = AudioMessageType::TRACK_CUT;
    m.clip = std::move(clip);
    m.songTime = splice;
    m.clipPos = clipPos;
    m.lead = lead;
    post_(std::move(m));
    return splice;
}

bool CreditsTrack::uncut() {
    // With entry_ at 11.7, uncut works until position reaches 11.6.
    if (!sent_ || !post_ || stopped_ || !entry_ || position() >= *entry_ - kUncutLimit) return false;
    entry_.reset();
    AudioMessage m;
    m.type = AudioMessageType::TRACK_UNCUT;
    post_(std::move(m));
    return true;
}

void CreditsTrack::stop(double fade) {
    if (!post_ || stopped_) return;
    stopped_ = true;
    decoder_.reset();
    stream_.reset();
    // The mixer never had the song, so there is nothing to fade.
    if (!sent_) return;
    AudioMessage m;
    m.type = AudioMessageType::TRACK_STOP;
    m.tau = std::max(0.0, fade);
    post_(std::move(m));
}

void CreditsTrack::setMusicVolume(double volume) {
    if (!sent_ || !post_ || stopped_) return;
    AudioMessage m;
    m.type = AudioMessageType::TRACK_GAIN;
    m.target = std::clamp(volume, 0.0, 1.0);
    m.tau = 0.05;
    post_(std::move(m));
}

void CreditsTrack::detach() {
    post_ = nullptr;
    // After this, the checks on post_ turn update, seek, cutTo, uncut, stop and setMusicVolume
    // into no-ops.
    resumeOutput_ = nullptr;
}

}  // namespace kst
