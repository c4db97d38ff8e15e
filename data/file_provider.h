#pragma once
// A source of the game's data files by relative path ("gamedata/MAIN.BK",
// "lang/de.json"). The file store asks its providers in order, so a data folder
// given on the command line sits in front of the files built into the program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

class FileProvider {
  public:
    virtual ~FileProvider() = default;
    // The file's bytes, or none when this provider does not have it. A file that
    // exists but cannot be read throws kst::Error naming the path and the cause.
    virtual std::optional<std::vector<uint8_t>> read(std::string_view path) const = 0;
    // Whether read would find the path, without reading it.
    virtual bool has(std::string_view path) const = 0;
    // Every path this provider serves, with '/' separators.
    virtual std::vector<std::string> list() const = 0;
};

}  // namespace kst
