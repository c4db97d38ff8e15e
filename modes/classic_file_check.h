#pragma once
// The import's check of a classic game file: the file is read by the reader the
// game itself opens it with, so that a file that merely carries a classic name
// is refused when it is handed in rather than when a fight needs it.
#include "data/import.h"

namespace kst {

class ClassicFileChecker : public GameFileChecker {
  public:
    void check(const std::string& name, std::span<const uint8_t> bytes) const override;
};

}  // namespace kst
