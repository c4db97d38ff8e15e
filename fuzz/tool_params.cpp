// A tool's key=value words from untrusted text (one word a line): every word is
// accepted within its range or refused with the project's error, nothing else.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/tool_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    // The table has each parameter kind: a whole range from zero, one reaching the int64 maximum,
    // one with negative bounds, a flag, a seed and a folder.
    static constexpr ToolParam kTable[] = {
        {"fight", ParamKind::whole, 0, 31},
        {"ticks", ParamKind::whole, 1, std::numeric_limits<int64_t>::max()},
        {"bias", ParamKind::whole, -5, 5},
        {"watch", ParamKind::flag},
        {"seed", ParamKind::seed},
        {"data", ParamKind::folder},
    };
    // Starting with one empty word makes each '\n' begin a new word, so "a\nb" gives {"a", "b"},
    // empty input gives one empty word and a trailing newline adds a final empty word.
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    try {
        ToolParams p = ToolParams::parse("fuzz", kTable, words);
        for (const ToolParam& t : kTable) {
            if (t.kind != ParamKind::whole || !p.has(t.key)) continue;
            // The fallback t.min - 1 lies just outside the range (-1 for fight, 0 for ticks), so
            // getting the default back for a key that is present would also trap.
            const int64_t v = p.whole(t.key, t.min - 1);
            if (v < t.min || v > t.max) __builtin_trap();
        }
        if (p.has("seed")) {
            const std::string text = *p.text("seed");
            // A seed that is kept must be a non-empty run of decimal digits only.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) __builtin_trap();
        }
    } catch (const Error&) {
    }
    return 0;
}
