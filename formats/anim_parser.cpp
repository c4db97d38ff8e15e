#include "formats/anim_parser.h"

#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/numbers.h"

namespace kst {
namespace {

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool startsNumber(char c) {
    return isDigit(c) || c == '+' || c == '-';
}

// An optional sign, then decimal digits; no digits reads as 0 with the sign still
// consumed. The result is clamped to 16 bits; the running value stops growing once
// it is past the clamp so that a long run of digits cannot overflow.
int readNumber(std::string_view text, size_t& pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int64_t magnitude = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        if (magnitude <= 32768) magnitude = magnitude * 10 + (text[pos] - '0');
    return static_cast<int>(num::clamp(negative ? -magnitude : magnitude, -32768, 32767));
}

// Tries the names of 3, 2 and 1 characters at `pos`, longest first. A tag that
// takes no number is refused when a digit or sign follows it, so that "b12" is
// neither "b1" nor "b" but garbage.
bool readTag(std::string_view text, size_t& pos, std::vector<AnimationTag>& tags) {
    const size_t left = text.size() - pos;
    for (size_t len = left < 3 ? left : 3; len > 0; --len) {
        auto tag = findAnimTag(text.substr(pos, len));
        if (!tag) continue;
        const AnimTagInfo& info = *animTagInfo(*tag);
        size_t next = pos + len;
        if (!info.hasParam && next < text.size() && startsNumber(text[next])) continue;
        pos = next;
        int value = info.hasParam ? readNumber(text, pos) : 0;
        tags.push_back({*tag, info.hasParam, static_cast<int16_t>(value)});
        return true;
    }
    return false;
}

}  // namespace

AnimationScript parseAnimationScript(std::string_view text) {
    std::vector<AnimationFrame> frames;
    std::vector<AnimationTag> tags;  // of the frame under construction
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t before = pos;
        const char c = text[pos];
        if (isUpper(c)) {
            ++pos;
            int tickLen = readNumber(text, pos);
            if (pos < text.size()) ++pos;  // the separator, whatever character it is
            frames.emplace_back(c - 'A', tickLen, std::move(tags));
            tags = {};
        } else if (isLower(c) && readTag(text, pos, tags)) {
            // The tag went onto the frame under construction.
        } else if (c == 'c' || c == 'o' || c == 'p' || c == 'z') {
            tags.push_back({AnimTag::INVALID, false, static_cast<int16_t>(c)});
            ++pos;
        } else {
            // Garbage: skip through the next dash and lose the frame it stood in.
            size_t dash = text.find('-', pos);
            pos = dash == std::string_view::npos ? text.size() : dash + 1;
            tags.clear();
        }
        // Every rule above consumes; a pass that did not would loop forever.
        if (pos == before)
            throw Error("Failed to decode animation string '" + std::string(text) + "' at " +
                        std::to_string(pos));
    }
    // Tags after the last frame letter belong to no frame and are dropped.
    return AnimationScript(std::string(text), std::move(frames));
}

}  // namespace kst
