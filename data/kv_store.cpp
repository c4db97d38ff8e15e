#include "data/kv_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "core/error.h"
#include "core/log.h"
#include "data/sqlite.h"
#include "data/store_file.h"

namespace kst {

namespace {

using Snapshot = std::vector<std::pair<std::string, std::string>>;

// Keys and prefixes are compared as bytes, whatever text they hold. A NULL
// value counts as absent.
constexpr const char* kReadKey = "SELECT key, value FROM kv WHERE key = ?1 AND value IS NOT NULL";
// The first length(prefix) bytes of the key are compared as a blob, so an empty prefix matches
// every key. "kestrom.save." matches "kestrom.save.index" but not "kestromr.settings". ORDER BY
// key yields the byte order that differences and noteOwnChange depend on.
constexpr const char* kReadPrefix =
    "SELECT key, value FROM kv WHERE substr(CAST(key AS BLOB), 1, length(CAST(?1 AS BLOB))) = "
    "CAST(?1 AS BLOB) AND value IS NOT NULL ORDER BY key";

// One registered listener. id links it to its KvSubscription, text is the key or the prefix, and
// snapshot is the set of rows the listener has already been told about.
struct Watch {
    uint64_t id = 0;
    std::string text;
    bool prefix = false;
    KvListener listener;
    Snapshot snapshot;  // by key

    // This must select the same keys as kReadKey and kReadPrefix. Both compare raw bytes, so the
    // two agree.
    bool matches(std::string_view key) const { return prefix ? key.starts_with(text) : key == text; }
};

// Returns every row the watch covers as it is stored now. Prefix reads come back in key order, and
// a single-key read returns at most the one row.
Snapshot readWatched(SqliteDb& db, const Watch& watch) {
    Snapshot rows;
    SqliteStatement select(db, watch.prefix ? kReadPrefix : kReadKey);
    select.bind(1, watch.text);
    while (select.step()) rows.emplace_back(select.columnText(0), select.columnText(1));
    return rows;
}

// A listener call that is held back until every watch has been reread. An empty text means the key
// was removed.
struct Change {
    uint64_t watch = 0;
    std::string key;
    std::optional<std::string> text;
};

// What differs between two snapshots sorted by key.
void differences(uint64_t watch, const Snapshot& before, const Snapshot& now, std::vector<Change>& out) {
    // Walks both sorted lists once, like a merge. With before {a:1, b:2} and now {b:3, c:4}, the
    // output is: a removed, b now 3, c added.
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        // Either now is used up, or the smaller key exists only in before, so that key has gone.
        if (j == now.size() || (i < before.size() && before[i].first < now[j].first)) {
            out.push_back({watch, before[i++].first, std::nullopt});
        } else if (i == before.size() || now[j].first < before[i].first) {
            out.push_back({watch, now[j].first, now[j].second});
            ++j;
        } else {
            // The same key appears on both sides, so it is reported only when its text differs.
            if (before[i].second != now[j].second) out.push_back({watch, now[j].first, now[j].second});
            ++i;
            ++j;
        }
    }
}

}  // namespace

// Shared by the store and its subscriptions. nextId starts at 1, so an id of 0 always means
// "nothing registered".
struct KvSubscription::Watchers {
    std::vector<Watch> list;
    uint64_t nextId = 1;
};

KvSubscription::~KvSubscription() {
    release();
}

// The moved-from subscription is left with an empty pointer and id 0, so its destructor releases
// nothing.
KvSubscription::KvSubscription(KvSubscription&& other) noexcept
    : watchers_(std::move(other.watchers_)), id_(std::exchange(other.id_, 0)) {}

KvSubscription& KvSubscription::operator=(KvSubscription&& other) noexcept {
    if (this != &other) {
        // The listener this subscription already held is dropped before it takes over the other
        // one's registration.
        release();
        watchers_ = std::move(other.watchers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void KvSubscription::release() {
    // lock fails once the store and its list are gone, and then there is nothing to erase.
    if (auto watchers = watchers_.lock())
        std::erase_if(watchers->list, [&](const Watch& w) { return w.id == id_; });
    watchers_.reset();
    id_ = 0;
}

// The starting data_version is recorded, so the first poll reports only changes made after
// opening. On any failure the store stays closed, isOpen answers false, and every later call
// returns at once.
KvStore::KvStore(std::filesystem::path file)
    : file_(std::move(file)), watchers_(std::make_shared<KvSubscription::Watchers>()) {
    try {
        auto db = openStoreFile(file_);
        // Another program may have made the file read-only: then nothing the
        // game changes could be kept, and it runs as without a store.
        if (sqlite3_db_readonly(db->handle(), "main") == 1) throw Error("The game's data file is read-only");
        // WAL keeps the file whole with NORMAL; a crash loses at most the last writes.
        db->exec("PRAGMA synchronous=NORMAL");
        // data_version is only comparable on one connection, so the statement is prepared here
        // once and reused by every poll.
        dataVersion_ = std::make_unique<SqliteStatement>(*db, "PRAGMA data_version");
        db_ = std::move(db);
        // If this first read fails, the baseline is 0. The next successful poll then rereads every
        // watch, and differences still reports only real changes.
        seenVersion_ = dataVersion().value_or(0);
    } catch (const std::exception& e) {
        dataVersion_.reset();
        db_.reset();
        failed("opening the key-value store", e);
    }
}

KvStore::~KvStore() {
    // The statement goes before its connection.
    dataVersion_.reset();
}

// Keeps the message for lastError and logs it together with what was being attempted.
void KvStore::failed(const std::string& what, const std::exception& e) {
    lastError_ = e.what();
    logLine("storage", what + " failed: " + lastError_);
}

// Prepares a fresh statement for each call. A step with no row means ABSENT, and any exception
// means FAILED, so callers can tell the two apart.
KvLookup KvStore::lookup(std::string_view key) {
    if (!db_) return {KvLookup::Status::FAILED, {}};
    try {
        SqliteStatement select(*db_, kReadKey);
        select.bind(1, key);
        if (!select.step()) return {KvLookup::Status::ABSENT, {}};
        return {KvLookup::Status::FOUND, select.columnText(1)};
    } catch (const std::exception& e) {
        failed("reading " + std::string(key), e);
        return {KvLookup::Status::FAILED, {}};
    }
}

// Folds ABSENT and FAILED into none. Use lookup when the difference matters.
std::optional<std::string> KvStore::read(std::string_view key) {
    KvLookup found = lookup(key);
    if (found.status != KvLookup::Status::FOUND) return std::nullopt;
    return std::move(found.text);
}

// INSERT OR REPLACE overwrites a key that already exists. The snapshots are patched only after the
// row is really stored.
bool KvStore::write(std::string_view key, std::string_view text) {
    if (!db_) return false;
    try {
        SqliteStatement insert(*db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
        insert.bind(1, key).bind(2, text).run();
    } catch (const std::exception& e) {
        failed("saving " + std::string(key), e);
        return false;
    }
    // data_version does not move for this connection's own commits. However, a poll woken by
    // another connection rereads these rows. If the snapshot were not patched here, that poll
    // would report this write as news.
    noteOwnChange(key, text);
    return true;
}

// A DELETE that matches no row still runs without error, so removing an absent key answers true.
bool KvStore::remove(std::string_view key) {
    if (!db_) return false;
    try {
        SqliteStatement erase(*db_, "DELETE FROM kv WHERE key = ?1");
        erase.bind(1, key).run();
    } catch (const std::exception& e) {
        failed("removing " + std::string(key), e);
        return false;
    }
    noteOwnChange(key, std::nullopt);
    return true;
}

// With the default empty prefix, every key in the table is listed.
std::vector<std::string> KvStore::keys(std::string_view prefix) {
    if (!db_) return {};
    try {
        std::vector<std::string> found;
        SqliteStatement select(*db_, kReadPrefix);
        select.bind(1, prefix);
        while (select.step()) found.push_back(select.columnText(0));
        return found;
    } catch (const std::exception& e) {
        failed("listing the keys under " + std::string(prefix), e);
        return {};
    }
}

KvSubscription KvStore::listenKey(std::string_view key, KvListener listener) {
    return listen(std::string(key), false, std::move(listener));
}

KvSubscription KvStore::listenPrefix(std::string_view prefix, KvListener listener) {
    return listen(std::string(prefix), true, std::move(listener));
}

// If reading the snapshot fails, it stays empty. The next poll that finds a new data_version will
// then report every covered key as new.
KvSubscription KvStore::listen(std::string text, bool prefix, KvListener listener) {
    Watch watch{watchers_->nextId++, std::move(text), prefix, std::move(listener), {}};
    // What is stored now is no news to this listener.
    if (db_) {
        try {
            watch.snapshot = readWatched(*db_, watch);
        } catch (const std::exception& e) {
            failed("watching " + watch.text, e);
        }
    }
    uint64_t id = watch.id;
    watchers_->list.push_back(std::move(watch));
    // The subscription holds only a weak pointer to the list, so it can outlive the store.
    return KvSubscription(watchers_, id);
}

// A binary search finds either the key or the place where it belongs, which keeps each snapshot
// sorted. Writing b into {a, c} inserts it between them. Removing a key that is not there changes
// nothing.
void KvStore::noteOwnChange(std::string_view key, std::optional<std::string_view> text) {
    for (Watch& watch : watchers_->list) {
        if (!watch.matches(key)) continue;
        auto& rows = watch.snapshot;
        auto at = std::lower_bound(rows.begin(), rows.end(), key,
                                   [](const auto& row, std::string_view k) { return row.first < k; });
        bool present = at != rows.end() && at->first == key;
        if (!text) {
            if (present) rows.erase(at);
        } else if (present) {
            at->second = *text;
        } else {
            rows.emplace(at, std::string(key), std::string(*text));
        }
    }
}

// Called only while the statement exists: from the constructor after it is prepared, and from poll
// after checking db_. The reset before the step clears any state left by an earlier failure.
std::optional<int64_t> KvStore::dataVersion() {
    try {
        dataVersion_->reset();
        // Reset at once after the row: a statement left open would hold its
        // read transaction, and no later change would be seen.
        std::optional<int64_t> version;
        if (dataVersion_->step()) version = dataVersion_->columnInt(0);
        dataVersion_->reset();
        // A recovery is logged only after a failure, so a healthy store logs nothing on each tick.
        if (pollFailing_) logLine("storage", "watching for changes works again");
        pollFailing_ = false;
        return version;
    } catch (const std::exception& e) {
        dataVersion_->reset();
        // Polled every tick: a store that stays away is told once.
        if (!pollFailing_) failed("watching for changes", e);
        pollFailing_ = true;
        return std::nullopt;
    }
}

// The listeners are called only after every watch has been reread and its snapshot replaced.
void KvStore::poll() {
    if (!db_) return;
    auto version = dataVersion();
    if (!version || *version == seenVersion_) return;

    std::vector<Change> changes;
    // seenVersion_ moves forward only when every watch was reread, so a watch that failed is tried
    // again at the next poll. Watches that did succeed then produce no changes a second time.
    bool complete = true;
    for (Watch& watch : watchers_->list) {
        try {
            Snapshot now = readWatched(*db_, watch);
            differences(watch.id, watch.snapshot, now, changes);
            watch.snapshot = std::move(now);
        } catch (const std::exception& e) {
            // Read again at the next poll, and told once while it keeps failing.
            if (!watchFailing_) failed("watching " + watch.text, e);
            complete = false;
        }
    }
    watchFailing_ = !complete;
    if (complete) seenVersion_ = *version;

    // Listeners may add or drop subscriptions, their own included.
    auto watchers = watchers_;
    for (Change& change : changes) {
        auto it = std::find_if(watchers->list.begin(), watchers->list.end(),
                               [&](const Watch& w) { return w.id == change.watch; });
        if (it == watchers->list.end()) continue;
        // The listener is copied because calling it may erase its own Watch, which would destroy
        // the function while it is still running.
        KvListener listener = it->listener;
        try {
            listener(change.key, change.text);
        } catch (const std::exception& e) {
            failed("the listener of " + change.key, e);
        }
    }
}

}  // namespace kst
