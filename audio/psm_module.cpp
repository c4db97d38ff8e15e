/*
 * Converts notes between the file's packed octave/semitone byte and the module's note numbers. It
 * also answers size questions for effect commands and playlist opcodes.
 */
#include "audio/psm_module.h"

#include "audio/psm_effects.h"

namespace kst {

uint8_t psmNoteFromByte(uint8_t b) {
    if (b == 0 || b == kPsmNoteOff) return b;
    int octave = b >> 4;
    int semitone = b & 15;
    // For example, byte 0x3C gives semitone 12, so octave 4, semitone 0, and note 49. Writing 49
    // back gives 0x40.
    if (semitone >= 12) {
        semitone -= 12;
        ++octave;
    }
    return static_cast<uint8_t>(1 + 12 * octave + semitone);
}

uint8_t psmNoteToByte(uint8_t note) {
    if (note == 0 || note == kPsmNoteOff) return note;
    int octave = (note - 1) / 12;
    int semitone = (note - 1) % 12;
    // Octave 16 exists only as octave 15 with a semitone of 12 or more.
    if (octave > 15) return static_cast<uint8_t>(0xF0 | (semitone + 12));
    return static_cast<uint8_t>((octave << 4) | semitone);
}

int psmEffectParamBytes(uint8_t command) {
    if (command >= psmfx::FirstRejected) return -1;
    return kPsmEffectParamBytes[command];
}

int psmOpcodeSize(uint8_t code) {
    static constexpr int kSizes[15] = {1, 5, 7, 4, 3, 3, 2, 2, 2, 2, 0, 4, 7, 4, 3};
    // Code 10 and every code from 15 up give 0, which the playlist parser rejects.
    return code < 15 ? kSizes[code] : 0;
}

}  // namespace kst
