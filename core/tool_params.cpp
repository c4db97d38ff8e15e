/*
 * Checks a tool's key=value words against its table and reports the first bad one with an exact
 * message. parse splits each word at its first '=', looks the key up in the table, refuses repeats
 * and checks the value by its kind before storing the raw text. The typed getters later re-read
 * that stored text. Once every word passes, the same words also go to LaunchParams::parse.
 */
#include "core/tool_params.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "core/error.h"

namespace kst {

namespace {

std::string prefix(std::string_view tool, std::string_view key) {
    return std::string(tool) + ": " + std::string(key);
}

[[noreturn]] void notWhole(std::string_view tool, std::string_view key, std::string_view text) {
    throw Error(prefix(tool, key) + " must be a whole number, not \"" + std::string(text) + "\"");
}

[[noreturn]] void outOfRange(std::string_view tool, std::string_view key, std::string_view text,
                             const std::string& range) {
    throw Error(prefix(tool, key) + "=" + std::string(text) + " is out of range (" + range + ")");
}

// Whether the whole of `text` is one number of type T; out of range is reported apart.
template <class T>
std::errc readNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so "12x" counts as not a number
    // rather than as 12; empty text and a leading '+' also fail.
    if (ec == std::errc() && end != text.data() + text.size()) return std::errc::invalid_argument;
    return ec;
}

uint64_t seedParam(std::string_view tool, std::string_view key, std::string_view text) {
    const std::string range = "0.." + std::to_string(std::numeric_limits<uint64_t>::max());
    uint64_t v = 0;
    // A negative number is a number, only not one a seed can be.
    if (text.starts_with('-')) {
        int64_t negative = 0;
        std::errc ec = readNumber(text, negative);
        if (ec == std::errc() || ec == std::errc::result_out_of_range) outOfRange(tool, key, text, range);
        notWhole(tool, key, text);
    }
    std::errc ec = readNumber(text, v);
    if (ec == std::errc::result_out_of_range) outOfRange(tool, key, text, range);
    if (ec != std::errc()) notWhole(tool, key, text);
    return v;
}

std::string knownKeys(std::span<const ToolParam> table) {
    std::string list;
    for (const ToolParam& p : table) {
        if (!list.empty()) list += ", ";
        list += p.key;
    }
    return list;
}

}  // namespace

int64_t wholeParam(std::string_view tool, std::string_view key, std::string_view text, int64_t min,
                   int64_t max) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    int64_t v = 0;
    std::errc ec = readNumber(text, v);
    if (ec == std::errc::result_out_of_range) outOfRange(tool, key, text, range);
    if (ec != std::errc()) notWhole(tool, key, text);
    // A value that fits in int64 can still lie outside the table's limits; that case gives the
    // same out-of-range message.
    if (v < min || v > max) outOfRange(tool, key, text, range);
    return v;
}

ToolParams ToolParams::parse(std::string_view tool, std::span<const ToolParam> table,
                             const std::vector<std::string>& words) {
    ToolParams p;
    for (const std::string& word : words) {
        const size_t eq = word.find('=');
        // Without '=', find returns npos and substr takes the whole word as the key.
        const std::string key = word.substr(0, eq);
        const ToolParam* param = nullptr;
        for (const ToolParam& t : table) {
            // The loop has no break, so when the table lists a key twice, the last entry is used.
            if (t.key == key) param = &t;
        }
        // A word starting with '=' has an empty key and is refused even if the table lists an
        // empty key.
        if (!param || key.empty()) {
            throw Error(std::string(tool) + ": unknown parameter \"" + word +
                        "\" (known: " + knownKeys(table) + ")");
        }
        // Only words already stored are checked, so the second occurrence is the one reported.
        if (p.has(key)) throw Error(prefix(tool, key) + " is given twice");
        // A word without '=' stores an empty value; for a whole or seed key that empty text fails
        // to read and is refused as not a whole number.
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        switch (param->kind) {
            case ParamKind::flag:
                if (eq != std::string::npos) throw Error(prefix(tool, key) + " takes no value");
                break;
            case ParamKind::whole:
                wholeParam(tool, key, value, param->min, param->max);
                break;
            case ParamKind::seed:
                seedParam(tool, key, value);
                break;
            case ParamKind::folder: {
                std::error_code ec;
                // The error_code overload keeps is_directory from throwing; a path that cannot be
                // checked counts as not a folder.
                if (value.empty() || !std::filesystem::is_directory(value, ec)) {
                    throw Error(prefix(tool, key) + "=" + value + " is not a folder");
                }
                break;
            }
            case ParamKind::outFile: {
                std::error_code ec;
                const std::filesystem::path parent = std::filesystem::path(value).parent_path();
                // A bare file name has an empty parent and passes with no folder check; a path
                // that is itself an existing folder is refused.
                if (value.empty() || std::filesystem::is_directory(value, ec) ||
                    (!parent.empty() && !std::filesystem::is_directory(parent, ec))) {
                    throw Error(prefix(tool, key) + "=" + value + " is not a file in a folder that exists");
                }
                break;
            }
        }
        p.values_[key] = value;
    }
    p.launch_ = LaunchParams::parse(words);
    return p;
}

std::optional<std::string> ToolParams::text(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int64_t ToolParams::whole(std::string_view key, int64_t fallback) const {
    auto t = text(key);
    if (!t) return fallback;
    int64_t v = fallback;
    // The error is not checked here, because parse has already refused a whole key whose text is
    // not a number in range.
    readNumber(*t, v);
    return v;
}

uint64_t ToolParams::seed(std::string_view key, uint64_t fallback) const {
    auto t = text(key);
    if (!t) return fallback;
    uint64_t v = fallback;
    readNumber(*t, v);
    return v;
}

}  // namespace kst
