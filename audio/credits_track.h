#pragma once
// The credits song on the game thread: decodes one long song ahead of
// playback into a stream for the mixer and controls it there (seek, splicing
// an ending clip in, stop). Position and frequencies come back from the audio
// thread without locks. A song that cannot be read or decoded calls onFail
// from the engine's next update.
//
// cutTo(clip, songTime, clipPos, lead): at song time `songTime` the song fades
// out over 10 ms and the clip, at `clipPos` seconds in, has faded in over
// 10 ms. `lead` lets the clip come in early: it enters `lead` seconds before
// the splice, from clipPos - lead, so a pickup in the clip plays over the
// song's last moments; 0 is a plain crossfade at the splice. The splice is
// pushed to at least 50 ms after the current position and the lead is cut
// so that the clip never enters sooner than that, nor before its own start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_clip.h"
#include "audio/audio_message.h"
#include "audio/song_decoder.h"
#include "audio/track_report.h"

namespace kst {

class CreditsTrack {
  public:
    using Post = std::function<void(AudioMessage&&)>;

    static constexpr double kMinAhead = 0.05;     // seconds between now and a splice at least
    static constexpr double kUncutLimit = 0.1;    // a splice can be undone until this long before it
    static constexpr double kRingSeconds = 4;     // decoded ahead at most
    static constexpr double kStartSeconds = 0.5;  // decoded before playback starts or resumes after a seek
    static constexpr double kUpdateSeconds = 1;   // decoded per update at most

    CreditsTrack(Post post, std::function<void()> resumeOutput, std::function<void()> onFail);

    // Where the song is, in seconds (a requested seek counts at once).
    double position() const;
    void seek(double seconds);
    // Restarts an output the platform suspended.
    void resume();
    // The splice time used, or nothing when there is no song to cut or the
    // clip is empty, or a splice is already too near to be replaced.
    std::optional<double> cutTo(std::shared_ptr<const AudioClip> clip, double songTime, double clipPos,
                                double lead = 0);
    // Undoes a splice until 0.1 s before the clip comes in; false after that.
    bool uncut();
    // Linear fade to 0 over `fade` seconds; then the mixer lets the song go.
    void stop(double fade = 0.8);
    // The analyser's latest smoothed magnitudes (bin k at k * output rate / 512 Hz).
    const FrequencyAnalyser::Magnitudes& magnitudes() { return report_->analyser.magnitudes(); }

    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }

    // The engine's side.
    // Opens the song (nothing: not found) and sends it to the mixer; a
    // failure is kept for update() to report.
    void start(const std::string& name, std::optional<std::vector<uint8_t>> bytes, double volume,
               double fadeIn);
    // Keeps the stream fed and reports a failure once. False once it is
    // stopped and the engine can let go of it.
    bool update();
    void setMusicVolume(double volume);
    // The engine goes away: from now on nothing reaches the mixer.
    void detach();

  private:
    bool live() const { return sent_ && post_ && !stopped_ && !failed_; }
    // Decodes into the stream; throws what the decoder throws.
    void fill(double seconds);
    void fail(const std::string& why);

    Post post_;
    std::function<void()> resumeOutput_;
    std::function<void()> onFail_;
    std::string name_;
    std::unique_ptr<SongDecoder> decoder_;
    std::shared_ptr<SongStream> stream_;
    std::shared_ptr<TrackReport> report_;
    std::vector<float> scratch_;
    bool decoded_ = false;  // the decoder reached the song's end
    uint16_t generation_ = 0;
    double base_ = 0;              // where the song starts in the mixer's current stream
    std::optional<double> entry_;  // the pending or done splice: when its clip comes in
    bool sent_ = false;            // the mixer has the song
    bool failed_ = false;
    bool failReported_ = false;
    bool stopped_ = false;
};

}  // namespace kst
