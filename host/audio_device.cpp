/*
 * Plays the mixer's output through SDL's default audio device. The constructor opens the device,
 * which SDL leaves paused; start hands over the mixer and unpauses, after which SDL's thread calls
 * callback for each block and the mixer renders straight into SDL's buffer. The destructor closes
 * the device and shuts the subsystem.
 */
#include "host/audio_device.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "audio/audio_mixer.h"
#include "core/error.h"

namespace kst {

namespace {

class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw Error(std::string("SDL audio: ") + SDL_GetError());
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 256;  // about 5 ms: the interactive latency
        want.callback = &SdlAudioOutput::callback;
        want.userdata = this;
        // The allow flags let SDL choose rate, channels and block size, so have_ holds what was
        // granted and rate and callback read it.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                          SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            // A throwing constructor runs no destructor, so the subsystem is shut here, after the
            // reason is read.
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw Error("SDL audio: " + reason);
        }
    }

    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int rate() const override { return have_.freq; }

    void start(AudioMixer& mixer) override {
        // The lock keeps the callback from running while mixer_ changes.
        SDL_LockAudioDevice(device_);
        mixer_ = &mixer;
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 0);
    }

    void resume() override { SDL_PauseAudioDevice(device_, 0); }

  private:
    static void callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioOutput*>(user);
        const int channels = self->have_.channels;
        // len is in bytes: 2048 bytes of stereo float is 256 frames.
        const size_t frames = static_cast<size_t>(len) / (sizeof(float) * static_cast<size_t>(channels));
        // Before start there is no mixer, so the block is silence.
        if (!self->mixer_) {
            std::memset(stream, 0, static_cast<size_t>(len));
            return;
        }
        self->mixer_->render(reinterpret_cast<float*>(stream), frames, channels);
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
    AudioMixer* mixer_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudioOutput() {
    return std::make_unique<SdlAudioOutput>();
}

}  // namespace kst
