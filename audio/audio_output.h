#pragma once
// The audio device as the engine sees it: a rate, and a real-time callback on
// its own thread that pulls frames from the mixer. The host implements it
// (SDL); tests and tools use one they drive themselves.
namespace kst {

class AudioMixer;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int rate() const = 0;
    // Starts calling mixer.render from the audio thread until destruction.
    virtual void start(AudioMixer& mixer) = 0;
    // Restarts an output the platform suspended.
    virtual void resume() {}
};

}  // namespace kst
