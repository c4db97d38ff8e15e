/*
 * Synthesises one shared set of eight instruments and composes tracker modules from them, each
 * song driven by a Mood: key, scale, tempo, two chord progressions, sixteen-step groove strings
 * and a seed. addInstruments adds samples in the order of the Instrument enum, which events name
 * by number. addPattern turns a PatternPlan, which lists the parts that play and the chords they
 * play over, into 64 rows of events across nine channels. kitModule arranges intro, verse, theme,
 * bridge and reprise and then jumps back to the verse so the song loops. kitCreditsModule plays
 * the same kind of sections once, adds a two-bar ending and stops.
 */
#include "content/music_kit.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/psm_writer.h"
#include "content/synth.h"
#include "core/fdlibm.h"

namespace kst::kit {

namespace {

using synth::Layer;
using synth::Wave;

constexpr double kTwoPi = 6.283185307179586;
// Octave 4, semitone 0 plays at the C5 speed; the instruments hold middle C
// (261.63 Hz) at that rate with a 64-sample period.
constexpr int kPeriod = 64;
constexpr uint32_t kC5Speed = 16744;
// 16744 / 64 = 261.625 Hz, the frequency at which one 64-sample period plays as middle C at the C5
// speed.
constexpr double kMiddleC = static_cast<double>(kC5Speed) / kPeriod;

// The enumerators follow the order in which addInstruments adds samples, KICK first and ANVIL
// last, so kInstrumentCount is 8.
enum Instrument : int { KICK, SNARE, HAT, BASS, PAD, LEAD, PLUCK, ANVIL, kInstrumentCount };

// Nine channels, one per part; both pan tables list their values in this order.
enum Channel : int {
    CH_KICK,
    CH_SNARE,
    CH_HAT,
    CH_BASS,
    CH_PAD1,
    CH_PAD2,
    CH_ARP,
    CH_LEAD,
    CH_ACCENT,
    kChannels
};

// A sustained instrument: harmonics of one period, a short attack settling to
// a loop of whole periods.
std::vector<int8_t> sustained(const std::vector<double>& harmonics, double level) {
    // 768 samples in all: 8 periods of attack, then 4 periods that loop.
    constexpr int kAttack = 8 * kPeriod, kLoop = 4 * kPeriod;
    std::vector<double> out(kAttack + kLoop);
    double top = 0;
    for (int i = 0; i < kAttack + kLoop; ++i) {
        // x is the phase within one period, so harmonic k completes exactly k cycles every 64
        // samples and the looped periods join without a step.
        const double x = static_cast<double>(i % kPeriod) / kPeriod;
        double v = 0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * fdlibm::sin(kTwoPi * static_cast<double>(k + 1) * x);
        out[i] = v;
        // top is the peak magnitude of the raw sum, used below to normalise it to ±level.
        top = std::max(top, v < 0 ? -v : v);
    }
    for (int i = 0; i < kAttack + kLoop; ++i) {
        // The envelope ramps from 0 to 1 over 32 samples, then sags linearly toward 0.75 at sample
        // 512 (0.875 at i = 256). It stays at a flat 0.75 through the loop, so every looped period
        // has the same level.
        double env = 1;
        if (i < kPeriod / 2)
            env = static_cast<double>(i) / (kPeriod / 2);
        else if (i < kAttack)
            env = 1 - 0.25 * static_cast<double>(i) / kAttack;
        else
            env = 0.75;
        out[i] = out[i] / top * env * level;
    }
    return synth::toSigned8(out);
}

// The layers are rendered at the C5 speed, so a one-shot sounds at its rendered pitch when played
// on octave 4, semitone 0, as the drum hits are.
std::vector<int8_t> oneShot(std::initializer_list<Layer> layers, uint32_t seed, double peak = 0.95) {
    std::vector<Layer> l(layers);
    return synth::toSigned8(synth::render(l, static_cast<int>(kC5Speed), seed, peak));
}

void addInstruments(PsmComposer& c) {
    // One-shots pass zero loop points, while the sustained samples loop from the end of the attack
    // at 512 to the end at 768. The kick is a 170 ms sine from 150 to 42 Hz with a 15 ms noise
    // burst at half gain on top.
    c.addSample(
        oneShot({Layer{.wave = Wave::SINE, .lengthMs = 170, .f0 = 150, .f1 = 42, .attackMs = 1, .curve = 1.8},
                 Layer{.wave = Wave::NOISE,
                       .lengthMs = 15,
                       .f0 = 3000,
                       .f1 = 1000,
                       .attackMs = 0,
                       .curve = 2,
                       .gain = 0.5}},
                11),
        100, kC5Speed, 0, 0, "kick");
    c.addSample(oneShot({Layer{.wave = Wave::NOISE,
                               .lengthMs = 190,
                               .f0 = 6000,
                               .f1 = 3000,
                               .attackMs = 0,
                               .curve = 2.4,
                               .highpass = 700},
                         Layer{.wave = Wave::SINE,
                               .lengthMs = 90,
                               .f0 = 240,
                               .f1 = 170,
                               .attackMs = 0,
                               .curve = 2,
                               .gain = 0.8}},
                        12),
                90, kC5Speed, 0, 0, "snare");
    c.addSample(oneShot({Layer{.wave = Wave::NOISE,
                               .lengthMs = 45,
                               .f0 = 7800,
                               .f1 = 7000,
                               .attackMs = 0,
                               .curve = 3,
                               .highpass = 4000}},
                        13, 0.8),
                70, kC5Speed, 0, 0, "hat");
    const auto bass = sustained({1, 0.5, 0.33, 0.25, 0.12, 0.08}, 0.95);
    c.addSample(bass, 100, kC5Speed, 8 * kPeriod, 12 * kPeriod, "bass");
    const auto pad = sustained({1, 0.25, 0.3, 0.0, 0.12, 0.0, 0.05}, 0.8);
    c.addSample(pad, 80, kC5Speed, 8 * kPeriod, 12 * kPeriod, "pad");
    // A 25 % pulse, band-limited.
    std::vector<double> pulse;
    // Sine series of a pulse that is high for a quarter period: harmonic k has weight sin(kπ/4) /
    // k, so the 4th and 8th vanish, and stopping at 9 keeps it band-limited.
    for (int k = 1; k <= 9; ++k) pulse.push_back(fdlibm::sin(3.141592653589793 * k * 0.25) / k);
    c.addSample(sustained(pulse, 0.85), 90, kC5Speed, 8 * kPeriod, 12 * kPeriod, "lead");
    // Pluck and anvil are rendered at kMiddleC so that they stay in tune with the sustained
    // samples when played at note numbers.
    c.addSample(oneShot({Layer{.wave = Wave::SAW,
                               .lengthMs = 420,
                               .f0 = kMiddleC,
                               .f1 = kMiddleC,
                               .attackMs = 2,
                               .curve = 2.2,
                               .lowpass = 2600}},
                        14),
                90, kC5Speed, 0, 0, "pluck");
    c.addSample(oneShot({Layer{.wave = Wave::METAL,
                               .lengthMs = 450,
                               .f0 = kMiddleC,
                               .f1 = kMiddleC,
                               .attackMs = 0,
                               .curve = 1.7}},
                        15),
                90, kC5Speed, 0, 0, "anvil");
}

// Everything that sets one song apart: its key and mode, two four-bar progressions, one-bar
// grooves stepped in sixteenths, and the seed for its lead melody. Chord degrees count from 0 at
// the tonic.
struct Mood {
    const char* title;
    int tempo;
    int root;                   // semitone of the key's tonic above C
    std::array<int, 7> scale;   // semitones of the seven degrees
    std::array<int, 4> verse;   // chord degree of each bar
    std::array<int, 4> bridge;  // chord degree of each bar
    // Sixteen steps a bar: 'x' hit, 'o' soft hit, '.' nothing.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* accent;
    // Bass steps: 'r' root, 'o' octave up, 'f' fifth, '-' note off, '.' hold.
    const char* bass;
    // Arpeggio steps: '0'-'3' chord tone (3 is the root an octave up), '.' nothing.
    const char* arp;
    // PLUCK or LEAD, the instrument the arpeggio plays on.
    int arpInstrument;
    // Lead rhythm: 'x' a new note, '-' off, '.' hold.
    const char* lead;
    uint32_t seed;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

// Index order matches kitModule: 0 is the menu, 1 to 5 are the arenas and 6 is the ending. For
// example, root 9 with kMinor puts the menu in A minor.
constexpr std::array<Mood, 7> kMoods{{
    // The menu: steady and expectant.
    {"Kestrom - Main Theme",
     118,
     9,
     kMinor,
     {0, 5, 2, 6},
     {3, 4, 0, 4},
     "x.......x.......",
     "....x.......x...",
     "..x...x...x...x.",
     "................",
     "r..r..r.r..o.r..",
     "0.1.2.3.2.1.0.1.",
     PLUCK,
     "x..x..x.x...x...",
     101},
    // Foundry: slow, heavy, hammering.
    {"Kestrom - Foundry",
     105,
     2,
     kMinor,
     {0, 0, 5, 4},
     {3, 5, 6, 4},
     "x..x....x.x.....",
     "....x.......x..o",
     "x.x.x.x.x.x.x.x.",
     "x.......x...x...",
     "r.r-r.r-o-r.f-r-",
     "0...1...2...1...",
     PLUCK,
     "x.....x.x.......",
     202},
    // Rooftop: fast and driving.
    {"Kestrom - Rooftop Run",
     140,
     4,
     kDorian,
     {0, 6, 5, 6},
     {3, 3, 0, 4},
     "x...x...x...x...",
     "....x.......x.x.",
     "xoxoxoxoxoxoxoxo",
     "................",
     "rrorrrorrrorrfor",
     "0123012301230123",
     LEAD,
     "x.x.x..xx.x.x...",
     303},
    // Stadium: bright and pumping for the crowd.
    {"Kestrom - Big Arena",
     128,
     7,
     kMixolydian,
     {0, 6, 3, 0},
     {3, 4, 6, 4},
     "x.....x.x.......",
     "....x..o....x...",
     "o.x.o.x.o.x.o.x.",
     "x...............",
     "r.r.o.r.r.r.o.f.",
     "0.2.1.3.0.2.1.3.",
     PLUCK,
     "x...x.x.x...xx..",
     404},
    // Power plant: electric, pulsing, restless.
    {"Kestrom - Power Grid",
     134,
     0,
     kHarmonicMinor,
     {0, 5, 3, 4},
     {5, 3, 1, 4},
     "x..x..x...x..x..",
     "....x.......x...",
     "xxoxxxoxxxoxxxox",
     "................",
     "ror.ror.ror.rofo",
     "0213021302130213",
     LEAD,
     "x..x..x.x..x..x.",
     505},
    // Desert: wide, hot, a little strange.
    {"Kestrom - Dust Storm",
     112,
     4,
     kPhrygianDominant,
     {0, 1, 0, 6},
     {5, 4, 1, 0},
     "x.....x...x.....",
     "........x.......",
     "..o...o...o.o.o.",
     "....x.......x...",
     "r..r-.r.f..r-.r.",
     "0..1..2..1..3..2",
     PLUCK,
     "x.....x...x.x...",
     606},
    // The ending: broad and triumphant.
    {"Kestrom - Champion",
     100,
     0,
     kMajor,
     {0, 3, 4, 0},
     {5, 3, 1, 4},
     "x.......x.......",
     "....x.......x...",
     "x.x.x.x.x.x.x.x.",
     "x...............",
     "r...r.o.r...f.r.",
     "0.1.2.3.2.1.0.1.",
     PLUCK,
     "x...x.x.x.......",
     707},
}};

// The semitone of a scale degree (any integer) from the tonic.
int degreeSemitone(const Mood& m, int degree) {
    // Floor division by 7, negatives included. Degree 9 gives octave 1 and degree 2, while -1
    // gives octave -1 and degree 6, the seventh below the tonic.
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int d = degree - 7 * octave;
    return m.scale[static_cast<size_t>(d)] + 12 * octave;
}

// Module note number for a semitone offset from the tonic in an octave.
int noteAt(const Mood& m, int octave, int semitone) {
    // Counts up from the tonic in the given octave; the clamp pins out-of-range results to note
    // numbers 1 to 96 instead of wrapping them.
    int n = psmNote(octave, 0) + m.root + semitone;
    return std::clamp(n, 1, 12 * 8);
}

// Lists the parts one four-bar pattern plays and the chords it plays over. fullDrums adds the
// snare, fill adds a closing roll, and leadVariant picks the lead's random sequence.
struct PatternPlan {
    std::array<int, 4> chords;
    bool drums, fullDrums, pad, arp, lead, accent, fill;
    int leadVariant;
};

int addPattern(PsmComposer& c, const Mood& m, const PatternPlan& plan) {
    std::vector<PsmEvent> ev;
    auto hit = [&](int row, int channel, int instrument, int volume) {
        ev.push_back({row, channel, psmNote(4, 0), instrument, volume});
    };
    // The lead seed depends only on the mood and leadVariant, so patterns with the same variant,
    // such as theme and reprise, repeat the same melody.
    synth::Noise rnd(m.seed * 7919u + static_cast<uint32_t>(plan.leadVariant));
    // Each pattern restarts the lead at degree 11, the fifth one octave up.
    int leadDegree = 7 + 4;  // the fifth above the tonic, in the lead's octave
    for (int bar = 0; bar < 4; ++bar) {
        const int chord = plan.chords[static_cast<size_t>(bar)];
        // Thirds stacked on the bar's chord degree: k = 0 is the root, 1 the third and 2 the
        // fifth.
        auto chordTone = [&](int k) { return degreeSemitone(m, chord + 2 * k); };
        // Sixteen rows per bar over four bars gives the 64 rows the pattern is created with.
        const int base = bar * 16;
        for (int s = 0; s < 16; ++s) {
            const int row = base + s;
            // With a fill, the last four steps of bar 4 become a snare roll at volumes 34, 40, 46
            // and 52.
            const bool lastBeat = plan.fill && bar == 3 && s >= 12;
            if (plan.drums) {
                // Kick and hat play whenever drums is set; the snare also needs fullDrums.
                if (m.kick[s] != '.') hit(row, CH_KICK, KICK, m.kick[s] == 'x' ? 64 : 44);
                if (plan.fullDrums) {
                    if (lastBeat)
                        hit(row, CH_SNARE, SNARE, 34 + 6 * (s - 12));
                    else if (m.snare[s] != '.')
                        hit(row, CH_SNARE, SNARE, m.snare[s] == 'x' ? 54 : 34);
                }
                if (m.hat[s] != '.') hit(row, CH_HAT, HAT, m.hat[s] == 'x' ? 34 : 22);
            }
            if (plan.accent && m.accent[s] != '.')
                ev.push_back({row, CH_ACCENT, noteAt(m, 3, chordTone(0)), ANVIL, 40});
            // Bass.
            switch (m.bass[s]) {
                case 'r':
                    ev.push_back({row, CH_BASS, noteAt(m, 2, chordTone(0)), BASS, 52});
                    break;
                case 'o':
                    ev.push_back({row, CH_BASS, noteAt(m, 3, chordTone(0)), BASS, 46});
                    break;
                case 'f':
                    ev.push_back({row, CH_BASS, noteAt(m, 2, chordTone(2)), BASS, 48});
                    break;
                // '-' cuts the bass note. '.' and any other character add no event, so the current
                // note keeps sounding.
                case '-':
                    ev.push_back({row, CH_BASS, kPsmNoteOff});
                    break;
                default:
                    break;
            }
            if (plan.arp && m.arp[s] != '.') {
                const int k = m.arp[s] - '0';
                // Arp digit 3 is the root an octave up, and 0 to 2 pick root, third and fifth.
                // Steps on the beat play louder (34 against 26).
                const int semi = k == 3 ? chordTone(0) + 12 : chordTone(k);
                ev.push_back({row, CH_ARP, noteAt(m, 4, semi), m.arpInstrument, s % 4 == 0 ? 34 : 26});
            }
            if (plan.lead) {
                const char r = m.lead[s];
                if (r == 'x') {
                    // Walk the scale; land on a chord tone on the beat.
                    const double draw = rnd.next();
                    // The quarter of the range the draw falls in picks a step of -2, -1, +1 or +2
                    // scale degrees, and the clamp keeps the line within degrees 4 to 16.
                    int step = draw < -0.5 ? -2 : draw < 0 ? -1 : draw < 0.5 ? 1 : 2;
                    leadDegree = std::clamp(leadDegree + step, 4, 16);
                    // On each beat the lead snaps to the nearest chord tone across three octaves,
                    // and the strict < keeps the lower tone on a tie. For example, with chord 5
                    // and degree 11 the candidates are 5, 7, 9, 12, 14 and so on, and 12 wins at
                    // distance 1.
                    if (s % 4 == 0) {
                        int best = chord, bestDist = 99;
                        for (int o = 0; o <= 2; ++o)
                            for (int j : {0, 2, 4}) {
                                const int d = chord + j + 7 * o;
                                const int dist = d > leadDegree ? d - leadDegree : leadDegree - d;
                                if (dist < bestDist) best = d, bestDist = dist;
                            }
                        leadDegree = std::clamp(best, 4, 16);
                    }
                    ev.push_back({row, CH_LEAD, noteAt(m, 4, degreeSemitone(m, leadDegree)), LEAD, 42});
                } else if (r == '-') {
                    ev.push_back({row, CH_LEAD, kPsmNoteOff});
                }
            }
        }
        // The pads strike third and fifth once at the start of each bar with no note-off, so they
        // hold until the next bar's pad notes.
        if (plan.pad) {
            ev.push_back({base, CH_PAD1, noteAt(m, 4, chordTone(1)), PAD, 26});
            ev.push_back({base, CH_PAD2, noteAt(m, 4, chordTone(2)), PAD, 24});
        }
    }
    return c.addPattern(64, std::move(ev));
}

// The credits: warm and unhurried, a last look back.
constexpr Mood kCreditsMood{"Kestrom - Credits",
                            100,
                            2,
                            kMajor,
                            {0, 4, 5, 3},
                            {5, 3, 0, 4},
                            "x.......x.......",
                            "....x.......x...",
                            "..x...x...x...x.",
                            "................",
                            "r.....r.r.....o.",
                            "0.1.2.3.2.1.2.1.",
                            PLUCK,
                            "x...x.x.x.....x.",
                            808};

// Two bars on the tonic: the chord struck once, a strummed arpeggio, and
// everything let go halfway so the song rings out.
int addEnding(PsmComposer& c, const Mood& m) {
    // Degrees 0, 2 and 4 form the tonic triad, whatever chords the song used before.
    auto tone = [&](int k) { return degreeSemitone(m, 2 * k); };
    std::vector<PsmEvent> ev{
        {0, CH_KICK, psmNote(4, 0), KICK, 64},        {0, CH_SNARE, psmNote(4, 0), SNARE, 30},
        {0, CH_BASS, noteAt(m, 2, 0), BASS, 54},      {0, CH_PAD1, noteAt(m, 4, tone(1)), PAD, 30},
        {0, CH_PAD2, noteAt(m, 4, tone(2)), PAD, 28}, {0, CH_LEAD, noteAt(m, 5, 0), LEAD, 38},
        {0, CH_ACCENT, noteAt(m, 3, 0), ANVIL, 30},
    };
    // A strum up the triad on rows 0, 2, 4 and 6, ending on the octave.
    for (int k = 0; k < 4; ++k) ev.push_back({2 * k, CH_ARP, noteAt(m, 4, k == 3 ? 12 : tone(k)), PLUCK, 34});
    // Bass, pads and lead release at row 24 of 32; drums, accent and arp get no note-off.
    for (int ch : {CH_BASS, CH_PAD1, CH_PAD2, CH_LEAD}) ev.push_back({24, ch, kPsmNoteOff});
    return c.addPattern(32, std::move(ev));
}

}  // namespace

PsmModule kitCreditsModule() {
    const Mood& m = kCreditsMood;
    PsmComposer c(m.title, kChannels);
    addInstruments(c);
    // The credits intro has pads and arp only, with no drums, and the accent joins only in the
    // bridge.
    const int intro = addPattern(c, m, {m.verse, false, false, true, true, false, false, false, 0});
    const int verse = addPattern(c, m, {m.verse, true, true, true, true, false, false, false, 0});
    const int theme = addPattern(c, m, {m.verse, true, true, true, true, true, false, false, 1});
    const int bridge = addPattern(c, m, {m.bridge, true, true, true, true, true, true, false, 2});
    const int reprise = addPattern(c, m, {m.verse, true, true, true, true, true, false, true, 1});
    const int ending = addEnding(c, m);

    c.identitySampleMap();
    constexpr std::array<int, kChannels> kPans{0, -16, 32, 0, -48, 48, 28, -12, 20};
    for (int ch = 0; ch < kChannels; ++ch) c.pan(ch, kPans[static_cast<size_t>(ch)]);
    c.speed(6);
    c.tempo(m.tempo);
    // Everything plays once in order with no jump, so the song stops after the ending pattern.
    for (int p : {intro, verse, theme, bridge, reprise, ending}) c.play(p);
    c.end();
    return c.module();
}

PsmModule kitModule(int index) {
    // at throws std::out_of_range for an index outside 0 to 6.
    const Mood& m = kMoods.at(static_cast<size_t>(index));
    PsmComposer c(m.title, kChannels);
    addInstruments(c);
    // Foundry and Dust Storm also carry the accent track in the intro, verse and bridge; every
    // song has it in theme and reprise.
    const bool heavy = index == 1 || index == 5;
    // The intro has only kick and hat under the pads, because fullDrums, arp and lead are off.
    const int intro = addPattern(c, m, {m.verse, true, false, true, false, false, heavy, false, 0});
    const int verse = addPattern(c, m, {m.verse, true, true, true, true, false, heavy, false, 0});
    const int theme = addPattern(c, m, {m.verse, true, true, true, true, true, true, false, 1});
    const int bridge = addPattern(c, m, {m.bridge, true, true, true, true, true, heavy, false, 2});
    const int reprise = addPattern(c, m, {m.verse, true, true, true, true, true, true, true, 1});

    c.identitySampleMap();
    constexpr std::array<int, kChannels> kPans{0, -20, 40, 0, -56, 56, 36, -16, 24};
    for (int ch = 0; ch < kChannels; ++ch) c.pan(ch, kPans[static_cast<size_t>(ch)]);
    c.speed(6);
    c.tempo(m.tempo);
    c.play(intro);
    // The final jump goes to the verse's play position, so the intro plays once and verse through
    // reprise repeat forever.
    const int loop = c.play(verse);
    c.play(theme);
    c.play(bridge);
    c.play(reprise);
    c.jump(loop);
    c.end();
    return c.module();
}

std::vector<uint8_t> kitModuleFile(int index) {
    return writePsm(kitModule(index));
}

}  // namespace kst::kit
