// `save_file`: the name cleaning, the kinds of file, and the saver that writes on
// a worker and answers on the game thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/error.h"
#include "core/file_saver.h"
#include "core/host_services.h"
#include "core/save_file_name.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    fs::path p = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                 ("core_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int filesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file();
    return n;
}

std::string answerText(const HostAnswer& a) {
    return a.error ? "error: " + *a.error : a.result.get<std::string>();
}

TEST(SaveFile, NameCleaningAndKinds) {
    const std::string refused = "error: not a kind of file the game saves: ";
    const struct {
        std::string wanted;
        std::string want;
    } cases[] = {
        {"../../x.png", "x.png"},
        {"clip.GIF", "clip.GIF"},
        {"archive.tar.ZiP", "archive.tar.ZiP"},
        {"  . my robot_2-b.kstbot", "my robot_2-b.kstbot"},
        {"a/b\\c:d*?.rec", "abcd.rec"},
        {"tab\there.webm", "tabhere.webm"},
        // A letter of another script is dropped like any other character; it does
        // not make the whole name missing.
        {"Zo\xC3\xAB.kstbot", "Zo.kstbot"},
        {"notes.txt", refused + "notes.txt"},
        {"noext", refused + "noext"},
        {"png", refused + "png"},
        {".txt", refused + "txt"},
        {"x.png.", refused + "x.png."},
        {"x.png ", refused + "x.png "},
        {"", "error: missing file name"},
        {"/\\:*", "error: missing file name"},
        {" ..  ", "error: missing file name"},
        {"\xC3\xA9\xC3\xA9", "error: missing file name"},
        // All that is left is the extension: the name was lost, not "png" asked for.
        {"\xC3\xA9.png", "error: missing file name"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.kstbot", "error: missing file name"},
        {"bad\nname.png", "error: missing file name"},
        {std::string("nul\0.png", 8), "error: missing file name"},
        {"del\x7f.png", "error: missing file name"},
    };
    for (const auto& c : cases) {
        std::string got;
        try {
            got = saveFileName(c.wanted);
        } catch (const Error& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, c.want) << c.wanted;
    }
    for (std::string_view kind : kSavedFileKinds) {
        EXPECT_TRUE(isSavedFileKind("a." + std::string(kind))) << kind;
        std::string upper(kind);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(isSavedFileKind("a." + upper)) << upper;
    }
}

TEST(SaveFile, AtomicSaveReplacesAndLeavesNoTemporaryFiles) {
    const fs::path dir = freshDir("save") / "nested" / "KESTROM Remastered";
    const std::vector<uint8_t> a = {1, 2, 3}, b = {9, 8};
    const fs::path p = saveFileAtomically(dir, "shot.png", a);
    EXPECT_EQ(p, dir / "shot.png");
    EXPECT_EQ(readFile(p), a);
    saveFileAtomically(dir, "shot.png", b);
    EXPECT_EQ(readFile(p), b);
    EXPECT_EQ(filesIn(dir), 1);
    EXPECT_THROW(saveFileAtomically(dir, "../escape.png", a), Error);
    EXPECT_THROW(saveFileAtomically(dir, "", a), Error);
    // A file where the folder should be: the system's error text.
    EXPECT_THROW(saveFileAtomically(p / "sub", "x.png", a), Error);
    // A name near the system's limit still fits: the temporary name does not grow with it.
    const std::string longName = std::string(250, 'n') + ".png";
    EXPECT_EQ(saveFileAtomically(dir, longName, a), dir / longName);
}

// Lowers the largest file this process may write, so that a save fails halfway.
struct FileSizeLimit {
    rlimit old{};
    sighandler_t oldHandler;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        rlimit lower = old;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
};

TEST(SaveFile, SaverWritesOnAWorkerAndAnswersOnlyWhenDelivered) {
    const fs::path downloads = freshDir("downloads") / "not" / "there";
    const fs::path folder = downloads / "KESTROM Remastered";
    FileSaver saver([downloads] { return downloads; });
    std::vector<std::string> answers;
    auto record = [&answers](const HostAnswer& a) { answers.push_back(answerText(a)); };

    saver.save("../../x.png", {1, 2, 3}, record);
    saver.save("notes.txt", {4}, record);
    saver.save("x.png", {7, 7}, record);  // the second save replaces the first
    saver.waitIdle();
    EXPECT_TRUE(answers.empty());  // nothing is answered off the game thread's call
    saver.deliver();
    const std::string path = (folder / "x.png").string();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"error: not a kind of file the game saves: notes.txt", path, path}));
    EXPECT_EQ(readFile(folder / "x.png"), (std::vector<uint8_t>{7, 7}));
    answers.clear();
    saver.deliver();
    EXPECT_TRUE(answers.empty());

    // A write that fails halfway leaves the old file as it was, and no temporary file.
    {
        FileSizeLimit limit(4096);
        saver.save("x.png", std::vector<uint8_t>(64 * 1024, 5), record);
        saver.waitIdle();
    }
    saver.deliver();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "error: File too large");
    EXPECT_EQ(readFile(folder / "x.png"), (std::vector<uint8_t>{7, 7}));
    EXPECT_EQ(filesIn(folder), 1);

    // A folder that cannot be made: its own error text, and the saver goes on.
    answers.clear();
    FileSaver blocked([p = folder / "x.png"] { return p; });
    blocked.save("y.png", {1}, record);
    blocked.waitIdle();
    blocked.deliver();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].starts_with("error: ")) << answers[0];
    EXPECT_GT(answers[0].size(), 7u);
}

TEST(SaveFile, SaverFinishesQueuedSavesWhenDestroyed) {
    const fs::path downloads = freshDir("drain");
    {
        FileSaver saver([downloads] { return downloads; });
        for (int i = 0; i < 4; ++i)
            saver.save(std::to_string(i) + ".rec", {static_cast<uint8_t>(i)}, nullptr);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(fs::exists(downloads / kSaveSubfolder / (std::to_string(i) + ".rec"))) << i;
}

TEST(SaveFile, HostsAnswerThroughUpdate) {
    const fs::path downloads = freshDir("host");
    NullHostServices host(downloads);
    std::optional<HostAnswer> got;
    host.saveFile("clip.GIF", {1, 2}, [&got](const HostAnswer& a) { got = a; });
    EXPECT_FALSE(got);
    // The worker is not waited on here: update() is called as the game's ticks would.
    for (int i = 0; i < 10000 && !got; ++i) {
        host.update();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(answerText(*got), (downloads / "KESTROM Remastered" / "clip.GIF").string());

    // JSON arguments are not the file's bytes.
    got.reset();
    host.call("save_file", {{"name", "x.png"}}, [&got](const HostAnswer& a) { got = a; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "expected the file's bytes");

    // A host with nowhere to save is not the desktop app.
    NullHostServices bare;
    got.reset();
    bare.saveFile("x.png", {1}, [&got](const HostAnswer& a) { got = a; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "not the desktop app");
}

}  // namespace
}  // namespace kst
