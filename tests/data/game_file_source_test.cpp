/*
 * Checks that a FormatCache over a GameFileSource parses a fighter once and hands back the same
 * object. It also sees a fighter added as a mod file. Through the onModFileChange hook it drops a
 * name replaced by a mod file, so the next load gives a new object.
 */
#include "data/game_file_source.h"

#include <gtest/gtest.h>

#include "formats/af.h"

using namespace kst;

TEST(GameFileSource, FighterCacheReadsTheStoreAndForgetsReRegisteredNames) {
    GameFiles files;
    GameFileSource source(files);
    FormatCache cache(source);
    files.onModFileChange([&](const std::string& name) { cache.drop(name); });

    AfFile classic;
    classic.health = 100;
    files.put("fightr0.af", writeAf(classic));
    auto first = cache.loadAf(0);
    EXPECT_EQ(cache.loadAf(0), first);
    EXPECT_FALSE(cache.fighterExists(24));

    AfFile mod;
    mod.health = 250;
    files.setModFile("FIGHTR24.AF", writeAf(mod));
    EXPECT_TRUE(cache.fighterExists(24));
    files.setModFile("FIGHTR0.AF", writeAf(mod));
    EXPECT_NE(cache.loadAf(0), first);
}
