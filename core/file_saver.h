#pragma once
// Files for the player (clips, replays, robots, screenshots) go into a folder of
// the game's own inside Downloads. A save never leaves a half-written file and
// never destroys the file it replaces when it fails; the writing runs on a worker
// so the game thread never waits on the disk.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/host_services.h"

namespace kst {

// The game's files go to a folder of their own inside Downloads.
inline constexpr const char* kSaveSubfolder = "KESTROM Remastered";

// Writes under a temporary name in the same folder, then renames over `name` (replacing
// a file of that name). Creates the folder with its parents when missing. Returns the
// full path; throws kst::Error with the system's text on failure.
std::filesystem::path saveFileAtomically(const std::filesystem::path& folder, const std::string& name,
                                         std::span<const uint8_t> bytes);

class FileSaver {
  public:
    // Names the Downloads folder; asked on the worker, as the lookup may run a tool.
    using DownloadsFn = std::function<std::filesystem::path()>;

    explicit FileSaver(DownloadsFn downloads);
    // Finishes the saves already asked for (their answers are not delivered), then
    // stops the worker.
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    // Saves `bytes` under the cleaned `wanted` name in the game's Downloads folder.
    // Returns at once; `reply` gets the full path or the error text from `deliver`.
    void save(std::string wanted, std::vector<uint8_t> bytes, HostServices::Reply reply);
    // On the game thread: hands out the answers that are ready, in the order they finished.
    void deliver();
    // Waits until every queued save is written (tests and shutdown).
    void waitIdle();

  private:
    struct Job {
        std::string name;
        std::vector<uint8_t> bytes;
        HostServices::Reply reply;
    };
    struct Done {
        HostAnswer answer;
        HostServices::Reply reply;
    };
    void run();

    DownloadsFn downloads_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace kst
