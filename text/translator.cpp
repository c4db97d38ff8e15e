/*
 * Tracks the current interface language and answers translations from its pack. setLanguage
 * applies English or a cached pack at once, or fetches three files whose callbacks share one
 * Pending record; the last callback calls finish, which caches complete packs and applies only if
 * its serial is still the newest. apply swaps code, pack and plural rules, then calls the
 * original-strings hooks before the language listeners. Listeners live in a shared block, so an
 * unsubscribe called after the translator is gone does nothing.
 */
#include "text/translator.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"

namespace kst {

struct Translator::Pending {
    std::string code;
    uint64_t serial = 0;
    // Counts the three file callbacks still to come; the one that brings it to zero finishes the
    // load.
    int remaining = 3;
    int arrived = 0;
    // Cleared by any part that is missing or fails to parse; only complete packs are cached.
    bool complete = true;
    LanguagePack pack;
};

struct Translator::Listeners {
    int nextId = 0;
    std::map<int, LanguageListener> language;
    std::map<int, OriginalStringsHook> original;
};

Translator::Translator(FileFetch fetch)
    : fetch_(std::move(fetch)),
      pack_(std::make_shared<LanguagePack>()),
      listeners_(std::make_shared<Listeners>()) {}

Translator::~Translator() {
    *alive_ = false;
}

void Translator::setPreferredLanguages(std::vector<std::string> languages) {
    std::erase_if(languages, [](const std::string& s) { return s.empty(); });
    preferred_ = std::move(languages);
}

const std::string& Translator::autoLanguage() const {
    static const std::string kEnglish = "en";
    return autoResolved_ ? *autoResolved_ : kEnglish;
}

const LangInfo& Translator::currentLanguageInfo() const {
    const LangInfo* info = findLanguage(code_);
    return info ? *info : *findLanguage("en");
}

std::string Translator::resolve(std::string_view setting) {
    // A known code is taken as is; "auto" or an unknown setting uses the result cached by the
    // first such call, so later changes to the preferred list do not change it.
    if (setting != "auto" && findLanguage(setting)) return std::string(setting);
    if (!autoResolved_) {
        autoResolved_ = "en";
        for (auto& lang : preferred_) {
            // Each entry is cut at the first '-' or '_', trimmed and lower-cased, so " pt-BR"
            // gives "pt"; with no known match the result stays "en".
            std::string head = lang.substr(0, lang.find_first_of("-_"));
            auto first = head.find_first_not_of(" \t\r\n");
            auto last = head.find_last_not_of(" \t\r\n");
            head = first == std::string::npos ? std::string() : head.substr(first, last - first + 1);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (findLanguage(head)) {
                autoResolved_ = head;
                break;
            }
        }
    }
    return *autoResolved_;
}

void Translator::setLanguage(std::string_view setting) {
    std::string code = resolve(setting);
    // Every request takes a new serial even when applied at once, so an older fetch still in
    // flight cannot overwrite it.
    uint64_t serial = ++requestSerial_;
    if (code == "en") {
        apply(code, std::make_shared<LanguagePack>());
        return;
    }
    if (auto it = cache_.find(code); it != cache_.end()) {
        apply(code, it->second);
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->code = code;
    pending->serial = serial;
    // The weak copy expires with the translator, so fetch callbacks arriving later skip finish.
    std::weak_ptr<bool> alive = alive_;
    // Each part parses into its own field; a part that is missing or not JSON
    // stays empty and keeps the pack out of the cache.
    auto part = [this, alive, pending](auto parse) {
        return [this, alive, pending, parse](std::optional<std::string> body) {
            if (body && parse(*body))
                ++pending->arrived;
            else
                pending->complete = false;
            if (--pending->remaining == 0 && !alive.expired()) finish(pending);
        };
    };
    fetch_(uiPath(code), part([pending](const std::string& body) {
               auto t = parseUiTable(body);
               if (t) pending->pack.ui = std::move(*t);
               return t.has_value();
           }));
    fetch_(originalPath(code), part([pending](const std::string& body) {
               auto t = parseOriginalTexts(body);
               if (t) pending->pack.original = std::move(*t);
               return t.has_value();
           }));
    fetch_(trnPath(code), part([pending](const std::string& body) {
               auto t = parseTrnTable(body);
               if (t) pending->pack.trn = std::move(*t);
               return t.has_value();
           }));
}

void Translator::finish(const std::shared_ptr<Pending>& pending) {
    // No file of the pack came: the language is not there. English is used whole,
    // with its own code, direction and plural rules, never English texts laid out
    // as the missing language.
    if (pending->arrived == 0) {
        // Only the newest request falls back to English; nothing is cached, so the language is
        // fetched again next time.
        if (pending->serial != requestSerial_) return;
        logLine("text", "no language files for \"" + pending->code + "\": English is used");
        apply("en", std::make_shared<LanguagePack>());
        return;
    }
    // A pack with at least one part is used even if incomplete, but an incomplete one is fetched
    // again on the next switch.
    auto pack = std::make_shared<const LanguagePack>(std::move(pending->pack));
    if (pending->complete) cache_[pending->code] = pack;
    if (pending->serial == requestSerial_) apply(pending->code, pack);
}

void Translator::apply(const std::string& code, std::shared_ptr<const LanguagePack> pack) {
    code_ = code;
    pack_ = std::move(pack);
    plural_ = PluralRules(code);
    // Listeners may unsubscribe (or subscribe) while being called: walk a copy.
    auto hooks = listeners_->original;
    for (auto& [id, hook] : hooks) hook(code_, pack_->original);
    auto listeners = listeners_->language;
    for (auto& [id, listener] : listeners) listener(code_);
}

std::string Translator::translate(std::string_view key, const TextValues& values) const {
    return mark(lookup(key, values));
}

std::string Translator::lookup(std::string_view key, const TextValues& values) const {
    auto it = pack_->ui.find(std::string(key));
    if (it == pack_->ui.end()) return fillPlaceholders(stripContextPrefix(key), values);
    if (auto* text = std::get_if<std::string>(&it->second)) return fillPlaceholders(*text, values);
    const auto& forms = std::get<PluralForms>(it->second);
    auto n = values.find("n");
    // A missing or non-numeric "n" counts as 0; a form absent from the pack falls back to "other",
    // then to the key.
    double count = n != values.end() && n->second.numeric ? n->second.number : 0;
    auto form = forms.find(plural_.select(count));
    if (form == forms.end()) form = forms.find("other");
    if (form == forms.end()) return fillPlaceholders(stripContextPrefix(key), values);
    return fillPlaceholders(form->second, values);
}

std::string Translator::translatePlural(int64_t count, std::string_view singular, std::string_view plural,
                                        TextValues values) const {
    values.insert_or_assign("n", TextValue(count));
    // Without an entry under the plural key, count == 1 picks the singular; 0 or 2 pick the
    // plural.
    if (!pack_->ui.contains(std::string(plural)))
        return mark(fillPlaceholders(stripContextPrefix(count == 1 ? singular : plural), values));
    return translate(plural, values);
}

std::string Translator::translateTrn(std::string_view english, std::optional<std::string_view> german) const {
    // In German a non-empty German text that differs from the English is used directly, bypassing
    // the tournament table.
    if (code_ == "de" && german && !german->empty() && *german != english) return mark(std::string(*german));
    auto it = pack_->trn.find(std::string(english));
    return mark(it != pack_->trn.end() ? it->second : std::string(english));
}

Unsubscribe Translator::onLanguageChange(LanguageListener listener) {
    int id = listeners_->nextId++;
    listeners_->language.emplace(id, std::move(listener));
    std::weak_ptr<Listeners> weak = listeners_;
    return [weak, id] {
        if (auto l = weak.lock()) l->language.erase(id);
    };
}

Unsubscribe Translator::onOriginalStrings(OriginalStringsHook hook) {
    // The hook runs before it is stored, so it sees the current state even if no switch follows.
    hook(code_, pack_->original);
    int id = listeners_->nextId++;
    listeners_->original.emplace(id, std::move(hook));
    std::weak_ptr<Listeners> weak = listeners_;
    return [weak, id] {
        if (auto l = weak.lock()) l->original.erase(id);
    };
}

}  // namespace kst
