#pragma once
// CREDITS: the classic credits over CREDITS.BK, shown on quitting, with the
// credits song under them; the game ends after them.
#include <functional>
#include <memory>
#include <string>

#include "core/scene.h"

namespace kst {

class CreditsTrack;

inline constexpr int kCreditsAnim = 20;
// Dynamic ticks (45 s) before the game quits by itself.
inline constexpr int kCreditsTicks = 4500;
inline constexpr const char* kCreditsSong = "audio/credits.ogg";

// Starts a song by its path; null when there is no audio output.
using SongPlayer = std::function<std::shared_ptr<CreditsTrack>(const std::string& path)>;

class CreditsScene : public Scene {
  public:
    // `playSong` may be empty: the credits are silent.
    CreditsScene(GameState& gs, SongPlayer playSong);

    StartupChoice startup(int animId) override;
    // The animation, then the song in place of the menu's music.
    void init() override;
    void dynamicTick(bool paused) override;
    // Escape, kick or punch quits at once.
    void inputPoll() override;
    void free() override;

  private:
    void leave();

    SongPlayer playSong_;
    std::shared_ptr<CreditsTrack> track_;
    int ticks_ = 0;
};

}  // namespace kst
