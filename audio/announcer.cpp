/*
 * Builds the announcer's clip keys: the fixed clips in their listed order, then one "win-" key per
 * named robot in lower case. For example, "Rex" gives "win-rex". Robots with empty names get no
 * key.
 */
#include "audio/announcer.h"

#include <cctype>

namespace kst {

std::string announcerWinKey(std::string_view robotName) {
    if (robotName.empty()) return {};
    std::string key = "win-";
    for (char c : robotName) key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

std::vector<std::string> announcerKeys(const std::vector<std::string>& robotNames) {
    std::vector<std::string> keys(kAnnouncerClips.begin(), kAnnouncerClips.end());
    for (const std::string& name : robotNames)
        if (!name.empty()) keys.push_back(announcerWinKey(name));
    return keys;
}

}  // namespace kst
