#pragma once
// The announcer's clip keys and file names.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

inline constexpr std::array<std::string_view, 19> kAnnouncerClips = {
    "round1", "round2",  "round3", "round4",    "round5",    "round6", "round7",
    "final",  "ready",   "fight",  "ko",        "perfect",   "scrap",  "destruction",
    "youwin", "youlose", "draw",   "newrecord", "finalfight"};

// "audio/announcer/{voice}/{key}.mp3"
inline std::string announcerClipPath(std::string_view voice, std::string_view key) {
    return "audio/announcer/" + std::string(voice) + "/" + std::string(key) + ".mp3";
}

// "win-" and the robot's name in lower case; empty for a robot without a name.
std::string announcerWinKey(std::string_view robotName);

// Every key of a voice: the fixed ones, then one win clip per named robot.
std::vector<std::string> announcerKeys(const std::vector<std::string>& robotNames);

}  // namespace kst
