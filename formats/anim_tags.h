/*
 * Defines the tag vocabulary in three aligned parts: an enum whose ids are rows of kAnimTags, the
 * table of per-tag facts, and a sorted index of packed names that findAnimTag binary-searches at
 * compile time or run time. The parser looks names up through findAnimTag and reads hasParam from
 * animTagInfo; frames store tag ids as bits, so every id must stay below 256. Adding a tag takes a
 * new id equal to its row, a row at that position and a raised kAnimTagCount, which the build-time
 * checks in the source file enforce.
 */
#pragma once
// The vocabulary of animation strings: every tag a frame may carry, with its id,
// whether a number follows it, what it is for and which objects it acts on.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kst {

// Each id equals its row in kAnimTags and is the bit position in AnimationFrame's presence set of
// four 64-bit words, so ids must lie in 0..255.
enum class AnimTag : uint8_t {
    AA = 0,
    AB = 1,
    AC = 2,
    AD = 3,
    AE = 4,
    AF = 5,
    AG = 6,
    AI = 7,
    AM = 8,
    AO = 9,
    AS = 10,
    AT = 11,
    AW = 12,
    AX = 13,
    AR = 14,
    AL = 15,
    // b takes no number, so b5 is refused rather than read as B with 5; b1 and b2 are distinct
    // tags whose digit is part of the name.
    B = 16,
    B1 = 17,
    B2 = 18,
    BB = 19,
    BE = 20,
    BF = 21,
    BH = 22,
    BL = 23,
    BM = 24,
    BJ = 25,
    BS = 26,
    BU = 27,
    BW = 28,
    BX = 29,
    // bp alone is no tag, so bpx fails at lengths 3 and 2 and falls back to b, which is read
    // because the following p is neither a digit nor a sign.
    BPD = 30,
    BPS = 31,
    BPN = 32,
    BPF = 33,
    // Widening example for bpp and bpb: n = 63 gives 252 OR 3 = 255; n = 32 gives 128 OR 2 = 130;
    // n = 16 gives 64 OR 1 = 65.
    BPP = 34,
    BPB = 35,
    BPO = 36,
    BZ = 37,
    BA = 38,
    BC = 39,
    BD = 40,
    BG = 41,
    BI = 42,
    BK = 43,
    BN = 44,
    BO = 45,
    BR = 46,
    BT = 47,
    BY = 48,
    // No tag is named c, o, p or z alone, so one of those letters that starts no longer name is
    // kept by the parser as an INVALID entry holding the letter's character code.
    CF = 49,
    CG = 50,
    CL = 51,
    CP = 52,
    CW = 53,
    CX = 54,
    CY = 55,
    // Worked loop: with totalTicks 20, d5 sends the next step to tick 6 and d-4 to tick 16.
    D = 56,
    E = 57,
    F = 58,
    G = 59,
    H = 60,
    I = 61,
    // At length 3 jf2 is found before jf could match. jf3 is neither jf2 nor jf, because jf takes
    // no number, and there is no j tag, so it is garbage.
    JF2 = 62,
    JF = 63,
    JG = 64,
    JH = 65,
    JJ = 66,
    JL = 67,
    JM = 68,
    JP = 69,
    JZ = 70,
    // Unlike the jX category tags, jn carries a number, the move id it allows.
    JN = 71,
    // Worked scaling: k20 gives 30 percent of the damage, k0 gives 10 percent, and k-10 gives
    // none.
    K = 72,
    // Worked volume: l40 gives 80; l70 gives 140, which is clamped to 127.
    L = 73,
    MA = 74,
    MC = 75,
    MD = 76,
    MG = 77,
    // Read through spawnCount, which maps 0 to 1 and bounds the rest to 0..kMaxSpawnsPerEntry.
    MI = 78,
    // Also the first margin spawnRandomSpan consults; only when it is absent or 0 does the axis
    // tag's own value serve.
    MM = 79,
    MN = 80,
    MO = 81,
    MP = 82,
    // Example: mrx40 with no mm draws 0..239 and adds 40, so spawns land at x 40..279.
    MRX = 83,
    MRY = 84,
    MS = 85,
    MU = 86,
    MX = 87,
    MY = 88,
    // As a one-letter name m is tried last: mrx5 reads as MRX with 5, while m5 matches only m and
    // reads 5.
    M = 89,
    N = 90,
    OX = 91,
    OY = 92,
    PA = 93,
    PB = 94,
    PC = 95,
    PD = 96,
    PE = 97,
    PH = 98,
    PP = 99,
    PS = 100,
    // ptd, ptp and ptr all take a number; pt followed by another letter is no tag, and since p
    // alone is none either, the parser keeps that p as INVALID and resumes at the t.
    PTD = 101,
    PTP = 102,
    PTR = 103,
    Q = 104,
    R = 105,
    // Resolved through soundIdForEntry, so an entry of 0 or one outside the object's table plays
    // nothing.
    S = 106,
    SA = 107,
    SB = 108,
    SC = 109,
    SD = 110,
    SE = 111,
    SF = 112,
    SL = 113,
    SMF = 114,
    SMO = 115,
    // smo0 differs from smf: besides stopping the music it skips the rest of the frame's entry
    // work.
    SP = 116,
    SW = 117,
    T = 118,
    U = 119,
    UA = 120,
    UB = 121,
    UC = 122,
    UD = 123,
    UE = 124,
    UF = 125,
    UG = 126,
    UH = 127,
    UJ = 128,
    UL = 129,
    UN = 130,
    UR = 131,
    US = 132,
    UZ = 133,
    V = 134,
    VSX = 135,
    VSY = 136,
    W = 137,
    // x-5 reads as x- with 5, not x with -5, because two-character names are tried first; x+5 and
    // x=5 likewise. Only a plain x followed by a digit, as in x50, reaches X.
    X_MINUS = 138,
    X_PLUS = 139,
    X_EQ = 140,
    X = 141,
    Y_MINUS = 142,
    Y_PLUS = 143,
    Y_EQ = 144,
    // y is a drawing tag while y-, y+ and y= move; y50 reaches Y because no longer name starts
    // with y5.
    Y = 145,
    ZG = 146,
    ZH = 147,
    ZJ = 148,
    ZL = 149,
    ZM = 150,
    ZP = 151,
    // The last id; kAnimTagCount is one above it, and INVALID sits far above so it never indexes
    // the table.
    ZZ = 152,
    // A stray c, o, p or z that matched no tag; kept on its frame, acts on nothing.
    INVALID = 255,
};

// Must equal ZZ + 1 and the row count. A brace list with too few rows leaves value-initialized
// rows with an empty name and tag AA at a non-zero position, which the build-time checks reject.
inline constexpr int kAnimTagCount = 153;

// The family a tag belongs to; INERT tags are read and kept but act on nothing.
enum class AnimTagGroup : uint8_t { MOVEMENT, CONTROL, SOUND, DRAWING, COMBAT, INERT };

// Which objects a tag acts on; most act on any object that plays the string.
enum class AnimTagScope : uint8_t { ANY, FIGHTERS, PROJECTILES };

// The string_view fields let the whole table be constexpr, which the build-time checks and the
// sorted index need. Of these fields the parser reads only hasParam; group and scope play no part
// in parsing.
struct AnimTagInfo {
    std::string_view name;      // as written in a string: "x+"
    std::string_view enumName;  // the AnimTag member: "X_PLUS"
    AnimTag tag;
    bool hasParam;  // a number always follows (0 when no digits do)
    AnimTagGroup group;
    AnimTagScope scope;
    std::string_view meaning;  // one-line help for content tools
};

// Indexed by tag id.
inline constexpr std::array<AnimTagInfo, kAnimTagCount> kAnimTags{{
    {"aa", "AA", AnimTag::AA, false, AnimTagGroup::COMBAT, AnimTagScope::FIGHTERS,
     "Each fighter tick: the fighter may make another jumping attack."},
    {"ab", "AB", AnimTag::AB, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Pass through walls: no clamping to the arena's walls (x 20 and 300) for this frame."},
    {"ac", "AC", AnimTag::AC, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "On entry, face the arena's middle (x 160)."},
    {"ad", "AD", AnimTag::AD, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, turn toward the held direction (held left, up-left or down-left faces left; the right-hand "
     "three face right), reversing the horizontal velocity when the facing changes."},
    {"ae", "AE", AnimTag::AE, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"af", "AF", AnimTag::AF, false, AnimTagGroup::COMBAT, AnimTagScope::PROJECTILES,
     "Projectiles: a hit freezes the victim in stasis for as many ticks as the move's damage, with no "
     "damage."},
    {"ag", "AG", AnimTag::AG, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, turns the enemy's cross-up protection on while present and off otherwise."},
    {"ai", "AI", AnimTag::AI, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "A hit launches the victim (except by projectiles) and the victim counts as airborne for the re-hit "
     "rules."},
    {"am", "AM", AnimTag::AM, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Modifies e (the object is not snapped) and bm (walk target relative to the enemy)."},
    {"ao", "AO", AnimTag::AO, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"as", "AS", AnimTag::AS, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, wander about on a fixed pattern of sines and cosines of the game tick, velocity zero."},
    {"at", "AT", AnimTag::AT, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, teleport: holding right (screen direction) puts x at 300 minus a random 0..29; holding left "
     "at 20 plus a random 0..29; otherwise 40 pixels beyond the enemy on the far side."},
    {"aw", "AW", AnimTag::AW, false, AnimTagGroup::MOVEMENT, AnimTagScope::FIGHTERS,
     "Fighters: when this frame pushes the fighter into a wall, start the move's follow-up move instead of "
     "reporting a wall hit."},
    {"ax", "AX", AnimTag::AX, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ar", "AR", AnimTag::AR, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY, "Each tick, turn around."},
    {"al", "AL", AnimTag::AL, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"b", "B", AnimTag::B, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"b1", "B1", AnimTag::B1, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Reported to the arena's fire-and-ice hook as the first flag."},
    {"b2", "B2", AnimTag::B2, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Reported to the arena's fire-and-ice hook as the second flag."},
    {"bb", "BB", AnimTag::BB, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "On entry, shake the screen up and down for 4n ticks."},
    {"be", "BE", AnimTag::BE, false, AnimTagGroup::COMBAT, AnimTagScope::FIGHTERS,
     "While a fighter shows such a frame, the end of the round waits (finishers)."},
    {"bf", "BF", AnimTag::BF, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Opacity at the end of the frame (default 255); the opacity moves linearly from the bs value to the bf "
     "value over the frame's ticks."},
    {"bh", "BH", AnimTag::BH, false, AnimTagGroup::MOVEMENT, AnimTagScope::PROJECTILES,
     "Projectiles: reaching a wall does not end the projectile."},
    {"bl", "BL", AnimTag::BL, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "On entry, shake the screen sideways for 4n ticks."},
    {"bm", "BM", AnimTag::BM, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "On entry, compute a walk target (with am and e: the enemy's x minus the frame's x offset, clamped to "
     "20..300; with cf: the corner behind the enemy); with n = 10 and a target more than 5 pixels away, walk "
     "there first. Suppresses this tick's x+/x- movement."},
    {"bj", "BJ", AnimTag::BJ, true, AnimTagGroup::CONTROL, AnimTagScope::FIGHTERS,
     "Fighters, on entry: switch to the fighter's animation n at once (n = 2 also turns to face the enemy); "
     "nothing else of the frame is applied."},
    {"bs", "BS", AnimTag::BS, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Opacity at the start of the frame (0..255; default 255)."},
    {"bu", "BU", AnimTag::BU, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, rising: horizontal velocity aims at the arena's middle ((160 - x) / (-2 * vertical "
     "velocity)); otherwise x becomes 160."},
    {"bw", "BW", AnimTag::BW, false, AnimTagGroup::DRAWING, AnimTagScope::ANY, "Cast a shadow."},
    {"bx", "BX", AnimTag::BX, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"bpd", "BPD", AnimTag::BPD, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: the reference entry whose colour the range moves toward."},
    {"bps", "BPS", AnimTag::BPS, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: first entry of the range."},
    {"bpn", "BPN", AnimTag::BPN, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: number of entries in the range (the effect runs only when this is above 0)."},
    {"bpf", "BPF", AnimTag::BPF, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect range = the fighter's own colours: entries 1..47 for the object that is player 0's "
     "fighter (the first player), else entries 48..95."},
    {"bpp", "BPP", AnimTag::BPP, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: start and end level both n (n is a 6-bit level widened to 8 bits as (n << 2 OR (n AND "
     "48) >> 4) AND 255)."},
    {"bpb", "BPB", AnimTag::BPB, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: start level n (6-bit, widened the same way; applied after bpp)."},
    {"bpo", "BPO", AnimTag::BPO, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: copy mode (ba, bi, bc, bd) instead of the range effect."},
    {"bz", "BZ", AnimTag::BZ, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Palette effect: tint (weighted by each entry's brightness) instead of blend."},
    {"ba", "BA", AnimTag::BA, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Copy mode: number of copies (at most 3 are made)."},
    {"bc", "BC", AnimTag::BC, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Copy mode: number of source entries."},
    {"bd", "BD", AnimTag::BD, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Copy mode: the copies move toward the grey ramp (80, 164, 255) instead of black."},
    {"bg", "BG", AnimTag::BG, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Draw additively (effect bit 128)."},
    {"bi", "BI", AnimTag::BI, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Copy mode: first source entry."},
    {"bk", "BK", AnimTag::BK, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"bn", "BN", AnimTag::BN, false, AnimTagGroup::COMBAT, AnimTagScope::ANY, "The hit cannot be blocked."},
    {"bo", "BO", AnimTag::BO, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Shadow offset n pixels; 0 also stops the shadow."},
    {"br", "BR", AnimTag::BR, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Draw with the glow effect (effect bit 32)."},
    {"bt", "BT", AnimTag::BT, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Draw with the dark-tint effect (effect bit 2)."},
    {"by", "BY", AnimTag::BY, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Stop casting a shadow (stays off until turned on again)."},
    {"cf", "CF", AnimTag::CF, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Modifies bm: target the wall behind the enemy."},
    {"cg", "CG", AnimTag::CG, false, AnimTagGroup::MOVEMENT, AnimTagScope::FIGHTERS,
     "Fighters: landing is handled by the animation: while in the air the d loop stays active, and on "
     "reaching the floor the fighter stands (y 190, vertical velocity 0, state STANDING)."},
    {"cl", "CL", AnimTag::CL, false, AnimTagGroup::MOVEMENT, AnimTagScope::FIGHTERS,
     "Fighters: on touching the floor, stop and start the move's follow-up move (nextMove)."},
    {"cp", "CP", AnimTag::CP, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "On entry, if this object's hit has just landed, start the game's hit pause."},
    {"cw", "CW", AnimTag::CW, false, AnimTagGroup::MOVEMENT, AnimTagScope::FIGHTERS,
     "Fighters: at a wall the d loop is ended; enables wall-slam follow-ups and forces wall slams."},
    {"cx", "CX", AnimTag::CX, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, the held direction accelerates the object horizontally by n/10 (diagonals 0.7 of it); "
     "without cx the controllable velocity is zeroed."},
    {"cy", "CY", AnimTag::CY, true, AnimTagGroup::MOVEMENT, AnimTagScope::PROJECTILES,
     "Projectiles: with cx, the held direction also accelerates vertically by n/10."},
    {"d", "D", AnimTag::D, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Loop: instead of advancing, the next step goes to tick n + 1 (n >= 0) or to totalTicks + n (n < 0). "
     "Ignored while the object's rewind is disabled."},
    {"e", "E", AnimTag::E, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, stop and put the object on the enemy's position, facing opposite to the enemy (not when am "
     "is present too)."},
    {"f", "F", AnimTag::F, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Mirror the sprite top to bottom."},
    {"g", "G", AnimTag::G, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, zero the vertical velocity and put the object on the floor (y 190)."},
    {"h", "H", AnimTag::H, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, zero the velocity and the controllable velocity."},
    {"i", "I", AnimTag::I, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "When the hit is blocked, the attacker goes on with the move's follow-up move."},
    {"jf2", "JF2", AnimTag::JF2, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "The destruction finisher (category 13) may start."},
    {"jf", "JF", AnimTag::JF, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "The scrap finisher (category 12) may start."},
    {"jg", "JG", AnimTag::JG, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Throws (category 2) may start."},
    {"jh", "JH", AnimTag::JH, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "High attacks (category 6) may start."},
    {"jj", "JJ", AnimTag::JJ, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Jumping attacks (category 7) may start."},
    {"jl", "JL", AnimTag::JL, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Low attacks (category 4) may start from this frame."},
    {"jm", "JM", AnimTag::JM, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Middle attacks (category 5) may start."},
    {"jp", "JP", AnimTag::JP, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"jz", "JZ", AnimTag::JZ, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Jumping attacks (category 7) may start."},
    {"jn", "JN", AnimTag::JN, true, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Move n may start from this frame, whatever its category."},
    {"k", "K", AnimTag::K, true, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "On the attacker's frame: damage scaled to (n + 10) percent. On the first frame of a victim's reaction "
     "string: the victim is knocked up and back."},
    {"l", "L", AnimTag::L, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "Volume: 2n, clamped to 0..127 (default 127)."},
    {"ma", "MA", AnimTag::MA, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Spawns by fighters and projectiles: the spawned object's initial velocity is (cos n, sin n), n taken "
     "as an angle in radians and the results rounded to single precision."},
    {"mc", "MC", AnimTag::MC, false, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, set object flag 4 (together with flag 1: when the projectile's owner is hit, the projectile "
     "takes the gravity of the fighter that hit its owner)."},
    {"md", "MD", AnimTag::MD, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, remove animation n: a fighter ends its own projectiles that play its move n; a scene object "
     "removes the first object playing scene animation n."},
    {"mg", "MG", AnimTag::MG, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "The spawned projectile's gravity is n/100."},
    {"mi", "MI", AnimTag::MI, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Number of objects to spawn (default 1); each gets its own random position."},
    {"mm", "MM", AnimTag::MM, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Margin for mrx/mry; also names the animation that a following mu disables."},
    {"mn", "MN", AnimTag::MN, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"mo", "MO", AnimTag::MO, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"mp", "MP", AnimTag::MP, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Flags (low 8 bits). Bit 32 reverses the horizontal sense of x+/x- on this frame."},
    {"mrx", "MRX", AnimTag::MRX, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Random spawn x: n plus a random 0..(320 - 2m - 1), m being the mm value or else n."},
    {"mry", "MRY", AnimTag::MRY, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Random spawn y, the same rule with 320."},
    {"ms", "MS", AnimTag::MS, false, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Passed to the spawner; no effect."},
    {"mu", "MU", AnimTag::MU, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, for each mu after an mm: make the animation named by that mm unavailable for n ticks (to the "
     "enemy when the object is playing the hit reaction, animation 9; else to the object's own fighter)."},
    {"mx", "MX", AnimTag::MX, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Spawn x: the spawner's start x plus n times its facing."},
    {"my", "MY", AnimTag::MY, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "Spawn y: the spawner's start y plus n."},
    {"m", "M", AnimTag::M, true, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, spawn animation n (a move of the fighter for fighters and projectiles; a scene animation for "
     "scene objects)."},
    {"n", "N", AnimTag::N, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "On entry, the frame has no hit pixels: it neither hits nor is tested."},
    {"ox", "OX", AnimTag::OX, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Shift the sprite n pixels horizontally (0 when absent)."},
    {"oy", "OY", AnimTag::OY, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Shift the sprite n pixels vertically (0 when absent)."},
    {"pa", "PA", AnimTag::PA, false, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters: the fade tints instead of blending."},
    {"pb", "PB", AnimTag::PB, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"pc", "PC", AnimTag::PC, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"pd", "PD", AnimTag::PD, true, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters: the reference entry of that fade."},
    {"pe", "PE", AnimTag::PE, false, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters: the fade works on the other player's colour range."},
    {"ph", "PH", AnimTag::PH, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"pp", "PP", AnimTag::PP, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ps", "PS", AnimTag::PS, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ptd", "PTD", AnimTag::PTD, true, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters: (re)arm a fade-in of n ticks."},
    {"ptp", "PTP", AnimTag::PTP, true, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters: (re)arm a hold at full strength of n ticks."},
    {"ptr", "PTR", AnimTag::PTR, true, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Fighters, each tick: (re)arm a palette fade-out of n ticks on the fighter's colours."},
    {"q", "Q", AnimTag::Q, true, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "On entry: when n is greater than the value the object had when its last hit landed, the move may hit "
     "again (multi-hit moves)."},
    {"r", "R", AnimTag::R, false, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Mirror the sprite left to right (also mirrors its hit points)."},
    {"s", "S", AnimTag::S, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "On entry, play entry n of the object's sound translation table (the table holds sound id + 1; 0 means "
     "none). Sounds 0..9 always follow the object's position."},
    {"sa", "SA", AnimTag::SA, false, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "The sound's pan follows the object while it plays."},
    {"sb", "SB", AnimTag::SB, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "Pan, clamped to -100..100; default: the object's x mapped from 0..320 to -100..100."},
    {"sc", "SC", AnimTag::SC, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "0: when the same sound is already playing, restart it on that channel instead of taking another; 1..3: "
     "play on channel n - 1 (clamped to 0..2)."},
    {"sd", "SD", AnimTag::SD, false, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "Do not start the sound when it is already playing."},
    {"se", "SE", AnimTag::SE, true, AnimTagGroup::SOUND, AnimTagScope::ANY, "Pan sweep to n, as sl."},
    {"sf", "SF", AnimTag::SF, true, AnimTagGroup::SOUND, AnimTagScope::ANY, "Pitch n."},
    {"sl", "SL", AnimTag::SL, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "Pan sweep: the pan moves linearly to n (clamped to -100..100) over the sound's length. Takes "
     "precedence over se."},
    {"smf", "SMF", AnimTag::SMF, false, AnimTagGroup::SOUND, AnimTagScope::ANY, "On entry, stop the music."},
    {"smo", "SMO", AnimTag::SMO, true, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "On entry, play music n: 1 to 7 pick, in this order, END.PSM, MENU.PSM, ARENA0.PSM, ARENA1.PSM, "
     "ARENA2.PSM, ARENA3.PSM, ARENA4.PSM (out of range: END.PSM); 0 stops the music and skips the rest of "
     "the frame's entry work."},
    {"sp", "SP", AnimTag::SP, true, AnimTagGroup::SOUND, AnimTagScope::ANY, "Priority n (default 10)."},
    {"sw", "SW", AnimTag::SW, true, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"t", "T", AnimTag::T, false, AnimTagGroup::SOUND, AnimTagScope::ANY,
     "Play this frame's sound only while the enemy is in its hit reaction or a block (animations 9, 5, 6), "
     "while the game is in hit pause, or (for objects that are not fighters) while the enemy fighter is "
     "frozen in stasis."},
    {"u", "U", AnimTag::U, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ua", "UA", AnimTag::UA, false, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, the enemy plays this move's reaction string in step with this animation (throws): it "
     "switches to its hit reaction, state RECOIL, and its cursor is set to this object's tick."},
    {"ub", "UB", AnimTag::UB, false, AnimTagGroup::DRAWING, AnimTagScope::FIGHTERS,
     "Leave a motion trail (effect bit 64; fighters)."},
    {"uc", "UC", AnimTag::UC, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ud", "UD", AnimTag::UD, false, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, set object flag 1 (the projectile reacts when its owner is hit)."},
    {"ue", "UE", AnimTag::UE, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "The hit lands on a victim on the ground without a pixel test."},
    {"uf", "UF", AnimTag::UF, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"ug", "UG", AnimTag::UG, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "The object counts as airborne whatever its height."},
    {"uh", "UH", AnimTag::UH, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "On the victim's frame: the victim can be hit whatever its state, re-hit count or invulnerability."},
    {"uj", "UJ", AnimTag::UJ, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "The computer opponent may answer this frame by jumping."},
    {"ul", "UL", AnimTag::UL, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"un", "UN", AnimTag::UN, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "No corner push from this hit."},
    {"ur", "UR", AnimTag::UR, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "While the move cannot hit again, a victim shown blocking keeps a block stun of the move's blockStun."},
    {"us", "US", AnimTag::US, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"uz", "UZ", AnimTag::UZ, false, AnimTagGroup::CONTROL, AnimTagScope::ANY,
     "On entry, set object flag 2 (the projectile reacts when its owner's enemy is hit; when it ends it "
     "stops the enemy's d loop)."},
    {"v", "V", AnimTag::V, false, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "x+, x-, y+, y- on this frame set velocity (times the object's horizontal velocity modifier, for both "
     "axes) instead of moving."},
    {"vsx", "VSX", AnimTag::VSX, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"vsy", "VSY", AnimTag::VSY, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"w", "W", AnimTag::W, false, AnimTagGroup::INERT, AnimTagScope::ANY, "Read and kept; no effect."},
    {"x-", "X_MINUS", AnimTag::X_MINUS, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, move n pixels backward (times the facing direction). With v, set the velocity instead."},
    {"x+", "X_PLUS", AnimTag::X_PLUS, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, move n pixels forward (times the facing direction). With v, set the horizontal velocity "
     "instead."},
    {"x=", "X_EQ", AnimTag::X_EQ, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "On entry, stop, and place the object at its start x plus n times the facing direction; then glide "
     "linearly to the next frame that carries x=, arriving when that frame begins."},
    {"x", "X", AnimTag::X, true, AnimTagGroup::INERT, AnimTagScope::ANY,
     "Width scale: read and kept; objects draw at their full width."},
    {"y-", "Y_MINUS", AnimTag::Y_MINUS, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, move n pixels up. With v, set the velocity instead."},
    {"y+", "Y_PLUS", AnimTag::Y_PLUS, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "Each tick, move n pixels down. With v, set the vertical velocity instead."},
    {"y=", "Y_EQ", AnimTag::Y_EQ, true, AnimTagGroup::MOVEMENT, AnimTagScope::ANY,
     "On entry, stop, and place the object at its start y plus n; glide to the next y= frame likewise."},
    {"y", "Y", AnimTag::Y, true, AnimTagGroup::DRAWING, AnimTagScope::ANY,
     "Draw at n percent of the sprite's height (kept for the following frames)."},
    {"zg", "ZG", AnimTag::ZG, false, AnimTagGroup::COMBAT, AnimTagScope::ANY, "Cannot be thrown."},
    {"zh", "ZH", AnimTag::ZH, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to high attacks (category 6)."},
    {"zj", "ZJ", AnimTag::ZJ, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to jumping attacks (category 7)."},
    {"zl", "ZL", AnimTag::ZL, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to low attacks (category 4)."},
    {"zm", "ZM", AnimTag::ZM, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to middle attacks (category 5)."},
    {"zp", "ZP", AnimTag::ZP, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to projectiles (category 8)."},
    {"zz", "ZZ", AnimTag::ZZ, false, AnimTagGroup::COMBAT, AnimTagScope::ANY,
     "Invulnerable to every attack."},
}};

// The tag's entry, or nullptr for INVALID and ids outside the table.
constexpr const AnimTagInfo* animTagInfo(AnimTag tag) {
    // INVALID is 255, beyond the 153 rows, so it gets nullptr. A tag returned by findAnimTag
    // always has a row, which is why the parser dereferences the result unchecked.
    auto id = static_cast<size_t>(tag);
    return id < kAnimTags.size() ? &kAnimTags[id] : nullptr;
}

namespace detail {

// Names are at most three bytes; the length goes in the top byte so that a name
// and a longer candidate that starts with it (or holds a zero byte) never collide.
constexpr uint32_t animTagKey(std::string_view name) {
    // Worked key: "x" gives 0x01000078 and "x+" gives 0x02002B78. The first character fills the
    // lowest byte, and the length byte keeps the two apart.
    uint32_t key = static_cast<uint32_t>(name.size()) << 24;
    for (size_t i = 0; i < name.size(); ++i)
        key |= static_cast<uint32_t>(static_cast<uint8_t>(name[i])) << (8 * i);
    return key;
}

// Pairs a packed name with its tag so that a search hit maps straight back to the enum.
struct AnimTagKey {
    uint32_t key;
    AnimTag tag;
};

constexpr std::array<AnimTagKey, kAnimTagCount> makeAnimTagIndex() {
    // Zero-filled first because constexpr evaluation needs every element initialized before the
    // loop overwrites it.
    std::array<AnimTagKey, kAnimTagCount> index{};
    for (size_t i = 0; i < kAnimTags.size(); ++i)
        index[i] = {animTagKey(kAnimTags[i].name), kAnimTags[i].tag};
    // Sorting by key gives lower_bound its required order. Equal keys could only come from a
    // duplicated name, and then only the first of them would ever be found.
    std::sort(index.begin(), index.end(),
              [](const AnimTagKey& a, const AnimTagKey& b) { return a.key < b.key; });
    return index;
}

// Built once during compilation, so a lookup only searches and never builds.
inline constexpr std::array<AnimTagKey, kAnimTagCount> kAnimTagIndex = makeAnimTagIndex();

}  // namespace detail

// The tag written as `name`, or nullopt when no tag is written so.
constexpr std::optional<AnimTag> findAnimTag(std::string_view name) {
    // The length check must come first: the key holds only three name bytes, and a fourth, as in
    // bpdx, would shift into bits 24..31 and mix with the length.
    if (name.empty() || name.size() > 3) return std::nullopt;
    uint32_t key = detail::animTagKey(name);
    const auto& index = detail::kAnimTagIndex;
    // A binary search over 153 keys, about eight comparisons; readTag may ask up to three times
    // per position, once for each candidate length.
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const detail::AnimTagKey& e, uint32_t k) { return e.key < k; });
    // lower_bound lands on the next greater key when the name is absent, as for "a", so the key
    // itself must match too.
    if (it == index.end() || it->key != key) return std::nullopt;
    return it->tag;
}

}  // namespace kst
