#pragma once
// A language's translations, read from its three JSON files: lang/ui/CODE.json
// (interface texts), lang/CODE.json (the classic string table) and
// lang/trn/CODE.json (tournament texts). English has an empty pack.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kst {

// Plural category (zero, one, two, few, many, other) to text.
using PluralForms = std::map<std::string, std::string, std::less<>>;
using UiText = std::variant<std::string, PluralForms>;

struct LanguagePack {
    std::unordered_map<std::string, UiText> ui;
    std::vector<std::string> original;  // by classic index; empty where not translated
    std::unordered_map<std::string, std::string> trn;
};

// Indices of `original` past this are dropped: the classic table has 1013 texts,
// and a key like "999999999" must not allocate a billion entries.
inline constexpr size_t kMaxOriginalIndex = 4096;

inline std::string uiPath(std::string_view code) {
    return "lang/ui/" + std::string(code) + ".json";
}
inline std::string originalPath(std::string_view code) {
    return "lang/" + std::string(code) + ".json";
}
inline std::string trnPath(std::string_view code) {
    return "lang/trn/" + std::string(code) + ".json";
}

// Each returns nothing when the text is not JSON; a document of the wrong shape
// gives an empty table.
std::optional<std::unordered_map<std::string, UiText>> parseUiTable(std::string_view json);
std::optional<std::vector<std::string>> parseOriginalTexts(std::string_view json);
std::optional<std::unordered_map<std::string, std::string>> parseTrnTable(std::string_view json);

}  // namespace kst
