/*
 * Loads the stored settings record into the live one, saves it back as one text, and merges texts
 * that other windows store under the same key. loadSettings must run first: it sets read_, which
 * every save checks, and starts the listener that feeds merge. A damaged stored text goes through
 * keepAside before anything may overwrite it.
 */
#include "modes/settings_store.h"

#include "core/log.h"
#include "data/kv_keys.h"

namespace kst {

namespace {

// Joins paths with commas: {"sound.soundVol", "video.graphics"} gives "sound.soundVol,
// video.graphics"; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : ", ") + path;
    return text;
}

}  // namespace

bool SettingsStore::keepAside(const std::string& text, const std::vector<std::string>& mended) {
    // A mended list of exactly {"JSON"} is how the loading code marks a text that did not parse.
    const bool parsed = mended != std::vector<std::string>{"JSON"};
    const std::string what = parsed ? "the stored settings needed mending (" + joined(mended) + ")"
                                    : "the stored settings did not parse";
    if (!store_.write(kv::kSettingsDamaged, text)) {
        logLine("settings", what + "; they could not be kept aside and will not be overwritten");
        return false;
    }
    logLine("settings", what + "; the text is kept in " + std::string(kv::kSettingsDamaged));
    return true;
}

Settings& SettingsStore::loadSettings() {
    KvLookup found = store_.lookup(kv::kSettings);
    std::optional<std::string_view> text;
    if (found.status == KvLookup::Status::FOUND) text = found.text;
    SettingsReading reading = readSettingsText(text);
    live_ = std::move(reading.settings);
    stored_ = reading.stored;
    // A failed read leaves the stored record unknown, so it must not be replaced.
    read_ = found.status != KvLookup::Status::FAILED;
    // When the damaged text could not be copied aside, saves stay refused so that the only copy
    // survives.
    if (reading.damaged && !keepAside(found.text, reading.mended)) read_ = false;
    // Listening starts only after live_ holds the loaded record, so a merge never lands on a
    // record that loading then replaces.
    subscription_ = store_.listenKey(
        kv::kSettings, [this](const std::string&, const std::optional<std::string>& text) { merge(text); });
    return live_;
}

SettingsSave SettingsStore::saveSettings() {
    if (suspended_) return SettingsSave::SUSPENDED;
    if (!read_) return SettingsSave::NOT_SAVED;
    return store_.write(kv::kSettings, live_.toText()) ? SettingsSave::SAVED : SettingsSave::NOT_SAVED;
}

void SettingsStore::merge(const std::optional<std::string>& text) {
    // A removed record leaves the live one as it is.
    if (suspended_ || !text) return;
    SettingsMerge merged = mergeSettingsText(live_, *text);
    // A damaged text is kept aside whether or not it was applied; unlike in loading, a failed copy
    // leaves read_ as it is.
    if (merged.damaged) keepAside(*text, merged.mended);
    if (merged.applied && onMerged) onMerged();
}

}  // namespace kst
