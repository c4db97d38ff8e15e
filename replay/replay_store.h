#pragma once
// The kept recordings in the game's object store: added after each fight and
// pruned to the newest unkept ones, listed newest first from their meta
// records alone, kept, deleted and imported from files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "replay/replay_meta.h"

namespace kst {

class ObjectStore;

// Unkept recordings beyond this many, the oldest first, are deleted.
inline constexpr size_t kReplaysKept = 40;

struct ReplayEntry {
    int64_t id = 0;
    ReplayMeta meta;
};

class ReplayStore {
  public:
    explicit ReplayStore(ObjectStore& store) : store_(store) {}

    // Adds a recording, then prunes; failures are logged "[replay] not saved:".
    std::optional<int64_t> add(const ReplayMeta& meta, std::span<const uint8_t> rec);
    // Newest first; rows whose meta is damaged are left out. None when the store cannot be read.
    std::optional<std::vector<ReplayEntry>> list();
    std::optional<std::vector<uint8_t>> recording(int64_t id);
    bool remove(int64_t id);
    bool setKept(int64_t id, bool kept);
    // Reads, checks and stores each file as kept; a file that fails is logged
    // "[replay] could not import NAME" and skipped. Returns how many were stored.
    int importFiles(const std::vector<std::filesystem::path>& files);

  private:
    void prune();

    ObjectStore& store_;
};

}  // namespace kst
