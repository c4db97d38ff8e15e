#pragma once
// The live Settings record and its place in the key-value store: loaded once
// at start, saved as one JSON text after every change, and kept in step with
// the other windows of the game (the studio), whose changes are merged in.
//
// Stored texts are outside input. One that does not parse, or needed mending,
// is first copied to "kestromr.settings.damaged", so that no save destroys it.
// A record that was never read (the store was away) is never overwritten.
#include <functional>

#include "data/kv_store.h"
#include "modes/settings.h"
#include "modes/settings_load.h"

namespace kst {

enum class SettingsSave {
    SAVED,
    SUSPENDED,  // saving is suspended (a mod test runs)
    NOT_SAVED,  // the store refused, or the stored record was never read
};

class SettingsStore {
  public:
    explicit SettingsStore(KvStore& store) : store_(store) {}
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads the stored record (defaults when there is none or the store is
    // away) and from then on hears the other windows' changes.
    Settings& loadSettings();
    // The live record; callers change it in place and save.
    Settings& settings() { return live_; }
    const Settings& settings() const { return live_; }
    // The stored revision and the old extras switches, as they were before the merge.
    const StoredSettingsInfo& stored() const { return stored_; }

    SettingsSave saveSettings();
    // While suspended nothing is saved and other windows' changes are not merged.
    void suspendSaving(bool suspended) { suspended_ = suspended; }
    bool savingSuspended() const { return suspended_; }

    // Called after another window's change was merged into the live record
    // (to apply it).
    std::function<void()> onMerged;

  private:
    void merge(const std::optional<std::string>& text);
    // False when the copy could not be saved.
    bool keepAside(const std::string& text, const std::vector<std::string>& mended);

    KvStore& store_;
    Settings live_;
    StoredSettingsInfo stored_;
    bool read_ = false;
    bool suspended_ = false;
    KvSubscription subscription_;
};

}  // namespace kst
