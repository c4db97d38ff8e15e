/*
 * Stores recordings as rows in the object store, each with its meta as JSON text. add, and setKept
 * when it unkeeps, call prune. prune lists every entry and deletes all unkept ones after the
 * kReplaysKept newest. list parses each row's meta, leaves out rows that fail to parse and sorts
 * newest first. importFiles reads each file, checks it by parsing, and stores it with imported
 * meta dated by the file's modification time.
 */
#include "replay/replay_store.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "core/error.h"
#include "core/log.h"
#include "data/folder_provider.h"
#include "data/object_store.h"
#include "replay/rec_file.h"

namespace kst {

namespace {

bool newerFirst(const ReplayEntry& a, const ReplayEntry& b) {
    // Newest first; for equal times the higher id comes first, so entries with distinct ids always
    // have one order.
    if (a.meta.created != b.meta.created) return a.meta.created > b.meta.created;
    return a.id > b.id;
}

int64_t modifiedMs(const std::filesystem::path& file) {
    std::error_code ec;
    const auto when = std::filesystem::last_write_time(file, ec);
    const auto now = std::chrono::system_clock::now();
    // When the file's time cannot be read, the current time stands in for it.
    if (ec) return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const auto system = std::chrono::file_clock::to_sys(when);
    return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

}  // namespace

std::optional<int64_t> ReplayStore::add(const ReplayMeta& meta, std::span<const uint8_t> rec) {
    auto id = store_.addReplay(replayMetaJson(meta), rec);
    if (!id) {
        logLine("replay", "not saved: " + store_.lastError());
        return std::nullopt;
    }
    // Pruning runs after each add, so a new unkept recording can push the oldest unkept one out.
    prune();
    return id;
}

void ReplayStore::prune() {
    auto all = list();
    // When the store cannot be read, nothing is deleted.
    if (!all) return;
    std::vector<ReplayEntry> unkept;
    for (ReplayEntry& e : *all) {
        if (!e.meta.kept) unkept.push_back(std::move(e));
    }
    std::sort(unkept.begin(), unkept.end(), newerFirst);
    // With 45 unkept entries sorted newest first, indices 40 to 44 (the five oldest) are deleted.
    // Kept entries never count toward the limit.
    for (size_t i = kReplaysKept; i < unkept.size(); ++i) store_.deleteReplay(unkept[i].id);
}

std::optional<std::vector<ReplayEntry>> ReplayStore::list() {
    auto rows = store_.listReplays();
    if (!rows) return std::nullopt;
    std::vector<ReplayEntry> out;
    for (const ReplayRecord& r : *rows) {
        // Rows that fail to parse are left out here, so prune never sees or deletes them.
        if (auto meta = parseReplayMeta(r.meta)) out.push_back({r.id, std::move(*meta)});
    }
    std::sort(out.begin(), out.end(), newerFirst);
    return out;
}

std::optional<std::vector<uint8_t>> ReplayStore::recording(int64_t id) {
    auto r = store_.getReplay(id);
    if (!r) return std::nullopt;
    return std::move(r->data);
}

bool ReplayStore::remove(int64_t id) {
    return store_.deleteReplay(id);
}

bool ReplayStore::setKept(int64_t id, bool kept) {
    // An id whose row is missing or has damaged meta returns false.
    auto all = list();
    if (!all) return false;
    for (ReplayEntry& e : *all) {
        if (e.id != id) continue;
        e.meta.kept = kept;
        if (!store_.setReplayMeta(id, replayMetaJson(e.meta))) return false;
        // Unkeeping can push an entry past the limit, so prune runs; keeping deletes nothing.
        if (!kept) prune();
        return true;
    }
    return false;
}

int ReplayStore::importFiles(const std::vector<std::filesystem::path>& files) {
    int stored = 0;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        try {
            std::error_code ec;
            const auto size = std::filesystem::file_size(file, ec);
            // The size is checked before reading only when it can be found; otherwise the file is
            // read and parsed anyway.
            if (!ec && size > kRecMaxSize) throw Error("REC file too large");
            const std::vector<uint8_t> bytes = readWholeFile(file, name);
            // Any exception from reading, parsing or storing is caught below; the file is logged
            // and skipped, and the others still go on.
            const RecFile rec = readRec(bytes);
            if (!store_.addReplay(replayMetaJson(importedReplayMeta(rec, modifiedMs(file))), bytes)) {
                throw Error(store_.lastError());
            }
            ++stored;
        } catch (const std::exception& e) {
            logLine("replay", "could not import " + name + ": " + e.what());
        }
    }
    return stored;
}

}  // namespace kst
