#pragma once
// Pure rules of interface texts: context prefixes, {name} placeholders,
// grapheme truncation.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kst {

// A placeholder value: text, or a number (which also chooses plural forms).
struct TextValue {
    std::string text;
    double number = 0;
    bool numeric = false;

    TextValue(const char* s) : text(s) {}
    TextValue(std::string s) : text(std::move(s)) {}
    TextValue(std::string_view s) : text(s) {}
    TextValue(int v) : TextValue(static_cast<double>(v)) {}
    TextValue(int64_t v) : TextValue(static_cast<double>(v)) {}
    TextValue(double v);
};

using TextValues = std::map<std::string, TextValue, std::less<>>;

// "vertical|DONE" -> "DONE": lower-case letters followed by "|" are a context prefix.
std::string_view stripContextPrefix(std::string_view key);

// Replaces each {word} (letters, digits, underscore) named in values; other braces stay.
std::string fillPlaceholders(std::string_view text, const TextValues& values);

// Marks a literal as an interface text translated where it is shown.
constexpr std::string_view markText(std::string_view text) {
    return text;
}

// The first `max` user-perceived characters (grapheme clusters).
std::string truncate(std::string_view text, size_t max);

}  // namespace kst
