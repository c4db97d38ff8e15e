#pragma once
// The persistent key-value store: small texts of the game (settings, records,
// high scores, careers, the mod registry, workshop designs) in the kv table of
// the game's one SQLite file. Unlike the object store it keeps its connection
// open, because PRAGMA data_version only means something on one connection:
// poll() compares it once per static tick and tells the listeners which of
// their keys another connection (another process, or another handle in this
// one) changed. A handle never hears its own writes.
//
// Every call may fail. A store that cannot be opened (no folder, read-only, not
// a database, locked) stays closed for the whole run: reads answer absent,
// writes answer false ("not saved", with lastError() for the caller to show),
// and the file on disk is left as it is.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

class SqliteDb;
class SqliteStatement;

// A read that tells an absent key from a failed read.
struct KvLookup {
    enum class Status { FOUND, ABSENT, FAILED };
    Status status = Status::ABSENT;
    std::string text;  // when found
};

// What a listener hears: the key and its new text, none when it was removed.
using KvListener = std::function<void(const std::string& key, const std::optional<std::string>& text)>;

class KvStore;

// Keeps a listener registered while it lives. It may outlive its store.
class KvSubscription {
  public:
    KvSubscription() = default;
    ~KvSubscription();
    KvSubscription(KvSubscription&& other) noexcept;
    KvSubscription& operator=(KvSubscription&& other) noexcept;
    KvSubscription(const KvSubscription&) = delete;
    KvSubscription& operator=(const KvSubscription&) = delete;

  private:
    friend class KvStore;
    struct Watchers;
    KvSubscription(std::weak_ptr<Watchers> watchers, uint64_t id) : watchers_(std::move(watchers)), id_(id) {}
    void release();

    std::weak_ptr<Watchers> watchers_;
    uint64_t id_ = 0;
};

class KvStore {
  public:
    // Opens the file now; a failure is logged once and leaves the store closed.
    explicit KvStore(std::filesystem::path file);
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return file_; }
    // The message of the last failed call (for "Not saved: {error}").
    const std::string& lastError() const { return lastError_; }

    KvLookup lookup(std::string_view key);
    // The stored text; none when absent or when the read failed.
    std::optional<std::string> read(std::string_view key);
    // Replaces any earlier value. False: not saved.
    bool write(std::string_view key, std::string_view text);
    // Removing an absent key succeeds. False: not removed.
    bool remove(std::string_view key);
    // The keys that start with the prefix, in byte order; empty when the read fails.
    std::vector<std::string> keys(std::string_view prefix = {});

    // Listeners of one key, or of every key under a prefix.
    [[nodiscard]] KvSubscription listenKey(std::string_view key, KvListener listener);
    [[nodiscard]] KvSubscription listenPrefix(std::string_view prefix, KvListener listener);

    // Once per static tick: when another connection changed the file, tells
    // the listeners which of their keys now hold other texts. Never throws.
    void poll();

  private:
    KvSubscription listen(std::string text, bool prefix, KvListener listener);
    // Keeps the listeners' view equal to this handle's own change, so that it
    // is not heard later as another connection's.
    void noteOwnChange(std::string_view key, std::optional<std::string_view> text);
    std::optional<int64_t> dataVersion();
    void failed(const std::string& what, const std::exception& e);

    std::filesystem::path file_;
    std::string lastError_;
    std::unique_ptr<SqliteDb> db_;
    std::unique_ptr<SqliteStatement> dataVersion_;
    int64_t seenVersion_ = 0;
    bool pollFailing_ = false;
    bool watchFailing_ = false;
    std::shared_ptr<KvSubscription::Watchers> watchers_;
};

}  // namespace kst
