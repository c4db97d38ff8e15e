#include "content/strings_kit.h"

#include <array>
#include <string>

#include "text/classic_strings.h"

namespace kst::kit {

namespace {

struct Text {
    int index;
    std::string_view description;
    std::string_view text;
};

constexpr std::array<std::string_view, 15> kRobotNames{
    "ANVIL", "BRACKET", "COGWELL", "DYNAMO",  "EMBER",  "FLINT", "GANTRY", "HARROW",
    "ION",   "JOUST",   "KNURL",   "KESTREL", "TALLOW", "RIVET", "CINDER",
};

constexpr std::array<std::string_view, 11> kPilotNames{
    "Mara Quill",  "Dax Orlen", "Ivo Brandt",  "Suki Tarn", "Oren Vale",  "Lena Koss",
    "Tomas Reyes", "Nia Falk",  "Bram Kessel", "Yuri Helm", "Vesna Dray",
};

constexpr std::array<std::string_view, 11> kPilotBios{
    "Grew up in the scrapyards of the lower city. Fights to buy back her family's foundry.",
    "A former test pilot who walked away from a crash nobody else survived. Never looks back.",
    "Engineer first, fighter second. Knows every bolt of his robot by its first name.",
    "Champion of the underground circuits. Quick hands, quicker temper.",
    "Quiet, patient, precise. Studies every opponent for weeks before the first round.",
    "Ran cargo robots on the northern docks until someone bet she could not fight. They lost.",
    "Crowd favourite with a grin for every camera and a hook for every chin.",
    "Trained as a surgeon. Now she takes robots apart instead, one joint at a time.",
    "Old hand of the arenas, scarred and stubborn. Says he has one last title left in him.",
    "Hired muscle turned prize fighter. Does not care who pays, as long as someone does.",
    "Youngest pilot ever licensed. Everyone calls her lucky. She calls it practice.",
};

constexpr std::array<std::string_view, 11> kOpeners{
    "You fight like a rusty hinge.",
    "Stay down this time.",
    "I checked your robot's specs.",
    "Nothing personal.",
    "I have watched every fight of yours.",
    "Careful with those cables.",
    "Smile for the cameras.",
    "I know where your welds are weak.",
    "I have seen better scrap.",
    "Let's get paid.",
    "Try to keep up.",
};
constexpr std::array<std::string_view, 11> kJabs{
    "Your temper will cost you this one.",
    "Patience will not save you.",
    "Your luck ends tonight.",
    "Brute force is not a plan.",
    "Running will not help.",
    "Nice armour. It will not last.",
    "The crowd is not on your side.",
    "Your tricks are old news.",
    "Speed is not everything.",
    "Talk less, fight more.",
    "This is where it ends.",
};
constexpr std::array<std::string_view, 11> kReplies{
    "Big words from a small pilot.",
    "I was going to say the same.",
    "We'll see who walks out.",
    "Save it for the news.",
    "Your robot squeaks.",
    "I eat opponents like you for breakfast.",
    "Keep talking. It helps me aim.",
    "That's what the last one said.",
    "Let the robots do the talking.",
    "Ready when you are.",
    "Just try it.",
};

constexpr Text kTexts[] = {
    // Help pages.
    {0, "Help Page 1",
     "KESTROM\n\nTwo robots, one arena. Knock your rival's robot down round after round, "
     "then finish it off in style."},
    {1, "Help Page 2",
     "MOVING\n\nWalk with left and right, jump with up, crouch with down. Hold away from "
     "your rival to block high, away and down to block low."},
    {2, "Help Page 3",
     "ATTACKS\n\nPunch and kick give light attacks; combine them with a direction for "
     "heavier ones. Close up, forward and punch throws."},
    {3, "Help Page 4",
     "SPECIAL MOVES\n\nEvery robot has its own special moves, typed as a short run of "
     "directions followed by punch or kick. The pause menu lists them."},
    {4, "Help Page 5",
     "STUN\n\nA robot that takes too many hits in a row is stunned and leaks oil. Hit "
     "it while it reels, or let it recover at your peril."},
    {5, "Help Page 6",
     "FINISHERS\n\nWhen the last round is won, the loser stands dazed for a moment. Type "
     "your scrap or destruction move then for a bonus."},
    {6, "Help Page 7",
     "ROUNDS\n\nThe first pilot to win the set number of rounds wins the fight. A "
     "round also ends when time runs out."},
    {7, "Help Page 8",
     "TOURNAMENTS\n\nEnter a tournament as a pilot with a little money. Win fights to "
     "climb the ranks and earn prize money."},
    {8, "Help Page 9",
     "THE MECH LAB\n\nSpend your winnings on repairs, power, speed and armour, or trade "
     "your robot for a new model."},
    {9, "Help Page 10",
     "TWO PLAYERS\n\nTwo pilots can share one keyboard, or plug in gamepads. The "
     "options set the keys for both players."},
    {10, "Help Page 11",
     "NETWORK PLAY\n\nTwo machines on the same network can find each other and fight. "
     "Only the inputs travel, so both see the same fight."},
    {11, "Help Page 12",
     "REPLAYS\n\nEvery fight is recorded. Watch it again, slow it down, or save it "
     "as a file."},
    {12, "Help Page 13",
     "KESTROM is a fan-made remaster. Its robots, arenas, music and sounds are made "
     "by its own code."},
    // Career dialogue.
    {76, "Challenger", "A challenger wants a fight with you. Do you accept?"},
    {77, "Challenger News 1", "~2 has challenged ~1 to a fight in ~5."},
    {78, "Challenger News 2", "Nobody expected ~2 to take the challenge so seriously."},
    {79, "Champion News", "~1 is the new champion!  The crowd in ~5 will not forget it."},
    {81, "Pronoun 1 Male", "he"},
    {82, "Pronoun 1 Female", "she"},
    {83, "Pronoun 2 Male", "him"},
    {84, "Pronoun 2 Female", "her"},
    {85, "Pronoun 3 Male", "his"},
    {86, "Pronoun 3 Female", "her"},
    {87, "News Win 1", "~1 beat ~2 in ~5.  ~6 piloted the ~3 to a clean win."},
    {88, "News Win 2", "~2 could not stop ~1.  Fans are already asking who is next."},
    {89, "News Loss 1", "~2 beat ~1 in ~5.  The ~4 was too much for the ~3."},
    {90, "News Loss 2", "~1 vows to be back.  The mechanics have work to do."},
    // Menus of the career.
    {157, "No Career", "There is no saved career yet."},
    {158, "Only Career", "This is the only career there is."},
    {159, "No Other Career", "There is no other career to delete."},
    {186, "Robot Page", "CHOOSE YOUR ROBOT"},
    {187, "Pilot Page", "CHOOSE YOUR PILOT"},
    {192, "Name Prompt", "ENTER YOUR NAME"},
    {213, "Rematch", "Fight the same opponent again?"},
    {216, "Stat Power", "POWER"},
    {217, "Stat Agility", "AGILITY"},
    {218, "Stat Endurance", "ENDURANCE"},
    {224, "Photo", "%s, CHOOSE A PHOTO"},
    {225, "Load Title", "LOAD A CAREER"},
    {226, "Delete Title", "DELETE A CAREER"},
    {227, "Sim Title", "SIMULATE A FIGHT"},
    // Advanced options help.
    {276, "Advanced Help 1", "Rounds a fight lasts."},
    {277, "Advanced Help 2", "How much a hit hurts."},
    {278, "Advanced Help 3", "How fast a stunned robot recovers."},
    {279, "Advanced Help 4", "Turn the arena hazards on or off."},
    {280, "Advanced Help 5", "Let fighters push each other out of the corners."},
    {281, "Advanced Help 6", "Let robots block hits that come from behind."},
    {282, "Advanced Help 7", "Life regained between rounds."},
    {283, "Advanced Help 8", "Allow scrap and destruction finishers."},
    {322, "Quit Help", "Stop the fight and go back to the menu."},
    {323, "Forfeit Help", "Give up the fight. It counts as a loss."},
    {345, "Come Back", "Come back when you are stronger"},
    {444, "Difficulty 1", "VETERAN"},
    {445, "Difficulty 2", "CHAMPION"},
    {446, "Difficulty 3", "DEADLY"},
    {447, "Difficulty 4", "ULTIMATE"},
    {486, "Tournament Title", "CHOOSE A TOURNAMENT"},
    {537, "Arena Hint", "Fight %s in the arena."},
    {538, "Buy Hint", "Upgrade your robot."},
    {539, "Sell Hint", "Sell upgrades for cash."},
    {540, "Repair Hint", "Repair the damage of the last fight."},
    {541, "Pilot Hint", "Train your pilot."},
    {542, "Tournament Hint", "See the tournament."},
    {543, "News Hint", "Read the news."},
    {544, "Load Hint", "Load, start or delete a career."},
    {545, "Options Hint", "Change the options."},
    {546, "Quit Hint", "Leave the mech lab."},
    {747, "Boss Taunt", "You are not ready for me."},
    {748, "Boss Dialog", "%s. Until then, %s."},
    {992, "Ending Title", "THE CHAMPION"},
};

// Arenas 0-4 as the kit paints them, and the extras' four after them.
constexpr std::array<std::string_view, 5> kArenaNames{"THE FOUNDRY", "ROOFTOP", "THE STADIUM", "POWER PLANT",
                                                      "DESERT"};
constexpr std::array<std::string_view, 5> kArenaDescriptions{
    "Molten steel pours overhead. Mind the ladles.",
    "High above the city lights, with nothing but a fence between you and the drop.",
    "Forty thousand fans and every camera in the country.",
    "Live cables and humming turbines. Touch the walls at your own risk.",
    "Sand, heat and a sun that never sets. The storm comes without warning.",
};

}  // namespace

std::string_view kitRobotName(int robot) {
    return robot >= 0 && robot < static_cast<int>(kRobotNames.size())
               ? kRobotNames[static_cast<size_t>(robot)]
               : std::string_view{};
}

std::vector<StringTableEntry> kitStringTable() {
    std::vector<StringTableEntry> t(kEnglishTextCount);
    auto put = [&](int index, std::string description, std::string text) {
        StringTableEntry& e = t.at(static_cast<size_t>(index));
        e.description = std::move(description);
        e.text = std::move(text);
    };
    for (const Text& x : kTexts) put(x.index, std::string(x.description), std::string(x.text));
    for (int p = 0; p < 11; ++p) {
        const auto i = static_cast<size_t>(p);
        put(kPilotNameBase + p, "Pilot Name " + std::to_string(p + 1), std::string(kPilotNames[i]));
        put(kPilotBiographyBase + p, "Pilot Bio " + std::to_string(p + 1), std::string(kPilotBios[i]));
        put(993 + p, "Ending " + std::to_string(p + 1),
            std::string(kPilotNames[i]) +
                " stands on top of the world. The trophy is heavy, the robot is "
                "dented, and the crowd will not stop chanting.");
        // What each pilot says to a rival of each personality, and the rival's answer.
        for (int q = 0; q < 11; ++q) {
            const auto j = static_cast<size_t>(q);
            put(749 + 11 * p + q, "Taunt " + std::to_string(p + 1) + "-" + std::to_string(q + 1),
                std::string(kOpeners[i]) + " " + std::string(kJabs[j]));
            put(870 + 11 * p + q, "Reply " + std::to_string(p + 1) + "-" + std::to_string(q + 1),
                std::string(kReplies[i]) + " " + std::string(kJabs[(j + 5) % kJabs.size()]));
        }
    }
    for (int r = 0; r < static_cast<int>(kRobotNames.size()); ++r) {
        // The table shows names with the first letter kept and the rest in lower case.
        put(kRobotNameBase + r, "Robot Name " + std::to_string(r + 1), modRobotDisplayName(kRobotNames[r]));
    }
    for (int a = 0; a < 5; ++a) {
        const auto i = static_cast<size_t>(a);
        put(kArenaNameBase + a, "Arena Name " + std::to_string(a + 1), std::string(kArenaNames[i]));
        put(kArenaDescriptionBase + a, "Arena Text " + std::to_string(a + 1),
            std::string(kArenaDescriptions[i]));
    }
    for (int k = 0; k < 11; ++k)
        put(492 + k, "Moves " + std::to_string(k + 1),
            "SPECIAL MOVES:\n" + std::string(kRobotNames[static_cast<size_t>(k)]) +
                " carries the kit's standard specials: see the move list in the pause menu.");
    return t;
}

}  // namespace kst::kit
