#pragma once
// The `os_languages` command: the user's preferred interface languages, most
// preferred first, as language tags ("de-DE", "pt-BR", "fr").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

// A locale name ("de_DE.UTF-8", "sr_RS@latin", "pt-br") as a tag ("de-DE", "sr-RS",
// "pt-BR"): the encoding and the modifier go. Nothing for "C", "POSIX" and what is
// not a locale name.
std::optional<std::string> languageTagFromLocale(std::string_view locale);

// The tags of LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES and LANG, in that
// order, each once. A null value is an unset variable.
std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang);

// The process environment's languages, then SDL's preferred locales, each once;
// empty when the system names none.
std::vector<std::string> osLanguages();

}  // namespace kst
