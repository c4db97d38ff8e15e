#pragma once
// A stand-in for the format readers the import is given: bytes that start with
// "junk" are refused with a reader-style message, everything else reads.
#include <algorithm>
#include <string_view>

#include "core/error.h"
#include "data/import.h"

namespace kst::datatest {

class JunkChecker : public GameFileChecker {
  public:
    void check(const std::string& name, std::span<const uint8_t> bytes) const override {
        constexpr std::string_view kJunk = "junk";
        if (bytes.size() >= kJunk.size() && std::equal(kJunk.begin(), kJunk.end(), bytes.begin()))
            throw Error("TEST: " + name + " does not read");
    }
};

}  // namespace kst::datatest
