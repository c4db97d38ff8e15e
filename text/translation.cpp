/*
 * Pure helpers for interface texts: a placeholder value that renders numbers as text, removal of a
 * lower-case context prefix, {name} substitution, and truncation to a count of user-perceived
 * characters. Truncation decodes to code points first and cuts by code point when nothing at or
 * above U+0300 appears; otherwise ICU's character break iterator supplies the grapheme boundaries.
 */
#include "text/translation.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "text/utf8.h"

namespace kst {

TextValue::TextValue(double v) : number(v), numeric(true) {
    // Whole numbers below 1e15 print without a decimal part, so 3.0 gives "3"; others such as 2.5
    // go through %.15g.
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15) {
        text = std::to_string(static_cast<int64_t>(v));
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        text = buf;
    }
}

std::string_view stripContextPrefix(std::string_view key) {
    size_t i = 0;
    while (i < key.size() && key[i] >= 'a' && key[i] <= 'z') ++i;
    // A prefix needs at least one lower-case letter followed by '|': "a|B" gives "B", but "|B" and
    // "Ab|C" come back whole.
    if (i > 0 && i < key.size() && key[i] == '|') return key.substr(i + 1);
    return key;
}

static bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string fillPlaceholders(std::string_view text, const TextValues& values) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            while (j < text.size() && isWordChar(text[j])) ++j;
            // The name must be non-empty and closed by '}'; an unknown name or "{}" falls through
            // and the '{' is copied as a literal.
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                auto it = values.find(text.substr(i + 1, j - i - 1));
                if (it != values.end()) {
                    out += it->second.text;
                    i = j + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string truncate(std::string_view text, size_t max) {
    std::u32string chars = utf8ToU32(text);
    bool simple = true;
    for (char32_t c : chars)
        if (c >= 0x300) {
            simple = false;
            break;
        }
    if (simple)
        return chars.size() <= max ? std::string(text) : u32ToUtf8(std::u32string_view(chars).substr(0, max));
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return std::string(text);
    it->setText(u);
    int32_t end = it->first();
    for (size_t n = 0; n < max; ++n) {
        int32_t next = it->next();
        if (next == icu::BreakIterator::DONE) {
            end = u.length();
            break;
        }
        end = next;
    }
    std::string out;
    u.tempSubString(0, end).toUTF8String(out);
    return out;
}

}  // namespace kst
