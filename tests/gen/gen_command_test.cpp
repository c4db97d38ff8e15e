/*
 * Drives the generator's command-line entry point the way a shell would. The first test checks
 * exit codes and error text for bad arguments. The second test builds robot 12 into temporary
 * files and reads back the fighter file and the sheet it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "formats/af.h"
#include "gen/gen_command.h"

namespace {

// Puts test output under KESTROM_TEST_TMP when that variable is set, and under /tmp otherwise. It
// creates the folder first so that writers can open files there.
std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("KESTROM_TEST_TMP");
    std::string base = dir ? dir : "/tmp";
    std::filesystem::create_directories(base);
    return base + "/" + name;
}

}  // namespace

TEST(GenCommand, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Code 2 means the arguments are malformed: none at all, --af with no value, an unknown
    // option, or zero threads. Code 1 means the arguments are well formed but name no built-in
    // robot, such as "99" or "robot".
    const Case cases[] = {
        {{}, 2},
        {{"11"}, 2},
        {{"11", "--af"}, 2},
        {{"11", "--bogus", "x"}, 2},
        {{"11", "--af", "x", "--threads", "0"}, 2},
        {{"99", "--af", "x"}, 1},
        {{"robot", "--af", "x"}, 1},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(kst::runGenCommand(c.args, out, err), c.code);
        // Every refusal, whatever its code, must explain itself on the error stream.
        EXPECT_FALSE(err.str().empty());
    }
}

TEST(GenCommand, WritesAFighterFileAndASheet) {
    std::string af = tempPath("gen_command_robot12.af"), png = tempPath("gen_command_robot12.png");
    std::ostringstream out, err;
    // Two threads are asked for so that the multi-worker path runs. On failure, the generator's
    // error text is printed.
    ASSERT_EQ(kst::runGenCommand({"12", "--af", af, "--sheet", png, "--threads", "2"}, out, err), 0)
        << err.str();
    std::ifstream f(af, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The file must parse as a fighter file, and its values must match robot 12's definition:
    // health 190 and a move in slot 61.
    kst::AfFile parsed = kst::parseAf(bytes);
    EXPECT_EQ(parsed.health, 190);
    EXPECT_TRUE(parsed.moves[61].has_value());
    std::ifstream p(png, std::ios::binary);
    char sig[4] = {};
    p.read(sig, 4);
    // The PNG signature starts with one non-ASCII byte, so only bytes 1 to 3 are compared with
    // "PNG".
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}
