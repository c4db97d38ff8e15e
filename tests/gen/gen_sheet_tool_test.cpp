#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "gen/gen_command.h"

// Writes contact sheets where KESTROM_GEN_SHEETS points, for a person to look at.
TEST(GenSheets, WritesWhenAsked) {
    const char* dir = std::getenv("KESTROM_GEN_SHEETS");
    if (!dir) GTEST_SKIP();
    const char* which = std::getenv("KESTROM_GEN_ROBOT");
    std::ostringstream out, err;
    std::string id = which ? which : "11";
    EXPECT_EQ(kst::runGenCommand({id, "--sheet", std::string(dir) + "/robot" + id + ".png"}, out, err), 0)
        << err.str();
}
