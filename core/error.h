#pragma once
// The one error type of the project: carries the exact English message that
// reaches logs, status lines and tests.
#include <stdexcept>
#include <string>

namespace kst {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kst
