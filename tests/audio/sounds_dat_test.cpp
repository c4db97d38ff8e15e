#include <gtest/gtest.h>

#include "audio/sound_tags.h"
#include "audio/sounds_dat.h"
#include "core/error.h"

using namespace kst;

namespace {

SoundBank sampleBank() {
    SoundBank bank;
    bank.sounds.resize(299);
    bank.sounds[0] = {{128, 255, 0}, 131};
    bank.sounds[7] = {std::vector<uint8_t>(1000, 140), 211};
    bank.sounds[298] = {{1, 2}, 100};
    return bank;
}

std::string errorOf(const std::vector<uint8_t>& b) {
    try {
        parseSoundsDat(b);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(SoundsDat, RoundTripsWithTheClassicLayout) {
    const SoundBank bank = sampleBank();
    const auto bytes = writeSoundsDat(bank);
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 1200);  // 299 records: T = 1200
    // The offset table agrees with the sequential positions.
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 1200 + 6);
    const SoundBank back = parseSoundsDat(bytes);
    ASSERT_EQ(back.sounds.size(), 299u);
    EXPECT_EQ(back.sounds, bank.sounds);
    EXPECT_EQ(back.find(299), nullptr);  // the id past the bank has no record
    EXPECT_EQ(back.find(-1), nullptr);
}

TEST(SoundsDat, RejectsBadHeadersAndCountsThatDoNotFit) {
    std::vector<uint8_t> bad = writeSoundsDat(sampleBank());
    bad[0] = 1;
    EXPECT_EQ(errorOf(bad), "SOUNDS.DAT: bad header");
    EXPECT_EQ(errorOf({0, 0, 0, 0, 4, 0, 0, 0}), "SOUNDS.DAT: bad header");  // table smaller than itself
    // A table claiming 2^30 records in a 12-byte file is refused before anything is allocated.
    EXPECT_EQ(errorOf({0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0}), "SOUNDS.DAT: bad header");
    EXPECT_EQ(errorOf({0, 0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 0, 0}),
              "SOUNDS.DAT: 2 records do not fit in 14 bytes");
    // A record whose data runs past the end: the binary reader's message.
    EXPECT_EQ(errorOf({0, 0, 0, 0, 8, 0, 0, 0, 5, 0, 131, 1}), "Read of 5 bytes at 11 past end of data (12)");
}

TEST(SoundsDat, RatesAndPitch) {
    EXPECT_EQ(soundRate(131), 8000);
    EXPECT_EQ(soundRate(211), 22222);
    EXPECT_EQ(adjustPitch(10000, -30), 6000);
    EXPECT_EQ(adjustPitch(10000, -20), 6000);
    EXPECT_EQ(adjustPitch(10000, 10), 13000);
    EXPECT_EQ(adjustPitch(8000, -1), 7840);
    EXPECT_EQ(adjustPitch(8001, -1), 7841);  // truncation toward zero of -160.02
    EXPECT_EQ(soundToFloat({{0, 128, 255}, 1}), (std::vector<float>{-1.0f, 0.0f, 127 / 128.0f}));
}

TEST(SoundTags, MapFrameTagsToARequest) {
    std::array<uint8_t, kSoundTableSize> table{};
    table[0] = 4;   // slot 0 plays sound 3
    table[1] = 21;  // slot 1 plays sound 20
    SoundTagValues t;
    EXPECT_FALSE(soundRequestFromTags(t, table, 160, 5));  // no S
    t.s = 2;
    EXPECT_FALSE(soundRequestFromTags(t, table, 160, 5));  // entry 0: nothing
    t.s = 30;
    EXPECT_FALSE(soundRequestFromTags(t, table, 160, 5));  // outside the table
    t.s = -1;
    EXPECT_FALSE(soundRequestFromTags(t, table, 160, 5));

    t.s = 1;
    auto r = soundRequestFromTags(t, table, 320, 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, 20);
    EXPECT_EQ(r->params.panning, 100);
    EXPECT_EQ(r->params.volume, 127);
    EXPECT_EQ(r->params.followObjectId, 0u);

    t.l = 100;
    t.sb = -150;
    t.sf = -3;
    t.sp = 7;
    t.sc = 5;
    t.sd = true;
    t.sa = true;
    t.se = 50;
    t.sl = 300;
    r = soundRequestFromTags(t, table, 0, 5);
    EXPECT_EQ(r->params.volume, 127);
    EXPECT_EQ(r->params.panning, -100);
    EXPECT_EQ(r->params.pitch, -3);
    EXPECT_EQ(r->params.priority, 7);
    EXPECT_EQ(r->params.channel, 2);
    EXPECT_TRUE(r->params.skipDuplicate);
    EXPECT_EQ(r->params.followObjectId, 5u);
    EXPECT_TRUE(r->params.hasPanningSweep);
    EXPECT_EQ(r->params.panningEnd, 100);  // SL wins over SE, clamped

    SoundTagValues low;
    low.s = 0;
    low.sc = 0;
    r = soundRequestFromTags(low, table, 100, 9);
    EXPECT_EQ(r->params.followObjectId, 9u);  // sounds 0-9 always follow
    EXPECT_TRUE(r->params.stopDuplicate);
    EXPECT_EQ(r->params.panning, -37);

    EXPECT_EQ(musicForTag(1), "END.PSM");
    EXPECT_EQ(musicForTag(7), "ARENA4.PSM");
    EXPECT_EQ(musicForTag(8), "END.PSM");
    EXPECT_EQ(musicForTag(0), "");
}
