/*
 * Checks the translator and its helpers. This covers the language table, context prefixes and
 * placeholders, plural categories per language, and choosing the start language from a launch
 * parameter, a setting or the system list. It also covers fetching, caching and falling back over
 * each language's three files, and the classic string table, which follows the current language.
 * Every Translator is built over a fetch function. mapFetch serves a fixed map, everyPack answers
 * every path with an empty object, and two tests queue or look up answers themselves to control
 * what arrives and when.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/text/text_fixtures.h"
#include "text/classic_strings.h"
#include "text/lang_info.h"
#include "text/start_language.h"
#include "text/string_table.h"
#include "text/translation.h"
#include "text/translator.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Each language has a ui file keyed by English text, a file of classic strings by index, and a trn
// file. In de's files, "5" has a non-text value, a key that is not in the table gets an "{other}"
// placeholder that is never filled, and ar's classic strings come as an empty array.
std::map<std::string, std::string> packFiles() {
    return {
        {"lang/ui/de.json",
         R"({"DONE":"FERTIG","vertical|DONE":"FERTIG SENKRECHT","{n} ROUNDS":{"one":"{n} RUNDE","other":"{n} RUNDEN"},"HELLO {name}":"HALLO {name} {other}"})"},
        {"lang/de.json", R"({"3":"Dritter","5":7,"999999999999":"far"})"},
        {"lang/trn/de.json", R"({"Cup":"Pokal"})"},
        {"lang/ui/ar.json",
         R"({"{n} WINS":{"zero":"z","one":"o","two":"t","few":"f","many":"m","other":"x"}})"},
        {"lang/ar.json", R"([])"},
        {"lang/trn/ar.json", R"({})"},
        {"lang/ui/ru.json",
         R"({"{n} WINS":{"one":"{n} one","few":"{n} few","many":"{n} many","other":"{n} other"}})"},
        {"lang/ru.json", R"(["", "Один"])"},
        {"lang/trn/ru.json", R"({})"},
        {"lang/ui/ja.json", R"({"{n} WINS":{"other":"{n}勝"}})"},
        {"lang/ja.json", R"({})"},
        // lang/trn/ja.json is missing: the pack works but is fetched again next time.
    };
}

// Every language has files, all of them empty tables.
void everyPack(const std::string&, FetchDone done) {
    // The answer comes before the call returns, so a setLanguage using this fetch is complete when
    // it returns.
    done(std::string("{}"));
}

}  // namespace

TEST(TextLanguage, TableHasFourteenLanguagesInMenuOrder) {
    ASSERT_EQ(kLanguages.size(), 14u);
    EXPECT_EQ(kLanguages[0].code, "da");
    EXPECT_EQ(kLanguages[13].code, "ko");
    EXPECT_TRUE(findLanguage("ar")->rtl);
    EXPECT_FALSE(findLanguage("ja")->rtl);
    EXPECT_EQ(findLanguage("ru")->native, "Русский");
    EXPECT_EQ(findLanguage("xx"), nullptr);
}

TEST(TextLanguage, PlaceholdersAndPrefixes) {
    // Only an all-lowercase prefix before '|' is removed: a capitalised prefix or an empty one
    // leaves the string whole.
    EXPECT_EQ(stripContextPrefix("vertical|DONE"), "DONE");
    EXPECT_EQ(stripContextPrefix("key|DELETE"), "DELETE");
    EXPECT_EQ(stripContextPrefix("Key|DELETE"), "Key|DELETE");
    EXPECT_EQ(stripContextPrefix("|DONE"), "|DONE");
    // Only placeholders named in the map are filled. Unknown, empty, spaced and unclosed braces
    // stay as written, and numbers appear as given (2.5, and 1200 without grouping).
    EXPECT_EQ(fillPlaceholders("{a} and {b} {c d} {} {a", {{"a", "1"}, {"b", 2.5}}), "1 and 2.5 {c d} {} {a");
    EXPECT_EQ(fillPlaceholders("$ {n}K", {{"n", 1200}}), "$ 1200K");

    Translator t(mapFetch(packFiles()));
    // With no language set, the key is returned with its prefix removed and its placeholders
    // filled.
    EXPECT_EQ(t.translate("vertical|DONE"), "DONE");
    EXPECT_EQ(t.translate("HELLO {name}", {{"name", "Jo"}}), "HELLO Jo");
    t.setLanguage("de");
    EXPECT_EQ(t.translate("vertical|DONE"), "FERTIG SENKRECHT");
    EXPECT_EQ(t.translate("pause|DONE"), "DONE");  // own entries only
    EXPECT_EQ(t.translate("HELLO {name}", {{"name", "Jo"}}), "HALLO Jo {other}");
    // The count picks the one or other form of a plural entry, and {n} is filled afterwards.
    EXPECT_EQ(t.translate("{n} ROUNDS", {{"n", 1}}), "1 RUNDE");
    EXPECT_EQ(t.translate("{n} ROUNDS", {{"n", 3}}), "3 RUNDEN");
    EXPECT_EQ(t.translateTrn("Cup"), "Pokal");
    // A second argument that differs from the key is returned as it is. One equal to the key, as
    // in the next line, lets the pack's entry apply.
    EXPECT_EQ(t.translateTrn("Cup", "Becher"), "Becher");
    EXPECT_EQ(t.translateTrn("Cup", "Cup"), "Pokal");
    EXPECT_EQ(t.translateTrn("Other"), "Other");
}

TEST(TextLanguage, PluralForms) {
    Translator t(mapFetch(packFiles()));
    // The default language picks the singular only for 1, so 0 takes the plural, and prefixes are
    // removed from either form.
    EXPECT_EQ(t.translatePlural(1, "{n} WIN", "{n} WINS"), "1 WIN");
    EXPECT_EQ(t.translatePlural(0, "{n} WIN", "{n} WINS"), "0 WINS");
    EXPECT_EQ(t.translatePlural(1, "menu|ONE", "menu|MANY"), "ONE");

    struct Case {
        const char* lang;
        int64_t n;
        const char* expected;
    };
    // Arabic uses all six categories (3 few, 11 many, 100 other). Russian goes by the last digits,
    // so 21 is one and 112 is many, and Japanese has only the other category.
    const std::vector<Case> cases = {
        {"ar", 0, "z"},      {"ar", 1, "o"},       {"ar", 2, "t"},          {"ar", 3, "f"},
        {"ar", 11, "m"},     {"ar", 100, "x"},     {"ru", 1, "1 one"},      {"ru", 2, "2 few"},
        {"ru", 5, "5 many"}, {"ru", 21, "21 one"}, {"ru", 112, "112 many"}, {"ja", 1, "1勝"},
        {"ja", 2, "2勝"},
    };
    for (auto& c : cases) {
        t.setLanguage(c.lang);
        EXPECT_EQ(t.translatePlural(c.n, "{n} WIN", "{n} WINS"), c.expected) << c.lang << " " << c.n;
    }
}

TEST(TextLanguage, AutoResolution) {
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    };
    // Empty entries and unknown codes are skipped, the first usable one wins, and case, a leading
    // space, '_' and script or region subtags are removed (" FR_ca" becomes fr, "zh-Hans-CN"
    // becomes zh). An empty list or no match gives en.
    const std::vector<Case> cases = {
        {{"", "pt-BR", "de"}, "pt"}, {{" FR_ca", "en"}, "fr"}, {{"xx", "zz-YY"}, "en"}, {{}, "en"},
        {{"zh-Hans-CN"}, "zh"},
    };
    for (auto& c : cases) {
        // A fresh translator for each case, since the automatic choice is settled only once per
        // translator.
        Translator t(everyPack);
        EXPECT_EQ(t.autoLanguage(), "en");
        t.setPreferredLanguages(c.preferred);
        t.setLanguage("bogus");  // unknown settings mean auto
        EXPECT_EQ(t.autoLanguage(), c.expected);
        EXPECT_EQ(t.currentLanguage(), c.expected);
        // auto resolves once: a later change of the list is not seen.
        t.setPreferredLanguages({"ko"});
        t.setLanguage("auto");
        EXPECT_EQ(t.currentLanguage(), c.expected);
    }
}

TEST(TextLanguage, NewestRequestWinsAndIncompletePacksAreFetchedAgain) {
    std::vector<std::pair<std::string, FetchDone>> queued;
    auto files = packFiles();
    Translator t(
        [&](const std::string& path, FetchDone done) { queued.emplace_back(path, std::move(done)); });
    std::vector<std::string> switches;
    auto unsubscribe = t.onLanguageChange([&](const std::string& code) { switches.push_back(code); });

    t.setLanguage("de");
    t.setLanguage("ru");
    // Each setLanguage asks for its three files at once, so de's requests are 0 to 2 and ru's are
    // 3 to 5.
    ASSERT_EQ(queued.size(), 6u);
    // ru's files arrive first, de's later: de must not take over.
    for (size_t k = 3; k < 6; ++k) queued[k].second(files[queued[k].first]);
    for (size_t k = 0; k < 3; ++k) queued[k].second(files[queued[k].first]);
    EXPECT_EQ(t.currentLanguage(), "ru");
    // The late de answers fill the cache without switching language, so listeners hear only one
    // change.
    EXPECT_EQ(switches, std::vector<std::string>{"ru"});

    // Both packs were complete and are cached: switching back fetches nothing.
    queued.clear();
    t.setLanguage("de");
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(t.translate("DONE"), "FERTIG");

    t.setLanguage("ja");
    ASSERT_EQ(queued.size(), 3u);
    for (auto& [path, done] : queued) {
        auto it = files.find(path);
        // A missing file is answered with nullopt rather than left pending.
        done(it == files.end() ? std::nullopt : std::optional<std::string>(it->second));
    }
    EXPECT_EQ(t.currentLanguage(), "ja");
    queued.clear();
    t.setLanguage("ja");
    EXPECT_EQ(queued.size(), 3u);  // the trn file was missing, so ja was not cached

    // The function returned by onLanguageChange removes the listener, so the switch to en is not
    // reported.
    unsubscribe();
    switches.clear();
    t.setLanguage("en");
    EXPECT_TRUE(switches.empty());
}

TEST(TextLanguage, ALanguageWithoutFilesStartsInEnglishWhole) {
    std::map<std::string, std::string> files;
    Translator t([&files](const std::string& path, FetchDone done) {
        auto it = files.find(path);
        done(it == files.end() ? std::nullopt : std::optional<std::string>(it->second));
    });
    std::vector<std::string> switches;
    t.onLanguageChange([&](const std::string& code) { switches.push_back(code); });
    LogCapture log;
    // An Arabic system, and no Arabic files: English, left to right, English plurals.
    startLanguage(t, std::nullopt, "auto", {"ar-EG", "fr"});
    // autoLanguage still reports the system's choice, ar, while the current language falls back to
    // en. The rtl flag and the plural rules follow the current language, not the chosen one.
    EXPECT_EQ(t.autoLanguage(), "ar");
    EXPECT_EQ(t.currentLanguage(), "en");
    EXPECT_FALSE(t.currentLanguageInfo().rtl);
    EXPECT_EQ(t.translatePlural(2, "{n} WIN", "{n} WINS"), "2 WINS");
    EXPECT_EQ(switches, std::vector<std::string>{"en"});
    EXPECT_TRUE(log.contains("no language files for \"ar\": English is used"));

    // Files that are there but none of them readable are no pack either.
    files = {{"lang/ui/ar.json", "{not json"}, {"lang/ar.json", "["}};
    t.setLanguage("ar");
    EXPECT_EQ(t.currentLanguage(), "en");

    // The pack was not kept as missing: once its files are there, the language is used.
    files = {{"lang/ui/ar.json", R"({"DONE":"tamm"})"}};
    t.setLanguage("ar");
    // Only the ui file is present this time, and that is enough for ar to be used.
    EXPECT_EQ(t.currentLanguage(), "ar");
    EXPECT_TRUE(t.currentLanguageInfo().rtl);
    EXPECT_EQ(t.translate("DONE"), "tamm");
}

TEST(TextLanguage, StartLanguageFromLaunchParameterSettingOrSystem) {
    const struct {
        std::optional<std::string> launch;
        const char* setting;
        std::vector<std::string> preferred;
        const char* choice;
        const char* current;
    } cases[] = {
        {"de", "fr", {"ru"}, "de", "de"},  // the launch parameter wins for this run
        {std::nullopt, "fr", {"ru"}, "fr", "fr"},
        {std::nullopt, "auto", {"ru-RU"}, "auto", "ru"},
        {"auto", "fr", {"ja_JP"}, "auto", "ja"},
        {"", "fr", {"ru"}, "fr", "fr"},  // an empty parameter is no parameter
        {std::nullopt, "", {"es"}, "auto", "es"},
        {"xx", "fr", {"ko"}, "xx", "ko"},  // an unknown code means auto
        {std::nullopt, "auto", {}, "auto", "en"},
    };
    for (const auto& c : cases) {
        // Both the choice to store and the language actually used are checked, since an unknown or
        // automatic choice resolves through the preferred list.
        EXPECT_EQ(chooseStartLanguage(c.launch, c.setting), c.choice) << c.choice;
        Translator t(everyPack);
        startLanguage(t, c.launch, c.setting, c.preferred);
        EXPECT_EQ(t.currentLanguage(), c.current) << c.choice;
    }
}

TEST(TextLanguage, MalformedFilesLeaveTheirPartEmpty) {
    // The ui file is not JSON, the classic file is an object, and the trn file is an array rather
    // than an object.
    Translator t(mapFetch({{"lang/ui/fr.json", "{not json"},
                           {"lang/fr.json", R"({"2":"deux"})"},
                           {"lang/trn/fr.json", R"([1,2])"}}));
    std::vector<std::string> original;
    t.onOriginalStrings([&](const std::string&, const std::vector<std::string>& o) { original = o; });
    t.setLanguage("fr");
    EXPECT_EQ(t.currentLanguage(), "fr");
    EXPECT_EQ(t.translate("DONE"), "DONE");
    // The classic strings come out as a dense list by index, with the missing indices 0 and 1 left
    // empty. The bad files only empty their own part, and fr is still used.
    EXPECT_EQ(original, (std::vector<std::string>{"", "", "deux"}));
}

TEST(TextLanguage, ClassicStringsFollowTheLanguage) {
    auto ctx = makeContext(packFiles());
    ClassicStringSources sources;
    sources.english = std::vector<std::string>(1013);
    for (int i = 0; i < 1013; ++i) sources.english[i] = "en" + std::to_string(i);
    sources.english[43] = "";
    std::vector<std::string> german(990, "");
    german[3] = "de3";
    german[4] = "de4";
    german[200] = "de200";
    // alignStringTable moves the GERMAN.DAT entries to the English index layout, inserting indices
    // where English has entries German lacks.
    alignStringTable(german);
    sources.german = german;
    sources.extraRobotNames = {"Extra0", "Extra1", "Extra2", "Extra3"};
    sources.modRobotNames = {{20, "GIGANTOR"}, {30, "TOO HIGH"}};
    // An extra robot name fills a slot only when it is empty. A mod robot name is stored in mixed
    // case, as Gigantor shows, and only for robots inside the named range.
    ctx->setClassicStrings(sources);

    EXPECT_EQ(ctx->classicString(3), "en3");
    EXPECT_EQ(ctx->classicString(42), "en42");      // the file's own name is kept
    EXPECT_EQ(ctx->classicString(43), "Extra1");    // empty slot takes the extra robot's name
    EXPECT_EQ(ctx->classicString(51), "Gigantor");  // mod robot 20
    EXPECT_EQ(ctx->classicString(61), "en61");      // robot 30 is past the named range
    // An index below zero or past the table gives an empty string rather than failing.
    EXPECT_EQ(ctx->classicString(-1), "");
    EXPECT_EQ(ctx->classicString(5000), "");

    ctx->language().setLanguage("de");
    EXPECT_EQ(ctx->classicString(3), "Dritter");  // the pack overrides GERMAN.DAT
    EXPECT_EQ(ctx->classicString(4), "de4");
    EXPECT_EQ(ctx->classicString(5), "en5");      // a non-text entry counts as empty
    EXPECT_EQ(ctx->classicString(216), "de200");  // 200 moved by the 16 indices inserted before it
    EXPECT_EQ(ctx->classicString(150), "en150");  // an inserted index is English

    ctx->language().setLanguage("ru");
    // ru's pack has only index 1. Index 4 falls back to English, because GERMAN.DAT is used for de
    // alone.
    EXPECT_EQ(ctx->classicString(1), "Один");
    EXPECT_EQ(ctx->classicString(4), "en4");
}

TEST(TextLanguage, TruncateByGraphemes) {
    EXPECT_EQ(kst::truncate("ROBOT", 3), "ROB");
    EXPECT_EQ(kst::truncate("AB", 5), "AB");
    // truncate counts graphemes, not bytes or code points, so a base letter and its combining
    // marks are kept or cut together, and each CJK character counts as one.
    EXPECT_EQ(kst::truncate("e\xCC\x81"
                            "abc",
                            2),
              "e\xCC\x81"
              "a");  // e + combining acute is one
    EXPECT_EQ(kst::truncate("नमस्ते", 2), "नम");
    EXPECT_EQ(kst::truncate("日本語", 2), "日本");
}
