#pragma once
// The key=value words of a command-line tool, checked against the tool's own
// table of keys: an unknown key, a value that is not a whole number or lies
// outside its range, a key given twice and a folder that is not there are
// refused with an exact message instead of running with a default.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/launch_params.h"

namespace kst {

enum class ParamKind {
    flag,     // a word on its own: `watch`
    whole,    // a whole number from `min` to `max`
    seed,     // a whole number from 0 to 2^64 - 1
    folder,   // a folder that exists
    outFile,  // a file to write, in a folder that exists
};

struct ToolParam {
    std::string_view key;
    ParamKind kind = ParamKind::flag;
    int64_t min = 0;
    int64_t max = 0;
};

class ToolParams {
  public:
    // Throws kst::Error "{tool}: ..." for the first word the table refuses.
    static ToolParams parse(std::string_view tool, std::span<const ToolParam> table,
                            const std::vector<std::string>& words);

    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    std::optional<std::string> text(std::string_view key) const;
    // The checked value of a `whole` key, else the fallback.
    int64_t whole(std::string_view key, int64_t fallback) const;
    // The checked value of a `seed` key, else the fallback.
    uint64_t seed(std::string_view key, uint64_t fallback) const;
    // The same words as launch parameters, for the readers the game shares.
    const LaunchParams& launchParams() const { return launch_; }

  private:
    std::map<std::string, std::string> values_;
    LaunchParams launch_;
};

// `text` as a whole number from min to max; throws the messages of
// ToolParams::parse ("{tool}: {key} must be a whole number, not \"{text}\"",
// "{tool}: {key}={text} is out of range ({min}..{max})").
int64_t wholeParam(std::string_view tool, std::string_view key, std::string_view text, int64_t min,
                   int64_t max);

}  // namespace kst
