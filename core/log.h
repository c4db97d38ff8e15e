#pragma once
// Diagnostic log lines on standard error, each with a bracketed area tag:
// logLine("engine", "frame failed: ...") prints "[engine] frame failed: ...".
#include <string_view>

namespace kst {

void logLine(std::string_view area, std::string_view text);

// Tests capture log lines instead of reading standard error.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string_view text() const;
    bool contains(std::string_view needle) const;

  private:
    LogCapture* previous_;
    struct Impl;
    Impl* impl_;
    friend void logLine(std::string_view, std::string_view);
};

}  // namespace kst
