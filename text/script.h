#pragma once
// Character classes that drive layout: script, CJK, combining marks, strong
// right-to-left characters and the CJK line-breaking sets.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kst {

enum class Script : uint8_t { NONE, GREEK, CYRILLIC, ARABIC, DEVANAGARI, BENGALI, HANGUL, HAN, OTHER };

Script scriptOf(char32_t c);
std::string_view scriptName(Script s);

// CJK for layout: U+3000-30FF, U+31F0-31FF, U+3400-4DBF, U+4E00-9FFF, U+F900-FAFF, U+FF00-FFEF.
bool isCjk(char32_t c);
// The Unicode mark categories plus the zero-width (non-)joiners.
bool isCombiningMark(char32_t c);
bool isStrongRtl(char32_t c);
bool isLetterOrDigit(char32_t c);
bool isLetter(char32_t c);

// A CJK line may not start with these.
bool isNoBreakBefore(char32_t c);
// Nor end with these.
bool isNoBreakAfter(char32_t c);
// Punctuation that a script run takes along when it is followed by more of the run.
bool isRunPunctuation(char32_t c);

// Typeface preferences of a script, most preferred first; han depends on the
// language (Japanese, Korean, else Simplified Chinese). Each list ends in a generic sans.
std::span<const std::string_view> typefacePreferences(Script s, std::string_view language);

// Target rows the reference text's ink spans, and that text, per script and font.
struct ScriptSizing {
    std::u32string_view reference;
    double smallTop, smallBottom, bigTop, bigBottom;
};
const ScriptSizing& scriptSizing(Script s);

}  // namespace kst
