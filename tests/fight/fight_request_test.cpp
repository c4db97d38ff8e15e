// The game's own launch parameters clamp where the tools refuse: a fight asked
// for with odd values still starts.
#include <gtest/gtest.h>

#include "core/launch_params.h"
#include "fight/fight_setup.h"

namespace kst {
namespace {

TEST(FightRequest, LaunchParametersClampAndDefault) {
    EXPECT_FALSE(fightRequestFrom(LaunchParams::parse({"ai"})));
    const struct {
        std::vector<std::string> words;
        int arena;
        std::array<int, 2> difficulty;
    } cases[] = {
        {{"fight=40"}, 31, {2, 2}},
        {{"fight=-3"}, 0, {2, 2}},
        {{"fight=abc"}, 0, {2, 2}},
        {{"fight=4", "difficulty=9"}, 4, {6, 6}},
        {{"fight=4", "difficulty=5", "d1=-2"}, 4, {0, 5}},
        {{"fight=4", "d2=x"}, 4, {2, 2}},
    };
    for (const auto& c : cases) {
        auto r = fightRequestFrom(LaunchParams::parse(c.words));
        ASSERT_TRUE(r) << c.words.back();
        EXPECT_EQ(r->arena, c.arena) << c.words.back();
        EXPECT_EQ(r->difficulty, c.difficulty) << c.words.back();
    }
}

}  // namespace
}  // namespace kst
