/*
 * Watches for a lost OpenGL context through the robustness reset query, found at construction, and
 * restarts the program as a fresh process.
 */
#include "host/gpu_reset.h"

#include <SDL.h>
#include <unistd.h>

#include "core/log.h"

namespace kst {

namespace {

constexpr unsigned kNoError = 0;  // GL_NO_ERROR

}  // namespace

GpuResetWatch::GpuResetWatch() {
    // OpenGL ES 3.2 names it without a suffix; older drivers through KHR_robustness or EXT_robustness.
    for (const char* name :
         {"glGetGraphicsResetStatus", "glGetGraphicsResetStatusKHR", "glGetGraphicsResetStatusEXT"}) {
        // The first name the driver resolves wins; with none, poll always answers FINE.
        if (void* f = SDL_GL_GetProcAddress(name)) {
            query_ = reinterpret_cast<Query>(f);
            break;
        }
    }
}

GpuResetWatch::State GpuResetWatch::poll() {
    if (!query_) return State::FINE;
    const bool resetting = query_() != kNoError;
    // Once a loss is seen lost_ stays set, so no later poll answers FINE.
    if (!lost_) {
        if (!resetting) return State::FINE;
        lost_ = true;
        logLine("engine", "the graphics context was lost");
    }
    return resetting ? State::LOST : State::BACK;
}

void restartProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // On success execv replaces this process, so the log line below runs only on failure.
    execv("/proc/self/exe", argv.data());
    logLine("engine", "the game could not start again");
}

}  // namespace kst
