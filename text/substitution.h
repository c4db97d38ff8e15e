#pragma once
// Typographic substitutions made before glyph look-up: curly quotes, dashes,
// ellipsis, narrow spaces and the OE ligature become what the fonts have.
#include <string_view>

namespace kst {

// The replacement characters, or an empty view when the character stays itself.
constexpr std::u32string_view typographicSubstitute(char32_t c) {
    switch (c) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032:
        case 0x00B4:
        case U'`':
            return U"'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x201F:
        case 0x2033:
            return U"\"";
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
            return U"-";
        case 0x2026:
            return U"...";
        case 0x00A0:
        case 0x2009:
        case 0x202F:
            return U" ";
        case 0x0152:
            return U"OE";
        case 0x0153:
            return U"oe";
        default:
            return {};
    }
}

}  // namespace kst
