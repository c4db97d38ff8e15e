// The system's preferred languages as tags, and the desktop host's own commands.
#include "host/os_languages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/platform_host_services.h"

namespace kst {
namespace {

using Tags = std::vector<std::string>;

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    // old stays empty for an unset variable, so the destructor unsets it instead of writing an
    // empty value.
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// The four values are LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order; underscores become
// hyphens, the region is upper-cased, codeset and @modifier are dropped, C, POSIX and empty values
// give nothing, and LANGUAGE is a colon list whose empty items are skipped.
TEST(OsLanguages, FromTheEnvironment) {
    const struct {
        const char *language, *lcAll, *lcMessages, *lang;
        Tags want;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de-DE"}},
        {nullptr, nullptr, nullptr, nullptr, {}},
        {"", "", "", "", {}},
        {nullptr, "C", "POSIX", "C.UTF-8", {}},
        {nullptr, nullptr, nullptr, "de_DE@euro", {"de-DE"}},
        {nullptr, nullptr, nullptr, "sr_RS.UTF-8@latin", {"sr-RS"}},
        {nullptr, nullptr, nullptr, "pt_br", {"pt-BR"}},
        {"fr_CA:fr:en", nullptr, nullptr, "de_DE.UTF-8", {"fr-CA", "fr", "en", "de-DE"}},
        {"::ar_EG:", nullptr, nullptr, nullptr, {"ar-EG"}},
        // Each once, in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        {"de_DE:de", "ja_JP.UTF-8", "de_DE.UTF-8", "ja_JP.eucJP", {"de-DE", "de", "ja-JP"}},
        {nullptr, nullptr, "ru_RU.KOI8-R", "en_US.UTF-8", {"ru-RU", "en-US"}},
        // Not locale names.
        {"/etc/passwd:x:e_n:en_$(id)", "../fr", nullptr, "toolonglanguage_US", {}},
    };
    // Repeats are dropped: in the four-value row de-DE from LC_MESSAGES is already there from
    // LANGUAGE and ja-JP from LANG came from LC_ALL, leaving three tags; paths, shell text, parent
    // folders and overlong language parts give nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(languagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(OsLanguages, HostCommandAnswersTheSystemsList) {
    // osLanguages reads the live environment, so the variables are set here and put back by the
    // guards.
    EnvGuard language("LANGUAGE"), lcAll("LC_ALL"), lcMessages("LC_MESSAGES"), lang("LANG");
    setenv("LANGUAGE", "fr_CA:de", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ar_EG.UTF-8", 1);
    const Tags tags = osLanguages();
    // Only the first tag's place is fixed; the other two need only be present, so extra tags and
    // other orders pass.
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0], "fr-CA");
    for (const char* want : {"de", "ar-EG"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), want), tags.end()) << want;

    PlatformHostServices host;
    std::optional<HostAnswer> got;
    // The os_languages command answers before call returns, with the same list as a JSON array.
    host.call("os_languages", Json::object(), [&got](const HostAnswer& a) { got = a; });
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->error);
    EXPECT_EQ(got->result, Json(tags));
}

TEST(PlatformHost, SavesIntoTheGamesDownloadsFolder) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    const std::filesystem::path downloads =
        std::filesystem::path(base && *base ? base : "/tmp") / ("host_downloads_" + std::to_string(getpid()));
    std::filesystem::remove_all(downloads);
    // The host is given a function returning the downloads folder, so the save goes into the test
    // directory.
    PlatformHostServices host([downloads] { return downloads; });
    std::optional<HostAnswer> got;
    // The leading ../ is stripped to the file name, so the file lands in the game's subfolder and
    // never above it.
    host.saveFile("../robot.kstbot", {1, 2, 3}, [&got](const HostAnswer& a) { got = a; });
    // Saving ends asynchronously; update is polled for up to about ten seconds, sleeping 1 ms
    // between tries.
    for (int i = 0; i < 10000 && !got; ++i) {
        host.update();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, (downloads / "KESTROM Remastered" / "robot.kstbot").string());

    got.reset();
    // save_file without bytes is refused at once with an error.
    host.call("save_file", Json::object(), [&got](const HostAnswer& a) { got = a; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "expected the file's bytes");
}

}  // namespace
}  // namespace kst
