/*
 * Holds the interface languages with their code, English and native names, script and text
 * direction, plus a linear look-up by code.
 */
#pragma once
// The fourteen interface languages, in menu order.
#include <array>
#include <string_view>

namespace kst {

struct LangInfo {
    std::string_view code, english, native, script;
    // Only Arabic sets rtl, and every other entry keeps false.
    bool rtl = false;
};

inline constexpr std::array<LangInfo, 14> kLanguages = {{
    {"da", "Danish", "Dansk", "latin"},
    {"de", "German", "Deutsch", "latin"},
    {"en", "English", "English", "latin"},
    {"es", "Spanish", "Español", "latin"},
    {"fr", "French", "Français", "latin"},
    {"pt", "Portuguese", "Português", "latin"},
    {"sv", "Swedish", "Svenska", "latin"},
    {"ru", "Russian", "Русский", "cyrillic"},
    {"ar", "Arabic", "العربية", "arabic", true},
    {"hi", "Hindi", "हिन्दी", "devanagari"},
    {"bn", "Bengali", "বাংলা", "bengali"},
    {"zh", "Chinese", "简体中文", "han"},
    {"ja", "Japanese", "日本語", "han"},
    {"ko", "Korean", "한국어", "hangul"},
}};

// Returns the entry whose code matches exactly, or null for an unknown code, and can run at
// compile time.
constexpr const LangInfo* findLanguage(std::string_view code) {
    for (auto& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

}  // namespace kst
