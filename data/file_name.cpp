/*
 * Holds the name rules for classic game files: ASCII upper-casing, reducing an outside path to its
 * last component, and checking a name against the kept suffixes and data file names.
 */
#include "data/file_name.h"

namespace kst {

namespace {

constexpr std::array<std::string_view, 5> kGameFileSuffixes{".AF", ".BK", ".PSM", ".PIC", ".TRN"};
constexpr std::array<std::string_view, 6> kGameDataFiles{"ALTPALS.DAT", "CHARSMAL.DAT", "GRAPHCHR.DAT",
                                                         "ENGLISH.DAT", "GERMAN.DAT",   "SOUNDS.DAT"};

}  // namespace

std::string upperName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::optional<std::string> cleanFileName(std::string_view raw) {
    size_t cut = raw.find_last_of("/\\");
    std::string_view last = cut == std::string_view::npos ? raw : raw.substr(cut + 1);
    // "dir/" leaves an empty last part and is refused, while "a\\b.AF" gives "b.AF".
    if (last.empty() || last == "." || last == ".." || last.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(last);
}

// Compares case-sensitively, so the name must be upper-cased first.
bool isGameFileName(std::string_view upper) {
    for (auto suffix : kGameFileSuffixes) {
        if (upper.ends_with(suffix)) return true;
    }
    for (auto name : kGameDataFiles) {
        if (upper == name) return true;
    }
    return false;
}

}  // namespace kst
