#include "core/save_file_name.h"

#include <algorithm>

#include "core/error.h"

namespace kst {

namespace {

bool keptInName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '.' || c == '_';
}

// Control bytes mean a broken name, not one to guess at. Bytes from 128 up are
// the letters of other scripts: cleaning drops them like any other character.
bool controlByte(unsigned char c) {
    return (c < 32 && c != '\t') || c == 127;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string keptBytes(std::string_view wanted) {
    std::string kept;
    kept.reserve(wanted.size());
    for (char c : wanted) {
        if (keptInName(static_cast<unsigned char>(c))) kept += c;
    }
    return kept;
}

std::string withoutLeadingDotsAndSpaces(const std::string& s) {
    return s.substr(std::min(s.find_first_not_of(". "), s.size()));
}

}  // namespace

std::string cleanSaveFileName(std::string_view wanted) {
    return withoutLeadingDotsAndSpaces(keptBytes(wanted));
}

bool isSavedFileKind(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), lower);
    return std::find(kSavedFileKinds.begin(), kSavedFileKinds.end(), ext) != kSavedFileKinds.end();
}

std::string saveFileName(std::string_view wanted) {
    if (std::any_of(wanted.begin(), wanted.end(),
                    [](char c) { return controlByte(static_cast<unsigned char>(c)); }))
        throw Error("missing file name");
    const std::string kept = keptBytes(wanted);
    const std::string name = withoutLeadingDotsAndSpaces(kept);
    if (name.empty()) throw Error("missing file name");
    // "é.png" keeps only ".png", and stripping the dot leaves "png": the name itself
    // was lost, which is not the same as asking for a file called "png".
    if (name != kept && name.find('.') == std::string::npos && isSavedFileKind("." + name))
        throw Error("missing file name");
    if (!isSavedFileKind(name)) throw Error("not a kind of file the game saves: " + name);
    return name;
}

}  // namespace kst
