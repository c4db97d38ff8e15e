/*
 * Loads the sound bank and builds the file loader for the engine. startGameAudio turns the engine
 * off before init when audio is not wanted.
 */
#include "audio/game_audio.h"

#include "core/log.h"

namespace kst {

SoundBank loadSoundBank(GameFiles& files) {
    try {
        return parseSoundsDat(files.load("SOUNDS.DAT"));
    } catch (const std::exception& e) {
        logLine("audio", std::string("No sound effects: ") + e.what());
        return {};
    }
}

AudioEngine::FileLoader gameFileLoader(GameFiles& files) {
    return [&files](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        try {
            // A slash selects readData for provider paths. Any exception becomes nullopt, which
            // the engine treats as a missing file.
            if (name.find('/') != std::string::npos) return files.readData(name);
            return files.load(name);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
}

void startGameAudio(AudioEngine& engine, GameFiles& files, const AudioEngine::OutputOpener& open,
                    bool noaudio) {
    // disable runs before init, so init never opens an output.
    if (noaudio) engine.disable();
    engine.init(open, loadSoundBank(files), gameFileLoader(files));
}

}  // namespace kst
