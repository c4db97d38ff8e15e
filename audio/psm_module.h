#pragma once
// The in-memory form of a "new PSM" module: what the parser produces, the
// player plays and the writer stores. Patterns are flattened into parallel
// arrays per event so playback never decodes anything.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kst {

struct PsmSample {
    uint8_t flags = 0;  // bit 7: the sample loops
    std::string fileName;
    std::string id;
    std::string name;
    uint16_t number = 0;
    uint32_t length = 0;
    uint32_t loopStart = 0;  // normalised: 0 and 0 without a loop
    uint32_t loopEnd = 0;
    bool loops = false;
    uint8_t flags2 = 0;
    uint8_t finetune = 0;
    uint8_t defaultVolume = 0;
    uint32_t c5Speed = 8448;
    std::vector<int8_t> data;  // decoded PCM, `length` samples

    bool operator==(const PsmSample&) const = default;
};

// Event mask bits (the high four bits of an event's flags byte).
inline constexpr uint8_t kPsmHasNote = 0x80;
inline constexpr uint8_t kPsmHasInstrument = 0x40;
inline constexpr uint8_t kPsmHasVolume = 0x20;
inline constexpr uint8_t kPsmHasEffect = 0x10;

inline constexpr uint8_t kPsmNoteOff = 255;

struct PsmPattern {
    std::string id;  // the four characters as stored ("P0  ")
    int rows = 0;
    std::vector<uint8_t> channel;
    std::vector<uint8_t> mask;
    std::vector<uint8_t> note;  // 0 none, 255 off, else 1 + 12 * octave + semitone
    std::vector<uint8_t> instrument;
    std::vector<uint8_t> volume;
    std::vector<uint8_t> effect;
    std::vector<int32_t> param;      // -1 without an effect or for a command without parameter bytes
    std::vector<uint32_t> rowStart;  // rows + 1 entries

    size_t eventCount() const { return channel.size(); }
    bool operator==(const PsmPattern&) const = default;
};

enum class PsmOp : uint8_t {
    END,
    PLAY,
    JUMP_LOOP,
    JUMP,
    CHANNEL_FLIP,
    NOP,
    SPEED,
    TEMPO,
    SAMPLE_MAP,
    PAN,
    CHANNEL_VOLUME,
};

// One playlist line. `code` is the opcode byte as stored (several codes share
// an operation); only the fields of the line's operation are meaningful.
struct PsmLine {
    PsmOp op = PsmOp::END;
    uint8_t code = 0;
    std::string patternId;  // PLAY
    int pattern = 0;        // PLAY: index into the module's patterns (0 when no pattern carries the id)
    int startRow = 0;       // PLAY
    int endRow = 256;       // PLAY
    int target = 0;         // JUMP, JUMP_LOOP
    int count = 0;          // JUMP_LOOP
    int channel = 0;        // CHANNEL_FLIP, PAN, CHANNEL_VOLUME
    int value = 0;          // CHANNEL_FLIP value, SPEED, TEMPO, PAN (signed), CHANNEL_VOLUME
    int type = 0;           // PAN
    int first = 0, last = 0, start = 0, step = 0;  // SAMPLE_MAP

    bool operator==(const PsmLine&) const = default;
};

struct PsmSong {
    std::string name;
    int channels = 1;
    std::string date;
    std::vector<PsmLine> playlist;
    std::vector<int> patterns;  // patterns played before the first end or jump

    bool operator==(const PsmSong&) const = default;
};

struct PsmModule {
    std::string format = "psm";
    std::string title;
    int channels = 0;
    std::vector<PsmSample> samples;  // by sample number
    std::vector<PsmPattern> patterns;
    std::vector<PsmSong> songs;

    bool operator==(const PsmModule&) const = default;
};

// Note conversion between the file's octave/semitone byte and the module's note number.
uint8_t psmNoteFromByte(uint8_t b);
uint8_t psmNoteToByte(uint8_t note);

// Parameter bytes that follow an effect command (0, 1 or 3); -1 for a rejected command.
int psmEffectParamBytes(uint8_t command);

// Opcode sizes, opcode byte included; 0 for an invalid opcode.
int psmOpcodeSize(uint8_t code);

}  // namespace kst
