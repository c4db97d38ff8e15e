/*
 * Names the effect command numbers found in pattern events and holds constant lookup tables for
 * them. kPsmEffectParamBytes is built at compile time by an immediately invoked lambda, and
 * psmEffectParamBytes reads it for every effect the parser meets.
 */
#pragma once
// Effect commands of pattern events and the driver's lookup tables.
#include <array>
#include <cstdint>

namespace kst {

namespace psmfx {
inline constexpr uint8_t FineVolumeSlideUp = 1;
inline constexpr uint8_t VolumeSlideUp = 2;
inline constexpr uint8_t FineVolumeSlideDown = 3;
inline constexpr uint8_t VolumeSlideDown = 4;
inline constexpr uint8_t VolumeSlideUpAlt = 5;
inline constexpr uint8_t FinePortamentoUp = 11;
inline constexpr uint8_t PortamentoUp = 12;
inline constexpr uint8_t FinePortamentoDown = 13;
inline constexpr uint8_t PortamentoDown = 14;
inline constexpr uint8_t TonePortamento = 15;
inline constexpr uint8_t TonePortamentoVolumeSlideUp = 16;
inline constexpr uint8_t TonePortamentoVolumeSlideDown = 17;
inline constexpr uint8_t Vibrato = 21;
inline constexpr uint8_t VibratoWaveform = 22;
inline constexpr uint8_t VibratoVolumeSlideUp = 23;
inline constexpr uint8_t VibratoVolumeSlideDown = 24;
inline constexpr uint8_t Tremolo = 31;
inline constexpr uint8_t TremoloWaveform = 32;
inline constexpr uint8_t SampleOffset = 41;
inline constexpr uint8_t Retrigger = 42;
inline constexpr uint8_t NoteCut = 43;
inline constexpr uint8_t NoteDelay = 44;
inline constexpr uint8_t SampleOffsetRepeat = 45;
inline constexpr uint8_t PositionJump = 51;
inline constexpr uint8_t PatternBreak = 52;
inline constexpr uint8_t PatternLoop = 53;
inline constexpr uint8_t PatternDelay = 54;
inline constexpr uint8_t Speed = 61;
inline constexpr uint8_t Tempo = 62;
inline constexpr uint8_t Arpeggio = 71;
inline constexpr uint8_t SetFinetune = 72;
inline constexpr uint8_t SetBalance = 73;
// Commands from this number up are rejected by psmEffectParamBytes (it returns -1), which is why
// the parameter table has exactly 81 entries.
inline constexpr uint8_t FirstRejected = 81;
}  // namespace psmfx

// Parameter bytes per command below 81: 0 for commands outside the table.
inline constexpr std::array<uint8_t, 81> kPsmEffectParamBytes = [] {
    // The table is zero-initialised, so unlisted commands take no parameter bytes. These include
    // 0, VolumeSlideUpAlt (5), SampleOffsetRepeat (45) and the gaps between groups.
    std::array<uint8_t, 81> t{};
    for (int c : {1,  2,  3,  4,  11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24,
                  31, 32, 42, 43, 44, 51, 52, 53, 54, 61, 62, 71, 72, 73})
        t[c] = 1;
    // SampleOffset is the only command with three parameter bytes, which the parser joins
    // little-endian into one 24-bit parameter.
    t[41] = 3;
    return t;
}();

inline constexpr std::array<int, 12> kPsmSemitonePeriods = {1712, 1616, 1524, 1440, 1356, 1280,
                                                            1208, 1140, 1076, 1016, 960,  906};

// Entry 0 equals the default c5Speed of PsmSample.
inline constexpr std::array<int, 16> kPsmFinetuneC5 = {8448, 8509, 8571, 8633, 8696, 8759, 8822, 8886,
                                                       7974, 8032, 8090, 8148, 8208, 8267, 8327, 8387};

inline constexpr std::array<int, 32> kPsmSine = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                                 224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                                 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

}  // namespace kst
