#pragma once
// Rules for classic game file names: upper-casing for case-insensitive lookup,
// cleaning names that come from outside (archives, manifests, dropped files),
// and which names count as game files.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kst {

// ASCII upper case; other bytes stay as they are.
std::string upperName(std::string_view name);

// The last component of a path ('/' and '\' both separate). None when that
// component is empty, "." or "..", or holds a NUL: such a name must never be
// used as a file name.
std::optional<std::string> cleanFileName(std::string_view raw);

// An upper-cased name that the import keeps: .AF, .BK, .PSM, .PIC, .TRN or one
// of the classic data files.
bool isGameFileName(std::string_view upper);

// Without these four the game cannot start; also the order the missing ones are named in.
constexpr std::array<std::string_view, 4> kRequiredGameFiles{"FIGHTR0.AF", "MAIN.BK", "SOUNDS.DAT",
                                                             "ENGLISH.DAT"};

}  // namespace kst
