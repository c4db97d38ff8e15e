// Where the Downloads folder is, from `xdg-user-dir` or home.
#include "host/downloads_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace kst {
namespace {

namespace fs = std::filesystem;

// Makes an empty directory under KESTROM_TEST_TMP, or under the system temp directory when that is
// unset or empty; the pid suffix keeps parallel runs apart and remove_all clears leftovers of a
// run with the same pid.
fs::path freshDir(const std::string& name) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    fs::path p = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                 ("host_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // old stays empty for an unset variable, so the destructor unsets it instead of setting it
        // to an empty string.
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(DownloadsFolder, Rule) {
    struct Case {
        std::optional<std::string> answer;
        const char* want;
    };
    // The trailing newline is trimmed and the rest kept byte for byte, shell characters included;
    // no answer, an empty or relative one, or one that is only the home folder falls back to home
    // plus Downloads.
    const Case cases[] = {
        {std::string("/home/ada/Downloads\n"), "/home/ada/Downloads"},
        {std::string("/data/My Files; rm -rf ~\n"), "/data/My Files; rm -rf ~"},
        {std::nullopt, "/home/ada/Downloads"},
        {std::string(""), "/home/ada/Downloads"},
        {std::string("relative/dir"), "/home/ada/Downloads"},
        {std::string("/home/ada/\n"), "/home/ada/Downloads"},  // not configured: the tool answers home
    };
    for (const auto& c : cases) EXPECT_EQ(downloadsFolderFrom(c.answer, "/home/ada").string(), c.want);
}

TEST(DownloadsFolder, AsksTheToolWithoutAShell) {
    const fs::path dir = freshDir("xdg");
    const fs::path tool = dir / "xdg-user-dir";
    // A hostile answer must come back as text: a shell would run the command in it.
    {
        std::ofstream out(tool);
        // The fake tool exits with 3 unless asked for DOWNLOAD, and echoes in single quotes so its
        // own shell prints the $( ) text as is; only a second shell run over the answer would
        // create the pwned file.
        out << "#!/bin/sh\n[ \"$1\" = DOWNLOAD ] || exit 3\necho '/x/$(touch " << (dir / "pwned").string()
            << ")/Dl'\n";
    }
    // owner_all makes the script executable, which the PATH lookup needs.
    fs::permissions(tool, fs::perms::owner_all);
    // Both guards restore their variables after the test, since PATH and HOME are changed below.
    EnvGuard path("PATH"), home("HOME");
    // Putting dir first on PATH makes its xdg-user-dir win over any installed one.
    setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    setenv("HOME", "/home/ada", 1);
    EXPECT_EQ(downloadsFolder().string(), "/x/$(touch " + (dir / "pwned").string() + ")/Dl");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // Only the last component of gameSaveFolder is checked here.
    EXPECT_EQ(gameSaveFolder().filename().string(), "KESTROM Remastered");

    // A PATH naming a directory that does not exist means the tool is not found, so the home rule
    // applies.
    setenv("PATH", (dir / "empty").c_str(), 1);  // no tool at all
    EXPECT_EQ(downloadsFolder().string(), "/home/ada/Downloads");
}

}  // namespace
}  // namespace kst
