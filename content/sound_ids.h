#pragma once
// Sound ids of the kit's sound bank. The fight, the menus and the robots'
// sound tables name sounds by these numbers; the kit's scenes and effect
// moves use the same ones.
namespace kst::kit::sound {

// Fighters: the robot generator's default table (slots 1-6 and 9).
inline constexpr int HIT_HIGH = 0;  // a punch landing on the head
inline constexpr int HIT_MID = 1;   // a blow to the body
inline constexpr int HIT_LOW = 2;   // a low kick or sweep
inline constexpr int BLOCK = 3;     // a blocked blow; the fight plays it for every block
inline constexpr int SWING = 4;     // an attack cutting the air
inline constexpr int CRASH = 5;     // a robot slamming the floor; finisher blows
inline constexpr int SERVO = 18;    // joint servos whirring
// Fight flow and announcements (the fight writes 10, 16 and 23 + round into the
// scene's table; the options play 10 as a sample of the classic voice).
inline constexpr int READY = 9;
inline constexpr int ANNOUNCER = 10;
inline constexpr int FIGHT = 15;
inline constexpr int ROUND_FIRST = 22;  // round 1; rounds 2-7 follow
inline constexpr int ROUND_LAST = 28;
// Menus.
inline constexpr int MENU_MOVE = 19;
inline constexpr int MENU_SELECT = 20;
// Arenas.
inline constexpr int ARENA_ZAP = 30;      // live cables
inline constexpr int STEAM = 31;          // a steam or sand blast
inline constexpr int RUMBLE = 32;         // machinery rumbling
inline constexpr int WALL_ZAP = 33;       // the electrified wall flashing
inline constexpr int CROWD = 34;          // the stands cheering
inline constexpr int FOUNDRY_CLANG = 35;  // a ladle clanging on its rail
inline constexpr int WALL_SLAM = 36;      // a robot thrown into the wall (the fight plays it)
inline constexpr int LANDING = 55;        // feet hitting the floor (the fight plays it)
// Robot special moves (the built-in robots' table slots 20-22).
inline constexpr int ENERGY_BOLT = 39;
inline constexpr int PLASMA = 41;
inline constexpr int ROCKET = 42;
inline constexpr int WHIR = 45;
inline constexpr int LASER = 46;
inline constexpr int CHARGE = 48;
inline constexpr int CRACKLE = 52;
inline constexpr int DRILL = 54;
inline constexpr int SHOCKWAVE = 57;
inline constexpr int BLASTER = 61;
// Finishers: table slots 29 and 28.
inline constexpr int DESTRUCTION_BLAST = 67;
inline constexpr int SCRAP_CRUNCH = 68;

}  // namespace kst::kit::sound
