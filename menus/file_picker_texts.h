/*
 * English source strings of the file picker, passed to the translator when drawn. {n} and {name}
 * are filled at that point, and kAddOne and kAddOther are the singular and plural forms that the
 * marked count chooses between.
 */
#pragma once
// The English interface texts of the file picker.
#include <string_view>

namespace kst::file_picker_text {

inline constexpr std::string_view kUseFolder = "USE THIS FOLDER";
inline constexpr std::string_view kAddOne = "ADD {n} FILE";
inline constexpr std::string_view kAddOther = "ADD {n} FILES";
inline constexpr std::string_view kParent = ".. (UP ONE FOLDER)";
inline constexpr std::string_view kFolderName = "{name}/";
inline constexpr std::string_view kMarkedName = "* {name}";
inline constexpr std::string_view kUnreadable = "THIS FOLDER CANNOT BE READ.";
inline constexpr std::string_view kEmpty = "NOTHING TO CHOOSE IN THIS FOLDER.";
inline constexpr std::string_view kTruncated = "ONLY THE FIRST {n} ENTRIES ARE SHOWN.";
inline constexpr std::string_view kKeys = "ENTER OPEN OR MARK   LEFT UP   ESC CANCEL";

}  // namespace kst::file_picker_text
