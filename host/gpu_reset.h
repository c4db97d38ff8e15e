#pragma once
// Watching for a lost graphics context (a driver reset, a GPU removed): the
// robustness query where the driver offers it. A lost context is not repaired
// in place; the game starts again as a new process.
#include <string>
#include <vector>

namespace kst {

class GpuResetWatch {
  public:
    // Looks the query up in the current context; without it nothing is ever reported.
    GpuResetWatch();
    enum class State { FINE, LOST, BACK };
    // FINE until the context is lost; LOST while the driver resets it; BACK once it
    // has been reset (the context is still unusable, but a new one can be made).
    State poll();

  private:
    using Query = unsigned (*)();
    Query query_ = nullptr;
    bool lost_ = false;
};

// Replaces this process with a new run of the same program and arguments;
// returns only when that fails.
void restartProcess(const std::vector<std::string>& args);

}  // namespace kst
