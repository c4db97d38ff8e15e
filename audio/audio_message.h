#pragma once
// One-way messages from the game thread to the mixer, and what the mixer hands
// back to be freed on the game thread. Owned objects travel as pointers so the
// audio thread only ever moves them.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio_capture.h"
#include "audio/audio_clip.h"
#include "audio/convolver.h"
#include "audio/song_stream.h"
#include "audio/track_report.h"
#include "audio/tracker_player.h"

namespace kst {

// The sound bank as the mixer plays it: floats by sound id.
struct MixerSounds {
    std::vector<std::vector<float>> sounds;
};

enum class AudioMessageType : uint8_t {
    SOUNDS,         // sounds
    PLAY,           // ch, id, rate, volume, pan, fadeInMs
    STOP,           // ch
    FADE,           // ch, ms
    PAN,            // ch, pan
    VOLUME,         // soundVolume, musicVolume
    QUALITY,        // enhanced
    MUSIC,          // player (built on the game thread)
    MUSIC_STOP,     //
    THUMP,          // amp, f0, f1, dur, pan
    REVERB,         // convolver (null clears it)
    WET,            // target, tau, at
    MIX,            // target, tau, at: the music and effects bus (ducking)
    CLIP,           // clip, volume, at, sequence
    SEQUENCE_GAIN,  // target, tau, at
    STOP_SEQUENCE,  // at: stops the sequence's clips
    CAPTURE,        // capture (null releases it)
    SONG,           // song, target, tau: a song of the player's own, its gain ramped from 0 over tau seconds
    SONG_GAIN,      // target, tau
    SONG_STOP,      //
    TRACK,          // song, report, generation, songTime, target, tau: the credits song from songTime, its
                    // gain ramped linearly from 0 to target over tau seconds; replaces any other
    TRACK_SEEK,     // song, generation, songTime: the credits song goes on from another stream
    TRACK_CUT,      // clip, songTime, clipPos, lead: splices the clip in at that song time
    TRACK_UNCUT,    // drops a splice that has not begun
    TRACK_GAIN,     // target, tau
    TRACK_STOP,     // tau: linear fade to 0 over tau seconds, then the voice is released
};

struct AudioMessage {
    AudioMessageType type = AudioMessageType::STOP;
    int ch = 0;
    int id = 0;
    int rate = 0;
    int volume = 0;
    int pan = 0;
    int fadeInMs = 0;
    int ms = 0;
    bool enhanced = false;
    bool sequence = false;
    bool cancel = false;  // WET, MIX, SEQUENCE_GAIN: drop changes scheduled before
    double soundVolume = 0;
    double musicVolume = 0;
    double amp = 0, f0 = 0, f1 = 0, dur = 0;
    double target = 0;
    double tau = 0;   // seconds
    uint64_t at = 0;  // audio frame; 0 = at once
    double clipVolume = 0;
    double songTime = 0;  // seconds of the song
    double clipPos = 0;   // seconds into the clip
    double lead = 0;      // seconds
    uint16_t generation = 0;
    std::unique_ptr<MixerSounds> sounds;
    std::unique_ptr<TrackerPlayer> player;
    std::unique_ptr<Convolver> convolver;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioCapture> capture;
    std::shared_ptr<SongStream> song;
    std::shared_ptr<TrackReport> report;
};

// Objects the audio thread is done with; the game thread frees them.
struct AudioGarbage {
    std::unique_ptr<MixerSounds> sounds;
    std::unique_ptr<TrackerPlayer> player;
    std::unique_ptr<Convolver> convolver;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioCapture> capture;
    std::shared_ptr<SongStream> song;
    std::shared_ptr<TrackReport> report;
};

}  // namespace kst
