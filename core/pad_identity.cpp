/*
 * Parses a pad's identity text. The USB vendor and product ids come from the numbers after the
 * "vendor:" and "product:" labels, or else from a leading hex "vvvv-pppp-" prefix. The display
 * name drops that prefix and any " (...)" tail. The family is chosen from the vendor id and from
 * keywords. Label and keyword matching runs on a lower-cased copy, while the prefix is read from
 * the original text because hex digits parse in either case.
 */
#include "core/pad_identity.h"

#include <array>
#include <cctype>

namespace kst {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast through unsigned char keeps tolower defined for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// 1 to 4 hex digits at `pos`, not followed by a fifth: their value and length.
std::optional<std::pair<uint16_t, size_t>> hexNumber(std::string_view s, size_t pos) {
    size_t n = 0;
    uint32_t v = 0;
    // A fifth hex digit rejects the whole run rather than reading its first four: "12345" gives
    // nothing, while "1234-" gives 0x1234 with length 4.
    while (pos + n < s.size() && isHex(s[pos + n])) {
        if (n == 4) return std::nullopt;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[pos + n])));
        // There are at most four digits, so v stays within 0..0xFFFF and the cast to uint16_t
        // loses nothing.
        v = v * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        ++n;
    }
    // Nothing is returned when pos is at the end or on a non-hex character.
    if (n == 0) return std::nullopt;
    return std::pair{static_cast<uint16_t>(v), n};
}

// The number after the first `word` (lower case) that has one.
std::optional<uint16_t> labelled(std::string_view low, std::string_view word) {
    // Each occurrence is tried in turn, so in "vendor: none vendor: 57e" the second one is used;
    // spaces after the word are skipped, other whitespace is not.
    for (size_t at = low.find(word); at != std::string_view::npos; at = low.find(word, at + 1)) {
        size_t pos = at + word.size();
        while (pos < low.size() && low[pos] == ' ') ++pos;
        if (auto h = hexNumber(low, pos)) return h->first;
    }
    return std::nullopt;
}

// The "054c-0ce6-" prefix: its length, 0 when there is none.
size_t hexPrefix(std::string_view s, PadUsbIds* ids) {
    auto v = hexNumber(s, 0);
    // Each number must be followed by a '-' inside the string: "054c-0ce6-Pad" gives 10, and
    // "054c-0ce6" gives 0 because no dash follows the second number.
    if (!v || v->second >= s.size() || s[v->second] != '-') return 0;
    const size_t at = v->second + 1;
    auto p = hexNumber(s, at);
    if (!p || at + p->second >= s.size() || s[at + p->second] != '-') return 0;
    // The ids are written only after the whole prefix has matched, so a failed match leaves the
    // caller's values as they were.
    if (ids) *ids = {v->first, p->first};
    return at + p->second + 1;
}

bool hasWord(std::string_view low, std::string_view word) {
    for (size_t at = low.find(word); at != std::string_view::npos; at = low.find(word, at + 1)) {
        // The word needs a non-word character or the end of the text on both sides, so "ps4"
        // matches in "sony ps4 pad" but not in "ps45" or "gps4".
        const bool before = at == 0 || !isWordChar(low[at - 1]);
        const size_t end = at + word.size();
        const bool after = end == low.size() || !isWordChar(low[end]);
        if (before && after) return true;
    }
    return false;
}

bool containsAny(std::string_view low, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (low.find(w) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

PadUsbIds padUsbIds(std::string_view identity) {
    const std::string low = lower(identity);
    PadUsbIds ids{labelled(low, "vendor:"), labelled(low, "product:")};
    // Labelled ids win: once either label is found, the prefix is not read, even for the id that
    // is missing.
    if (ids.vendor || ids.product) return ids;
    hexPrefix(identity, &ids);
    return ids;
}

std::string padDisplayName(std::string_view identity) {
    // The text is cut at the first " (", and a prefix is dropped only at the very start of what
    // remains: "054c-0ce6-Wireless Controller (STANDARD ...)" gives "Wireless Controller".
    std::string_view s = identity.substr(0, identity.find(" ("));
    s.remove_prefix(hexPrefix(s, nullptr));
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

PadFamily padFamily(std::string_view identity) {
    const std::string low = lower(identity);
    const std::optional<uint16_t> vendor = padUsbIds(identity).vendor;
    // A missing vendor never equals either constant, so the text checks decide. Brand words match
    // as substrings, and the short ps3 to ps5 tags match only as whole words.
    if (vendor == kSonyVendor || containsAny(low, {"dualsense", "dualshock", "playstation", "sony"}) ||
        hasWord(low, "ps3") || hasWord(low, "ps4") || hasWord(low, "ps5") ||
        lower(padDisplayName(identity)).starts_with("wireless controller")) {
        return PadFamily::PLAYSTATION;
    }
    // PlayStation signs are checked first, so text that names both brands counts as PlayStation;
    // text that names neither falls back to XBOX.
    if (vendor == kNintendoVendor || containsAny(low, {"nintendo", "pro controller", "joycon", "joy-con"})) {
        return PadFamily::NINTENDO;
    }
    return PadFamily::XBOX;
}

}  // namespace kst
