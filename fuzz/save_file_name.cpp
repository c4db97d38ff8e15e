// The wanted name of a file to save, as outside text: the answer is a plain name of
// a kind the game saves, or one of the two refusals, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/save_file_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    const std::string_view wanted(reinterpret_cast<const char*>(data), size);
    std::string name;
    try {
        name = saveFileName(wanted);
    } catch (const Error& e) {
        const std::string_view why = e.what();
        if (why != "missing file name" && !why.starts_with("not a kind of file the game saves: "))
            __builtin_trap();
        return 0;
    }
    if (name.empty() || name.size() > size || name.front() == '.' || name.front() == ' ') __builtin_trap();
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == ' ' || c == '-' || c == '.' || c == '_';
        if (!plain) __builtin_trap();
    }
    if (!isSavedFileKind(name) || name != cleanSaveFileName(wanted)) __builtin_trap();
    return 0;
}
