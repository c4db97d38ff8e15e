/*
 * Writes "[area] text" lines either to stderr under a mutex or into the innermost LogCapture of
 * the calling thread. Captures nest, and each one restores the previous capture when it is
 * destroyed.
 */
#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace kst {

namespace {
// The capture stack is per thread so parallel tests never see each other's lines.
thread_local LogCapture* tCapture = nullptr;
std::mutex gStderrMutex;
}  // namespace

struct LogCapture::Impl {
    std::string text;
};

// Captures must end in the reverse order of their creation on the same thread, since each
// destructor restores whatever was active before it.
LogCapture::LogCapture() : previous_(tCapture), impl_(new Impl) {
    tCapture = this;
}

LogCapture::~LogCapture() {
    tCapture = previous_;
    delete impl_;
}

const std::string_view LogCapture::text() const {
    return impl_->text;
}

bool LogCapture::contains(std::string_view needle) const {
    return impl_->text.find(needle) != std::string::npos;
}

void logLine(std::string_view area, std::string_view text) {
    std::string line;
    line.reserve(area.size() + text.size() + 4);
    line += '[';
    line += area;
    line += "] ";
    line += text;
    line += '\n';
    // A captured line goes only to the capture and skips stderr and the lock, because the capture
    // belongs to this thread.
    if (tCapture) {
        tCapture->impl_->text += line;
        return;
    }
    std::lock_guard lock(gStderrMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace kst
