// The kit as built into the program: the table unpacks to the files the
// generator makes now, and a damaged table is refused.
#include <gtest/gtest.h>

#include "content/kit.h"
#include "core/error.h"
#include "host/embedded_files.h"

namespace kst {
namespace {

TEST(EmbeddedKit, ServesTheKitUnderGamedata) {
    auto provider = makeKitProvider();
    FileMap kit = buildKit();
    EXPECT_EQ(provider->list().size(), kit.size());
    for (const auto& [name, bytes] : kit) {
        auto read = provider->read(kitPath(name));
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(*read == bytes) << name << ": the embedded table is older than the generator";
    }
    EXPECT_FALSE(provider->read("gamedata/FIGHTR11.AF"));
    EXPECT_GT(kitTableSize(), 0u);
}

TEST(EmbeddedKit, RefusesADamagedTable) {
    const std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    try {
        EmbeddedFiles files(junk, 100);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The built-in files are damaged.");
    }
}

}  // namespace
}  // namespace kst
