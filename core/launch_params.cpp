/*
 * Parses command-line words into a key-to-value map and checks the keys against the table of keys
 * the game reads.
 */
#include "core/launch_params.h"

namespace kst {

bool isLaunchKey(std::string_view key) {
    for (const auto& p : kLaunchParams) {
        if (p.key == key) return true;
    }
    return false;
}

bool skipsFirstRunSetup(const LaunchParams& params) {
    // Only the presence of a key is checked, so even `nosetup=false` skips the setup.
    for (std::string_view key : {"scene", "fight", "training", "credits", "nosetup"}) {
        if (params.has(key)) return true;
    }
    return false;
}

LaunchParams LaunchParams::parse(const std::vector<std::string>& words) {
    LaunchParams p;
    for (const std::string& word : words) {
        if (word.empty()) continue;
        size_t eq = word.find('=');
        // Empty words are skipped. A word starting with '=' has no key and is dropped. `a=b=c`
        // splits at the first '=', giving key `a` and value `b=c`.
        if (eq == std::string::npos) {
            p.values_[word] = "true";
        } else if (eq > 0) {
            // The last occurrence of a key wins.
            p.values_[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }
    return p;
}

std::optional<std::string> LaunchParams::get(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> LaunchParams::unknownKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) {
        // The map keeps its keys sorted, which gives the name order.
        if (!isLaunchKey(key)) keys.push_back(key);
    }
    return keys;
}

}  // namespace kst
