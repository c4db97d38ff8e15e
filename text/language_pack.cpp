/*
 * Parses language pack JSON into an interface string table with optional plural forms, a list of
 * indexed original texts, and a flat string map in parseTrnTable. Malformed JSON yields nothing,
 * while well-formed JSON of the wrong shape yields an empty result. Entries of unexpected types
 * are skipped.
 */
#include "text/language_pack.h"

#include <array>
#include <nlohmann/json.hpp>

namespace kst {

namespace {

constexpr std::array<std::string_view, 6> kPluralCategories = {"zero", "one", "two", "few", "many", "other"};

std::optional<nlohmann::json> parse(std::string_view text) {
    // The false argument makes a parse failure return a discarded value instead of throwing.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<size_t> decimalIndex(const std::string& key) {
    // At most nine digits keeps the value below one billion, so it cannot overflow. "007" parses
    // as 7.
    if (key.empty() || key.size() > 9) return std::nullopt;
    size_t v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    return v;
}

}  // namespace

std::optional<std::unordered_map<std::string, UiText>> parseUiTable(std::string_view json) {
    auto j = parse(json);
    if (!j) return std::nullopt;
    std::unordered_map<std::string, UiText> table;
    if (!j->is_object()) return table;
    for (auto& [key, value] : j->items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else if (value.is_object()) {
            PluralForms forms;
            for (auto category : kPluralCategories) {
                auto it = value.find(std::string(category));
                // Only the six plural categories are read. Other keys and non-string forms are
                // ignored, and an object with none of them yields empty forms.
                if (it != value.end() && it->is_string()) forms.emplace(category, it->get<std::string>());
            }
            table.emplace(key, std::move(forms));
        }
    }
    return table;
}

std::optional<std::vector<std::string>> parseOriginalTexts(std::string_view json) {
    auto j = parse(json);
    if (!j) return std::nullopt;
    std::vector<std::string> texts;
    if (j->is_array()) {
        for (auto& v : *j) {
            // Elements past kMaxOriginalIndex are dropped, and non-string elements become empty
            // strings so later positions hold.
            if (texts.size() >= kMaxOriginalIndex) break;
            texts.push_back(v.is_string() ? v.get<std::string>() : std::string());
        }
    } else if (j->is_object()) {
        for (auto& [key, value] : j->items()) {
            auto index = decimalIndex(key);
            if (!index || *index >= kMaxOriginalIndex || !value.is_string()) continue;
            // Object keys are sparse indices, and the gaps become empty strings: keys "0" and "3"
            // give four entries.
            if (texts.size() <= *index) texts.resize(*index + 1);
            texts[*index] = value.get<std::string>();
        }
    }
    return texts;
}

std::optional<std::unordered_map<std::string, std::string>> parseTrnTable(std::string_view json) {
    auto j = parse(json);
    if (!j) return std::nullopt;
    std::unordered_map<std::string, std::string> table;
    if (!j->is_object()) return table;
    for (auto& [key, value] : j->items())
        if (value.is_string()) table.emplace(key, value.get<std::string>());
    return table;
}

}  // namespace kst
