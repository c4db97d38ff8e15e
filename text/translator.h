#pragma once
// The current interface language: resolving the setting, loading packs (only the
// newest request applies its result), translating interface, plural and
// tournament texts, and telling listeners about switches.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/lang_info.h"
#include "text/language_pack.h"
#include "text/plural_rules.h"
#include "text/translation.h"

namespace kst {

// Fetches a file of the game's files; `done` gets the contents or nothing, and is
// called on the game thread (at once or later).
using FetchDone = std::function<void(std::optional<std::string>)>;
using FileFetch = std::function<void(const std::string& path, FetchDone done)>;

using Unsubscribe = std::function<void()>;
using TextMarker = std::function<std::string(std::string)>;
using LanguageListener = std::function<void(const std::string& code)>;
using OriginalStringsHook =
    std::function<void(const std::string& code, const std::vector<std::string>& original)>;

class Translator {
  public:
    explicit Translator(FileFetch fetch);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The system's preferred languages, most preferred first (the host's list, then
    // the platform's); empty entries are dropped.
    void setPreferredLanguages(std::vector<std::string> languages);

    // "auto" or a language code; anything else counts as "auto". A language none of
    // whose files can be read gives English (and is tried again next time).
    void setLanguage(std::string_view setting);
    // The code "auto" resolved to ("en" before the first resolution).
    const std::string& autoLanguage() const;

    const std::string& currentLanguage() const { return code_; }
    const LangInfo& currentLanguageInfo() const;
    bool isLanguage(std::string_view code) const { return code_ == code; }
    const LanguagePack& pack() const { return *pack_; }

    std::string translate(std::string_view key, const TextValues& values = {}) const;
    std::string translatePlural(int64_t count, std::string_view singular, std::string_view plural,
                                TextValues values = {}) const;
    std::string translateTrn(std::string_view english, std::optional<std::string_view> german = {}) const;

    // Pseudo-localisation: every answer of the three translations passes through
    // `marker`, so that a text shown without translation stands out. Empty: none.
    void setMarker(TextMarker marker) { marker_ = std::move(marker); }

    Unsubscribe onLanguageChange(LanguageListener listener);
    // Called at once with the current code and pack's `original`, and after every switch.
    Unsubscribe onOriginalStrings(OriginalStringsHook hook);

  private:
    struct Pending;
    struct Listeners;
    std::string resolve(std::string_view setting);
    std::string lookup(std::string_view key, const TextValues& values) const;
    std::string mark(std::string text) const { return marker_ ? marker_(std::move(text)) : text; }
    void finish(const std::shared_ptr<Pending>& pending);
    void apply(const std::string& code, std::shared_ptr<const LanguagePack> pack);

    FileFetch fetch_;
    std::vector<std::string> preferred_;
    std::optional<std::string> autoResolved_;
    std::string code_ = "en";
    std::shared_ptr<const LanguagePack> pack_;
    PluralRules plural_{"en"};
    std::map<std::string, std::shared_ptr<const LanguagePack>> cache_;
    uint64_t requestSerial_ = 0;
    std::shared_ptr<Listeners> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TextMarker marker_;
};

}  // namespace kst
