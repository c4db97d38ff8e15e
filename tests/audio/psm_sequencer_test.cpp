/*
 * Drives PsmSequencer over tiny modules built with PsmComposer and checks, step by step, the voice
 * calls it records in VoiceLog and the channel state it exposes. Each step() advances one tick,
 * and a row lasts speed ticks, which is 6 unless a Speed effect or playlist line sets it. After
 * each step, row(), tick(), pattern() and channel() read the new position. Effects are checked
 * through the numbers they leave in volume and period, playlist lines through the order of
 * patterns played, and broken input by checking that the sequencer keeps going.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/psm_parser.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;
using namespace kst::test;

namespace {

constexpr int C4 = psmNote(4, 0);
constexpr int D4 = psmNote(4, 2);

// Member order matters: module and log are declared before seq, so both are fully built when seq's
// constructor receives them.
struct SeqRun {
    PsmModule module;
    VoiceLog log;
    PsmSequencer seq;
    explicit SeqRun(const PsmComposer& c) : module(parsePsm(c.bytes())), seq(module, 0, log) {}
    void steps(int n) {
        for (int i = 0; i < n; ++i) seq.step();
    }
    // Row processed at each new row, for n rows.
    std::vector<int> rows(int n) {
        std::vector<int> out;
        // Only steps that land on tick 0 are recorded, so each row appears once per pass however
        // many ticks it lasts. The loop also stops early once the song has ended, so the result
        // can be shorter than n.
        while (static_cast<int>(out.size()) < n && !seq.ended()) {
            seq.step();
            if (seq.tick() == 0) out.push_back(seq.row());
        }
        return out;
    }
    const PsmChannelState& ch(int c = 0) const { return seq.channel(c); }
};

// Exact match against whole log lines, so "on 0 s0 @0 p0 f0" does not match a line with a
// different offset or pan.
bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace

TEST(PsmSequencer, FirstTickReadsThePlaylistAndPlaysTheFirstRow) {
    SeqRun r(oneChannel(4, {{0, 0, C4, 0}}));
    // The first step reads the playlist lines before the row, so the tempo call comes ahead of the
    // note's on, freq and vol calls.
    r.seq.step();
    EXPECT_EQ(r.log.take(),
              (std::vector<std::string>{"tempo 125", "on 0 s0 @0 p0 f0", "freq 0 8448", "vol 0 64"}));
    EXPECT_EQ(r.seq.speed(), 6);
    EXPECT_EQ(r.seq.row(), 0);
    // Five more steps reach tick 5 of row 0, and the sixth step wraps to tick 0 of row 1.
    r.steps(5);
    EXPECT_EQ(r.seq.row(), 0);
    r.steps(1);
    EXPECT_EQ(r.seq.row(), 1);  // six ticks per row
}

TEST(PsmSequencer, FinetuneAndChannelVolumeArithmetic) {
    // Finetune 8 raises the C4 period from 1712 to 1813. Each expected frequency is 14462976 (that
    // is, 1712 × 8448) divided by the period and truncated, so 14462976 / 1813 = 7977.3 gives
    // 7977.
    SeqRun fine(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::SetFinetune, 8}}));
    fine.seq.step();
    EXPECT_EQ(fine.ch().period, 1813);
    EXPECT_EQ(fine.log.lastFrequency, 7977);

    SeqRun vol(oneChannel(1, {{0, 0, C4, 0, 100}}, [](PsmComposer& c) { c.channelVolume(0, 128); }));
    vol.seq.step();
    // x = (200 mod 256) * 128 div 256 = 100, + 1, halved.
    EXPECT_EQ(vol.log.lastVolume, 50);

    SeqRun silent(oneChannel(1, {{0, 0, C4, 0, 100}}, [](PsmComposer& c) { c.channelFlip(0, 1); }));
    silent.seq.step();
    EXPECT_EQ(silent.log.lastVolume, -1);  // flag bit 0: the voice volume never changes
}

TEST(PsmSequencer, EffectArithmeticOverOneRow) {
    struct Case {
        const char* name;
        int effect, param;
        int volume, period;  // after the row's six ticks
    };
    // Tick 0 plays the note, and slides act on ticks 1 to 5 while fine slides act once. Slide up
    // 10 gives 64 + 5 × 10 = 114, while 20 would pass 127 and stops there. Slide down 20 would
    // reach 64 − 100 and ends at 0. Porta up 100 gives 1712 − 500 = 1212, and 255 would give 437,
    // below the floor of 452. Porta down 255 gives 1712 + 1275 = 2987. The fine portamentos move
    // the period by 200 once.
    const Case cases[] = {
        {"slide up", psmfx::VolumeSlideUp, 10, 114, 1712},
        {"slide up clamps", psmfx::VolumeSlideUp, 20, 127, 1712},
        {"slide down wraps to 0", psmfx::VolumeSlideDown, 20, 0, 1712},
        {"fine slide up", psmfx::FineVolumeSlideUp, 5, 69, 1712},
        {"fine slide down", psmfx::FineVolumeSlideDown, 5, 59, 1712},
        {"porta up", psmfx::PortamentoUp, 100, 64, 1212},
        {"porta up floor", psmfx::PortamentoUp, 255, 64, 452},
        {"porta down", psmfx::PortamentoDown, 255, 64, 2987},
        {"fine porta down", psmfx::FinePortamentoDown, 200, 64, 1912},
        {"fine porta up", psmfx::FinePortamentoUp, 200, 64, 1512},
        {"vibrato keeps the period", psmfx::Vibrato, 0x44, 64, 1712},
    };
    for (const Case& c : cases) {
        SeqRun r(oneChannel(2, {{0, 0, C4, 0, -1, c.effect, c.param}}));
        r.steps(6);
        EXPECT_EQ(r.ch().volume, c.volume) << c.name;
        EXPECT_EQ(r.ch().period, c.period) << c.name;
    }
}

TEST(PsmSequencer, SlideMemoryAndZeroByteCommandsKeepTheParameter) {
    // Row 1 repeats the remembered slide with parameter 0; row 2's 0-byte
    // command keeps the last parameter byte (4).
    SeqRun r(oneChannel(3, {{0, 0, C4, 0, -1, psmfx::VolumeSlideUp, 4},
                            {1, 0, -1, -1, -1, psmfx::VolumeSlideUp, 0},
                            {2, 0, -1, -1, -1, psmfx::VolumeSlideUpAlt}}));
    // Slide 4 over five ticks: 64 + 20 = 84, and each following row adds 20 again.
    r.steps(6);
    EXPECT_EQ(r.ch().volume, 84);
    r.steps(6);
    EXPECT_EQ(r.ch().volume, 104);
    r.steps(6);
    EXPECT_EQ(r.ch().volume, 124);
}

TEST(PsmSequencer, TonePortamentoStopsAtItsTarget) {
    SeqRun r(oneChannel(2, {{0, 0, C4, 0}, {1, 0, D4, -1, -1, psmfx::TonePortamento, 50}}));
    r.steps(6);
    r.log.take();
    // Step 7 is tick 0 of row 1. Tone portamento takes D4 as its target instead of starting a new
    // note.
    r.steps(1);
    EXPECT_FALSE(has(r.log.calls, "on 0 s0 @0 p0 f0"));  // no new note
    EXPECT_EQ(r.ch().portaTarget, 1524);
    r.steps(3);
    // Three ticks of 50 take the period from 1712 to 1562.
    EXPECT_EQ(r.ch().period, 1562);
    r.steps(2);
    // One tick gives 1512, which would pass the target, so the period stops at 1524.
    EXPECT_EQ(r.ch().period, 1524);
}

TEST(PsmSequencer, ArpeggioVibratoAndTremoloOutputs) {
    SeqRun arp(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::Arpeggio, 0x37}}));
    arp.steps(1);
    arp.log.take();
    arp.steps(3);
    // Ticks 1, 2 and 3 give 14462976 / 1440, 14462976 / 1140 and the base 14462976 / 1712, so the
    // note is raised, raised further, then returned to base.
    EXPECT_EQ(arp.log.take(), (std::vector<std::string>{"freq 0 10043", "freq 0 12686", "freq 0 8448"}));

    // Arpeggio with no note yet: nothing to raise and no division by a zero period.
    SeqRun none(oneChannel(1, {{0, 0, -1, -1, -1, psmfx::Arpeggio, 0x37}}));
    none.steps(6);
    for (const auto& call : none.log.calls) EXPECT_EQ(call.rfind("freq", 0), std::string::npos) << call;

    SeqRun vib(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::Vibrato, 0x44}}));
    vib.steps(1);
    vib.log.take();
    // The second frequency is 14462976 / 1724, the C4 period plus the depth of 12 computed below.
    vib.steps(2);
    // Position 1 (sine 0), then 17 (sine 97: depth 4 * 4 * 97 div 128 = 12).
    EXPECT_EQ(vib.log.take(), (std::vector<std::string>{"freq 0 8448", "freq 0 8389"}));

    SeqRun trem(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::Tremolo, 0x48}}));
    trem.steps(1);
    trem.log.take();
    trem.steps(2);
    // Position 1: depth 0; position 17: 8 * 97 div 64 = 12 on volume 64.
    EXPECT_EQ(trem.log.take(), (std::vector<std::string>{"vol 0 64", "vol 0 76"}));
}

TEST(PsmSequencer, CutDelayRetriggerAndOffset) {
    SeqRun cut(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::NoteCut, 3}}));
    // Cut at tick 3: steps 1 to 3 cover ticks 0 to 2, and the fourth step logs volume 0.
    cut.steps(3);
    cut.log.take();
    cut.steps(1);
    EXPECT_EQ(cut.log.take(), (std::vector<std::string>{"vol 0 0"}));

    SeqRun delay(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::NoteDelay, 2}}));
    delay.steps(1);
    // During the delay, tick 0 already sets tempo and frequency but neither starts the sample nor
    // sets its volume.
    EXPECT_EQ(delay.log.take(), (std::vector<std::string>{"tempo 125", "freq 0 8448"}));
    delay.steps(2);
    // At tick 2 the delayed note restarts from position 0 rather than through a new on call.
    EXPECT_EQ(delay.log.take(), (std::vector<std::string>{"pos 0 0", "vol 0 64"}));

    SeqRun retrig(oneChannel(1, {{0, 0, C4, 0, -1, psmfx::Retrigger, 2}}));
    retrig.steps(6);
    // Over the six ticks, the retrigger at every second tick after tick 0 gives two restarts at
    // position 0 (ticks 2 and 4).
    EXPECT_EQ(std::count(retrig.log.calls.begin(), retrig.log.calls.end(), "pos 0 0"), 2);

    SeqRun offset(oneChannel(
        2, {{0, 0, C4, 0, -1, psmfx::SampleOffset, 0x20}, {1, 0, C4, -1, -1, psmfx::SampleOffsetRepeat}}));
    // Seven steps reach tick 0 of row 1, where the offset repeat starts the note at the remembered
    // 0x20 = 32 again.
    offset.steps(7);
    EXPECT_TRUE(has(offset.log.calls, "on 0 s0 @32 p0 f0"));
    EXPECT_EQ(std::count(offset.log.calls.begin(), offset.log.calls.end(), "on 0 s0 @32 p0 f0"), 2);
}

TEST(PsmSequencer, PanBalanceAndVoiceFlags) {
    PsmComposer c = oneChannel(
        2, {{0, 0, C4, 0}, {0, 1, C4, 0}, {1, 0, C4, -1, -1, psmfx::SetBalance, 0xC0}},
        [](PsmComposer& c) {
            c.pan(0, -63);
            c.pan(1, 63, 2);
        },
        2);
    PsmModule m = c.module();
    VoiceLog log;
    PsmSequencer seq(m, 0, log);
    // Seven steps cover row 0 and tick 0 of row 1, so both channels' notes are logged with their
    // pans and flags.
    for (int i = 0; i < 7; ++i) seq.step();
    EXPECT_TRUE(has(log.calls, "on 0 s0 @0 p-63 f0"));
    EXPECT_TRUE(has(log.calls, "on 1 s0 @0 p63 f1"));
    seq.step();
    // The balance effect changes the channel's pan state, shown at -64 one step after its row
    // begins.
    EXPECT_EQ(seq.channel(0).pan, -64);  // balance applies from the next note on
}

TEST(PsmSequencer, PatternDelayLoopAndBreak) {
    SeqRun delay(oneChannel(3, {{0, 0, -1, -1, -1, psmfx::PatternDelay, 3}}));
    // With parameter 3, row 0 is processed three times in all, and with parameter 1 it is
    // processed once, with no extra passes.
    EXPECT_EQ(delay.rows(4), (std::vector<int>{0, 0, 0, 1}));
    SeqRun one(oneChannel(3, {{0, 0, -1, -1, -1, psmfx::PatternDelay, 1}}));
    EXPECT_EQ(one.rows(2), (std::vector<int>{0, 1}));

    SeqRun loop(oneChannel(
        4, {{1, 0, -1, -1, -1, psmfx::PatternLoop, 0}, {2, 0, -1, -1, -1, psmfx::PatternLoop, 2}}));
    // Row 1 marks the loop start, and parameter 2 at row 2 repeats rows 1 and 2 twice more before
    // row 3. The song then loops back to row 0.
    EXPECT_EQ(loop.rows(9), (std::vector<int>{0, 1, 2, 1, 2, 1, 2, 3, 0}));

    PsmComposer c("Break", 1);
    c.addPattern(4, {{1, 0, -1, -1, -1, psmfx::PatternBreak, 0}});
    c.addPattern(4);
    c.speed(1);
    c.play(0);
    c.playRows(1, 2, 4);
    c.end();
    SeqRun brk(c);
    // The break after row 1 of pattern 0 goes to the next playlist line, which plays pattern 1
    // starting at row 2. After row 3 the end line loops back to pattern 0.
    EXPECT_EQ(brk.rows(5), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(brk.seq.pattern(), 0);
}

TEST(PsmSequencer, SpeedAndTempoEffects) {
    SeqRun r(oneChannel(4, {{0, 0, -1, -1, -1, psmfx::Speed, 3}, {1, 0, -1, -1, -1, psmfx::Tempo, 150}}));
    // Speed 3 makes row 0 last ticks 0 to 2, so the fourth step is tick 0 of row 1, where the
    // Tempo effect is logged last.
    r.steps(4);
    EXPECT_EQ(r.seq.row(), 1);
    EXPECT_EQ(r.log.calls.back(), "tempo 150");
    EXPECT_EQ(r.seq.tempo(), 150);
}

TEST(PsmSequencer, PlaylistJumpsLoopsAndEnds) {
    PsmComposer c("Jumps", 1);
    c.addPattern(1);
    c.addPattern(1);
    c.speed(1);        // 0
    c.play(0);         // 1
    c.play(1);         // 2
    c.jumpLoop(1, 3);  // 3
    SeqRun r(c);
    std::vector<int> patterns;
    for (int i = 0; i < 6; ++i) {
        r.seq.step();
        patterns.push_back(r.seq.pattern());
    }
    EXPECT_EQ(patterns, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(r.seq.loopCount(), 2);

    // With looping off, a backward jump or the end stops the song.
    for (bool viaEnd : {false, true}) {
        PsmComposer e("End", 1);
        e.addPattern(1);
        e.speed(1);
        e.play(0);
        if (viaEnd)
            e.end();
        else
            e.jump(1);
        SeqRun s(e);
        // With looping off, a backward jump or an end line ends the song instead of restarting it.
        s.seq.setLoop(false);
        s.steps(3);
        EXPECT_TRUE(s.seq.ended());
    }

    // A playlist that only loops through non-play lines gives up after 2 * lines + 16 reads.
    PsmComposer spin("Spin", 1);
    spin.addPattern(1);
    spin.play(0);
    spin.speed(1);
    spin.jump(1);
    SeqRun sp(spin);
    sp.steps(3);
    EXPECT_TRUE(sp.seq.ended());
}

TEST(PsmSequencer, MendedFaultsPlayOn) {
    // A start row past its pattern plays an empty row, then the next line.
    PsmComposer past("Past", 1);
    past.addPattern(4, {{0, 0, C4, 0}});
    past.addPattern(2);
    past.speed(1);
    // Rows 10 to 20 lie outside the 4-row pattern 0, so the note at its row 0 is never played.
    past.playRows(0, 10, 20);
    past.play(1);
    past.end();
    SeqRun p(past);
    p.steps(2);
    EXPECT_EQ(p.seq.pattern(), 1);
    // Two steps pass the empty row and reach pattern 1, with nothing logged.
    EXPECT_TRUE(p.log.calls.empty());

    // A loop row marked in a longer pattern starts the shorter one over.
    PsmComposer longer("Loop", 1);
    longer.addPattern(8, {{6, 0, -1, -1, -1, psmfx::PatternLoop, 0}});
    longer.addPattern(2, {{1, 0, -1, -1, -1, psmfx::PatternLoop, 1}});
    longer.speed(1);
    longer.play(0);
    longer.play(1);
    longer.end();
    SeqRun l(longer);
    // The first eight rows consume pattern 0, including its loop mark at row 6.
    l.rows(8);
    // Pattern 1 has only rows 0 and 1, so looping to the remembered row 6 restarts it at row 0
    // instead.
    EXPECT_EQ(l.rows(4), (std::vector<int>{0, 1, 0, 1}));

    // A C5 speed so high that the period is 0: no frequency (no division by zero).
    PsmComposer fast("Fast", 1);
    auto pcm = sawSample(8);
    // The sample's speed is set to the largest 32-bit value, so the note's period computes to 0.
    fast.addSample(pcm, 64, 0xFFFFFFFFu);
    fast.addPattern(1, {{0, 0, psmNote(0, 0) + 1, 0}});
    fast.identitySampleMap();
    fast.play(0);
    SeqRun f(fast);
    f.steps(1);
    EXPECT_EQ(f.ch().period, 0);
    // lastFrequency keeps -1 because no freq call is made.
    EXPECT_EQ(f.log.lastFrequency, -1);
}
