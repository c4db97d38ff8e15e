/*
 * Builds the user's preferred language tags: locale names from the environment and from SDL are
 * cut to language and subtags, checked, recased, and collected in order without repeats.
 */
#include "host/os_languages.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace kst {

namespace {

bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A missing tag is skipped, and a tag already present keeps its earlier, more preferred place.
void addOnce(std::vector<std::string>& tags, std::optional<std::string> tag) {
    if (tag && std::find(tags.begin(), tags.end(), *tag) == tags.end()) tags.push_back(std::move(*tag));
}

}  // namespace

std::optional<std::string> languageTagFromLocale(std::string_view locale) {
    // The modifier is cut before the encoding: "sr_RS@latin" becomes "sr_RS", "de_DE.UTF-8"
    // becomes "de_DE".
    locale = locale.substr(0, locale.find('@'));
    locale = locale.substr(0, locale.find('.'));
    if (locale == "C" || locale == "POSIX") return std::nullopt;
    std::string tag;
    size_t part = 0;
    size_t start = 0;
    for (;;) {
        // Either '_' or '-' separates parts, and the last part ends at the end of the string; an
        // empty name or a trailing separator gives an empty piece and no tag.
        const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        const std::string_view piece = locale.substr(start, end - start);
        if (piece.empty() || piece.size() > 8) return std::nullopt;
        if (part == 0) {
            // The language: two or three letters (up to eight in registered tags).
            if (piece.size() < 2 || !std::all_of(piece.begin(), piece.end(), letter)) return std::nullopt;
            for (char c : piece) tag += lower(c);
        } else {
            if (!std::all_of(piece.begin(), piece.end(), [](char c) { return letter(c) || digit(c); }))
                return std::nullopt;
            tag += '-';
            // Regions are written in capitals ("BR"); scripts and the rest as they come.
            for (char c : piece) tag += piece.size() == 2 ? upper(c) : c;
        }
        ++part;
        if (end == locale.size()) break;
        start = end + 1;
    }
    return tag;
}

std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang) {
    std::vector<std::string> tags;
    if (language) {
        std::string_view list = language;
        for (;;) {
            const size_t colon = list.find(':');
            // "fr:de" gives "fr" then "de"; an empty entry, as between "fr::de", gives no tag and
            // is skipped.
            addOnce(tags, languageTagFromLocale(list.substr(0, colon)));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value) addOnce(tags, languageTagFromLocale(value));
    }
    return tags;
}

std::vector<std::string> osLanguages() {
    // The environment first: on Linux SDL reads the same variables but puts LANG
    // before LANGUAGE, the user's own list. SDL adds what other systems know.
    std::vector<std::string> tags = languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                             std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL's list ends at an entry with no language; a country, when given, is joined with '-'
        // and goes through the same parsing.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            std::string name = l->language;
            if (l->country) name += std::string("-") + l->country;
            addOnce(tags, languageTagFromLocale(name));
        }
        // The list is SDL's allocation and is freed once read.
        SDL_free(locales);
    }
    return tags;
}

}  // namespace kst
