/*
 * Classifies code points for layout using fixed tables and ICU character properties. scriptOf
 * scans ordered ranges, and the break and run-punctuation sets are searched as strings. A Script
 * value indexes both the name table and the sizing table, so both must follow the enum order from
 * NONE to OTHER.
 */
#include "text/script.h"

#include <unicode/uchar.h>

namespace kst {

namespace {

struct Range {
    char32_t lo, hi;
    Script script;
};

// Ranges are tested in order and the first match wins. Anything outside all of them, including
// Latin, is OTHER. 0-31 and 127-159 are the control characters, which layout draws as nothing.
constexpr std::array<Range, 21> kScriptRanges = {{
    {880, 1023, Script::GREEK},         {1024, 1327, Script::CYRILLIC},
    {1536, 1791, Script::ARABIC},       {1872, 1919, Script::ARABIC},
    {2208, 2303, Script::ARABIC},       {64336, 65023, Script::ARABIC},
    {65136, 65279, Script::ARABIC},     {2304, 2431, Script::DEVANAGARI},
    {43232, 43263, Script::DEVANAGARI}, {2432, 2559, Script::BENGALI},
    {4352, 4607, Script::HANGUL},       {12592, 12687, Script::HANGUL},
    {44032, 55215, Script::HANGUL},     {11904, 12255, Script::HAN},
    {12288, 12799, Script::HAN},        {13312, 19903, Script::HAN},
    {19968, 40959, Script::HAN},        {63744, 64255, Script::HAN},
    {65280, 65519, Script::HAN},        {0, 31, Script::NONE},
    {127, 159, Script::NONE},
}};

constexpr std::u32string_view kNoBreakBefore =
    U"、。，．！？：；）」』】〕〉》｝］〟ー…‥ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・!?.,:;)]}%'"
    U"\"";
constexpr std::u32string_view kNoBreakAfter = U"（「『【〔〈《｛［〝(";
constexpr std::u32string_view kRunPunctuation = U".,!?:;'\"()%\u0964\u0965\u060C\u061B\u061F\u06D4";

constexpr std::string_view kCondensedSans[] = {"Bahnschrift",    "Segoe UI", "Roboto",    "Noto Sans",
                                               "Helvetica Neue", "Arial",    "sans-serif"};
constexpr std::string_view kJapanese[] = {"Yu Gothic UI",     "Yu Gothic",     "Meiryo UI",
                                          "Meiryo",           "Hiragino Sans", "Hiragino Kaku Gothic ProN",
                                          "Noto Sans CJK JP", "Noto Sans JP",  "sans-serif"};
constexpr std::string_view kChinese[] = {"Microsoft YaHei UI", "Microsoft YaHei",     "PingFang SC",
                                         "Hiragino Sans GB",   "Noto Sans CJK SC",    "Noto Sans SC",
                                         "Source Han Sans SC", "WenQuanYi Micro Hei", "sans-serif"};
constexpr std::string_view kKorean[] = {"Malgun Gothic", "Apple SD Gothic Neo", "Noto Sans CJK KR",
                                        "Noto Sans KR",  "NanumGothic",         "sans-serif"};
constexpr std::string_view kDevanagari[] = {"Nirmala UI", "Kohinoor Devanagari", "Noto Sans Devanagari",
                                            "Mangal", "sans-serif"};
constexpr std::string_view kBengali[] = {"Nirmala UI", "Kohinoor Bangla", "Noto Sans Bengali", "Vrinda",
                                         "sans-serif"};
constexpr std::string_view kArabic[] = {"Segoe UI", "Geeza Pro", "Noto Sans Arabic", "Noto Naskh Arabic",
                                        "Tahoma",   "Arial",     "sans-serif"};
constexpr std::string_view kOther[] = {"Segoe UI", "system-ui", "Noto Sans", "sans-serif"};

// Indexed by the Script value; ScriptRuns::metrics scales each script's reference text so its ink
// spans the listed top-to-bottom rows of the small or big font.
constexpr std::array<ScriptSizing, 9> kMetrics = {{
    {U"H", 1, 6, 0, 7},           // NONE (as other)
    {U"ΗΣΩ", 1, 6, 0, 7},         // GREEK
    {U"НШЮ", 1, 6, 0, 7},         // CYRILLIC
    {U"لكي", -0.5, 7, -0.5, 9},   // ARABIC
    {U"किकु", -1, 7, -1, 9},       // DEVANAGARI
    {U"কিকু", -1, 7, -1, 9},       // BENGALI
    {U"한", 0.4, 5.6, 0.4, 7.6},  // HANGUL
    {U"国", 0.4, 5.6, 0.4, 7.6},  // HAN
    {U"H", 1, 6, 0, 7},           // OTHER
}};

}  // namespace

Script scriptOf(char32_t c) {
    for (auto& r : kScriptRanges)
        if (c >= r.lo && c <= r.hi) return r.script;
    return Script::OTHER;
}

std::string_view scriptName(Script s) {
    static constexpr std::array<std::string_view, 9> kNames = {
        "none", "greek", "cyrillic", "arabic", "devanagari", "bengali", "hangul", "han", "other"};
    // These names go into ScriptRuns' cache keys.
    return kNames[static_cast<size_t>(s)];
}

bool isCjk(char32_t c) {
    // Unlike scriptOf, which calls U+FF00-FFEF HAN, this decides whether a character bypasses the
    // bitmap font and may break a CJK line.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool isCombiningMark(char32_t c) {
    if (c == 0x200C || c == 0x200D) return true;
    // ICU's mark mask covers nonspacing, spacing and enclosing marks.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool isStrongRtl(char32_t c) {
    // Used only to set a bitmap item's direction; script runs take their direction from the
    // script.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isLetter(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c));
}

bool isLetterOrDigit(char32_t c) {
    return u_isalnum(static_cast<UChar32>(c));
}

bool isNoBreakBefore(char32_t c) {
    return kNoBreakBefore.find(c) != std::u32string_view::npos;
}

bool isNoBreakAfter(char32_t c) {
    return kNoBreakAfter.find(c) != std::u32string_view::npos;
}

bool isRunPunctuation(char32_t c) {
    return kRunPunctuation.find(c) != std::u32string_view::npos;
}

// NONE and OTHER fall through to the generic list.
std::span<const std::string_view> typefacePreferences(Script s, std::string_view language) {
    switch (s) {
        case Script::CYRILLIC:
        case Script::GREEK:
            return kCondensedSans;
        case Script::HAN:
            if (language == "ja") return kJapanese;
            if (language == "ko") return kKorean;
            return kChinese;
        case Script::HANGUL:
            return kKorean;
        case Script::DEVANAGARI:
            return kDevanagari;
        case Script::BENGALI:
            return kBengali;
        case Script::ARABIC:
            return kArabic;
        default:
            return kOther;
    }
}

const ScriptSizing& scriptSizing(Script s) {
    return kMetrics[static_cast<size_t>(s)];
}

}  // namespace kst
