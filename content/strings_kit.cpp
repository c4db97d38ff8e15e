/*
 * Assembles the kit's English string table: fixed texts, pilot names and biographies, endings,
 * taunt and reply pairs, robot and arena names, news stories and each robot's special-move list.
 * Everything is written by index into a table of kEnglishTextCount entries. Most texts sit in
 * constant arrays, and kitStringTable copies them in, joining pieces for some entries and
 * numbering others from a base index. Indices that no put reaches stay default-constructed, and a
 * later put overwrites an earlier one at the same index. kitRobotName and kitPilotName read the
 * same name arrays.
 */
#include "content/strings_kit.h"

#include <array>
#include <string>

#include "content/fighters_kit.h"
#include "gen/builtin_robots.h"
#include "text/classic_strings.h"

namespace kst::kit {

namespace {

// One fixed table entry: its index, description and text, held as views of string literals so the
// array below can be constexpr.
struct Text {
    int index;
    std::string_view description;
    std::string_view text;
};

// Fifteen robot names, indexed by robot number; both kitRobotName and the robot-name loop read
// this array.
constexpr std::array<std::string_view, 15> kRobotNames{
    "ANVIL", "BRACKET", "COGWELL", "DYNAMO",  "EMBER",  "FLINT", "GANTRY", "HARROW",
    "ION",   "JOUST",   "KNURL",   "KESTREL", "TALLOW", "RIVET", "CINDER",
};

// Eleven pilots, indexed by pilot number. kPilotBios, kOpeners and kReplies are read with the same
// index, so their orders must match this one.
constexpr std::array<std::string_view, 11> kPilotNames{
    "Mara Quill",  "Dax Orlen", "Ivo Brandt",  "Suki Tarn", "Oren Vale",  "Lena Koss",
    "Tomas Reyes", "Nia Falk",  "Bram Kessel", "Yuri Helm", "Vesna Dray",
};

// Entry p is the biography of pilot p, stored beside that pilot's name.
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

// A taunt is the speaker's opener followed by a jab picked by the rival's personality, so each
// line here must read well before any of the eleven jabs.
constexpr std::array<std::string_view, 11> kOpeners{
    "You fight like a rusty hinge.",
    "Stay down this time.",
    "I checked your robot's numbers.",
    "Nothing personal.",
    "I have watched every fight of yours.",
    "Careful with those cables.",
    "Smile for the cameras.",
    "I know where your welds are weak.",
    "I have seen better scrap.",
    "Let's get paid.",
    "Try to keep up.",
};
// A taunt uses entry q, the rival's personality; a reply uses entry (q + 5) % 11.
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
// The speaker's answer, followed in the table by a jab shifted five places from the taunt's.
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

// Fixed entries, listed in any order because each is placed by its index; some texts carry markers
// such as ~1 or %s. The computed ranges below do not collide with these: taunts start at 749, just
// after 748; endings start at 993, just after 992; news covers 87 to 134; and move lists cover 492
// to 502.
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
    {276, "Advanced Help 1",
     "ON lets a robot thrown into the air be hit again before it lands, for juggles. OFF keeps it safe until "
     "it touches the floor."},
    {277, "Advanced Help 2",
     "ON lets a robot throw while holding back, away from the opponent. OFF allows throws only toward the "
     "opponent."},
    {278, "Advanced Help 3",
     "How far away a throw can grab the opponent: from no reach at all to three times the "
     "normal reach."},
    {279, "Advanced Help 4",
     "How high the robots jump: from 80% to 130% of their normal jump. Tournament fights "
     "keep the normal height."},
    {280, "Advanced Help 5", "How long the action freezes when a hit lands: from not at all to ten steps."},
    {281, "Advanced Help 6",
     "How much health the robots start with: from 80% to four times the normal amount. "
     "Tournament fights keep the normal health."},
    {282, "Advanced Help 7",
     "Which jumping attacks knock the opponent down: NONE, jumping KICKS, jumping PUNCHES or BOTH."},
    {283, "Advanced Help 8",
     "How much of an attack's damage a blocking robot still takes: from none to 35%."},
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
    // Mech lab hints and dialogs.
    {461, "Trade Offers", "These robots are on offer:"},
    {488, "No Trades", "Nobody wants to trade with you right now."},
    {518, "Trade Profit", "You get %s back on this deal. Trade?"},
    {519, "Trade Cost", "Your savings cover the difference. Trade?"},
    {520, "Trade Even", "An even swap. Trade?"},
    {547, "Colour Hint 1", "Change the first colour of your robot."},
    {548, "Colour Hint 2", "Change the first colour of your robot."},
    {549, "Colour Hint 3", "Change the second colour of your robot."},
    {550, "Colour Hint 4", "Change the second colour of your robot."},
    {551, "Colour Hint 5", "Change the third colour of your robot."},
    {552, "Colour Hint 6", "Change the third colour of your robot."},
    {553, "Sell Power", "Sell %s power."},
    {554, "Buy Power", "Buy more %s power: harder hits."},
    {555, "Sell Speed", "Sell %s speed."},
    {556, "Buy Speed", "Buy more %s speed: faster blows."},
    {557, "Sell Power 2", "Sell %s power."},
    {558, "Buy Power 2", "Buy more %s power: harder kicks."},
    {559, "Sell Speed 2", "Sell %s speed."},
    {560, "Buy Speed 2", "Buy more %s speed: quicker feet."},
    {561, "Sell Armor", "Sell armour plating."},
    {562, "Buy Armor", "Buy armour plating: hits hurt less."},
    {563, "Sell Stun", "Sell stun resistance."},
    {564, "Buy Stun", "Buy stun resistance: shake off stuns sooner."},
    {565, "Trade Hint", "Trade your robot for another model."},
    {567, "Done Selling", "Done selling."},
    {568, "Done Buying", "Done buying."},
    {622, "Arm", "arm"},
    {623, "Leg", "leg"},
    // The mechanic after a fight.
    {587, "Mechanic 0", "I took some parts off their wreck. Your robot just got better."},
    {588, "Mechanic 1", "Walking out costs the same as losing. Remember that."},
    {589, "Mechanic 2", "Rough night. I will have it patched up by morning."},
    {590, "Mechanic 3", "They found every weak spot. We will fix those."},
    {591, "Mechanic 4", "Next time, block. Please."},
    {592, "Mechanic 5", "I have seen worse. Not much worse, but worse."},
    {593, "Mechanic 6", "Half of these dents are new. Let's get to work."},
    {594, "Mechanic 7", "You won, but I need a week and a crate of bolts."},
    {595, "Mechanic 8", "A win is a win. The repair bill disagrees."},
    {596, "Mechanic 9", "That was close. Too close for my nerves."},
    {597, "Mechanic 10", "Good fight. A few scratches to buff out."},
    {598, "Mechanic 11", "Solid work. The joints held up nicely."},
    {599, "Mechanic 12", "Not bad at all. I'll tighten a few screws."},
    {600, "Mechanic 13", "Barely a scratch! Are you sure you were in there?"},
    {601, "Mechanic 14", "Clean as the day it left the factory."},
    {602, "Mechanic 15", "Flawless. I have nothing to do tonight."},
    {603, "Mechanic 16", "We are in the red. Win something, fast."},
    {604, "Mechanic 17", "No money, no fights. The tournament has dropped you."},
    {605, "Mechanic 18", "I had to sell the %s to pay the bills."},
    {992, "Ending Title",
     "The last robot falls. The arena is yours.\nThe crowd roars, the lights are blinding,\nand somewhere a "
     "trophy is being polished."},
};

// Each pilot's ending: the night of the title (shown with the pilot's
// portrait), then what came after. One line per key press.
constexpr std::string_view kEndings[10][2] = {
    {"Mara Quill, champion of Kestrom.\nThe prize money goes on one thing only:\nthe deed to a foundry in "
     "the lower city.",
     "By spring the furnaces burn again.\nThe Quill name is back over the gate,\nand the first thing it "
     "casts is a new robot."},
    {"Dax Orlen takes the title without a smile.\nHe has flown worse than this and lived.\nThe crowd "
     "chants his name. He is already gone.",
     "They offer him the test flights again.\nHe signs, on one condition:\nhe gets to keep the robot."},
    {"Ivo Brandt wins it the engineer's way:\none bolt, one weld, one round at a time.\nHis robot has "
     "never run better.",
     "He spends the prize on a workshop of his own,\nand the blueprints on the wall\nlook a lot like the "
     "next champion."},
    {"From the underground circuits to the top.\nSuki Tarn holds the trophy over her head\nand dares "
     "anyone to take it.",
     "Nobody does. Not this year.\nThe old circuits throw her a party\nthe city will talk about for ten "
     "years."},
    {"Oren Vale studied every rival for weeks.\nNone of them studied him back.\nThe title was decided "
     "long before the bell.",
     "He files his notes away and starts a new book.\nOn the first page, a single name:\nwhoever comes "
     "next."},
    {"Someone bet Lena Koss could not fight.\nThat bet has now cost a great many people\na great deal of "
     "money.",
     "She goes back to the northern docks a legend.\nThe cargo robots still need a driver,\nand nobody "
     "argues about the loading order."},
    {"Tomas Reyes grins for every camera in the house.\nThe hook that won the final\nis already on every "
     "screen in the city.",
     "The talk shows call. The sponsors call.\nHe takes every call,\nthen goes back to the gym."},
    {"Nia Falk takes the championship apart\nthe way she takes robots apart:\ncarefully, one joint at a "
     "time.",
     "The hospital wants her back. So does the arena.\nShe keeps them both waiting\nand opens a clinic "
     "for robots instead."},
    {"Bram Kessel said he had one title left in him.\nHe was right.\nThe old hands in the stands are on "
     "their feet.",
     "He hangs the trophy over the workshop door\nand trains the young pilots now.\nHe says he is retired. "
     "Nobody believes him."},
    {"Yuri Helm never cared who paid.\nThis time everybody did.\nThe prize purse is the biggest of his "
     "life.",
     "For once the money can wait.\nHe buys the robot outright,\nand for the first time it fights for him "
     "alone."},
};

// Newsroom stories: (headline, follow-up) for each kind of result, three of
// each; ~1/~2 the pilots, ~3/~4 their robots, ~5 the arena, ~6..~11 pronouns.
constexpr std::string_view kStories[24][2] = {
    {"~1 crushes ~2 in ~5!", "~2 never laid a hand on the ~3.  ~6 walked away without a dent."},
    {"A masterclass from ~1.", "The ~4 was scrap before the crowd sat down.  ~2 has questions to answer."},
    {"~1 makes it look easy.", "Few have ever seen a fight this one-sided in ~5."},
    {"~1 beats ~2 in ~5.", "The ~3 took some hits but never looked in danger."},
    {"Strong win for ~1.", "~2 fought back bravely, but the ~4 could not keep up."},
    {"~1 on the rise.", "A confident showing in ~5 leaves ~2 with work to do."},
    {"~1 edges out ~2.", "Both robots limped off, but only the ~3 had the points."},
    {"Hard-fought win in ~5.", "~2 pushed ~1 to the limit.  The mechanics will be busy tonight."},
    {"~1 survives ~2.", "The ~4 came close more than once.  ~6 will not forget this one."},
    {"~1 wins by a bolt!", "The ~3 was one hit from the scrapheap when ~2 went down."},
    {"Photo finish in ~5.", "Nobody could tell who would fall first.  In the end it was ~2."},
    {"~1 scrapes through.", "Sparks, smoke and a very lucky pilot.  ~2 wants a rematch."},
    {"~2 edges out ~1.", "The ~3 almost held on.  ~1 will be back."},
    {"Heartbreak for ~1 in ~5.", "One more hit would have done it.  ~2 takes the win."},
    {"~2 wins a thriller.", "The ~4 was smoking when the bell rang, but it was still standing."},
    {"~2 beats ~1 in ~5.", "The ~3 fought hard but the ~4 had more left in the tank."},
    {"~1 falls to ~2.", "A steady fight from ~2.  ~1 needs a new plan."},
    {"Solid win for ~2.", "~1 could not find a way past the ~4."},
    {"~2 outclasses ~1.", "The ~3 spent most of the fight on the floor of ~5."},
    {"Tough night for ~1.", "~2 was a step ahead from the first bell."},
    {"~2 dominates in ~5.", "~1 will want to forget this one quickly."},
    {"~2 destroys ~1!", "The ~3 will need a new everything.  ~2 barely broke a sweat."},
    {"Total defeat for ~1.", "The crowd in ~5 winced at every hit the ~3 took."},
    {"~2 sends a message.", "Anyone who wants the ~4 will have to do better than ~1."},
};

// Arenas 0-4 as the kit paints them, and the extras' four after them.
constexpr std::array<std::string_view, 5> kArenaNames{"THE FOUNDRY", "ROOFTOP", "THE STADIUM", "POWER PLANT",
                                                      "DESERT"};
// Entry a describes arena a and is stored next to kArenaNames[a].
constexpr std::array<std::string_view, 5> kArenaDescriptions{
    "Molten steel pours overhead. Mind the ladles.",
    "High above the city lights, with nothing but a fence between you and the drop.",
    "Forty thousand fans and every camera in the country.",
    "Live cables and humming turbines. Touch the walls at your own risk.",
    "Sand, heat and a sun that never sets. The storm comes without warning.",
};

}  // namespace

// Returns the capitalised name as stored for robots 0 to 14; any other number, negative ones
// included, gives an empty view instead of reading past the array.
std::string_view kitRobotName(int robot) {
    return robot >= 0 && robot < static_cast<int>(kRobotNames.size())
               ? kRobotNames[static_cast<size_t>(robot)]
               : std::string_view{};
}

// The same bounds rule for pilots 0 to 10.
std::string_view kitPilotName(int pilot) {
    return pilot >= 0 && pilot < static_cast<int>(kPilotNames.size())
               ? kPilotNames[static_cast<size_t>(pilot)]
               : std::string_view{};
}

std::vector<StringTableEntry> kitStringTable() {
    // Starts with kEnglishTextCount default entries; any index not written below stays as
    // constructed.
    std::vector<StringTableEntry> t(kEnglishTextCount);
    // Writes both fields of one entry. at() throws std::out_of_range for an index at or beyond
    // kEnglishTextCount instead of writing past the end.
    auto put = [&](int index, std::string description, std::string text) {
        StringTableEntry& e = t.at(static_cast<size_t>(index));
        e.description = std::move(description);
        e.text = std::move(text);
    };
    // The fixed texts go in first, so a computed entry below that shares an index would replace
    // one of them.
    for (const Text& x : kTexts) put(x.index, std::string(x.description), std::string(x.text));
    // Eleven pilots, matching the length of the per-pilot arrays. Descriptions count from 1 and
    // indices from 0, so pilot 0 is "Pilot Name 1" at kPilotNameBase.
    for (int p = 0; p < 11; ++p) {
        const auto i = static_cast<size_t>(p);
        put(kPilotNameBase + p, "Pilot Name " + std::to_string(p + 1), std::string(kPilotNames[i]));
        put(kPilotBiographyBase + p, "Pilot Bio " + std::to_string(p + 1), std::string(kPilotBios[i]));
        // The ten pilots a player can be have an ending of two pages each.
        if (p < 10) {
            // Endings take 993 to 1002 for page one and 1003 to 1012 for page two. Pilot 10, the
            // eleventh, has none, which also keeps i inside kEndings' ten rows.
            put(993 + p, "Ending " + std::to_string(p + 1), std::string(kEndings[i][0]));
            put(1003 + p, "Ending " + std::to_string(p + 1) + " Page 2", std::string(kEndings[i][1]));
        }
        // What each pilot says to a rival of each personality, and the rival's answer.
        for (int q = 0; q < 11; ++q) {
            const auto j = static_cast<size_t>(q);
            // For example, speaker 2 facing personality 7 goes at 749 + 22 + 7 = 778 as "Taunt
            // 3-8": kOpeners[2], a space, then kJabs[7]. The block runs from 749 to 869.
            put(749 + 11 * p + q, "Taunt " + std::to_string(p + 1) + "-" + std::to_string(q + 1),
                std::string(kOpeners[i]) + " " + std::string(kJabs[j]));
            // Replies sit 121 entries later, from 870 to 990. For the same example the reply is at
            // 899: kReplies[2], then kJabs[(7 + 5) % 11], which is kJabs[1]. Since 5 is not a
            // multiple of 11, a reply never repeats the taunt's jab.
            put(870 + 11 * p + q, "Reply " + std::to_string(p + 1) + "-" + std::to_string(q + 1),
                std::string(kReplies[i]) + " " + std::string(kJabs[(j + 5) % kJabs.size()]));
        }
    }
    // All fifteen robot names go in, not only those that get a move list below.
    for (int r = 0; r < static_cast<int>(kRobotNames.size()); ++r) {
        // The table shows names with the first letter kept and the rest in lower case.
        put(kRobotNameBase + r, "Robot Name " + std::to_string(r + 1), modRobotDisplayName(kRobotNames[r]));
    }
    // Five arenas, each using index a in both kArenaNames and kArenaDescriptions.
    for (int a = 0; a < 5; ++a) {
        const auto i = static_cast<size_t>(a);
        put(kArenaNameBase + a, "Arena Name " + std::to_string(a + 1), std::string(kArenaNames[i]));
        put(kArenaDescriptionBase + a, "Arena Text " + std::to_string(a + 1),
            std::string(kArenaDescriptions[i]));
    }
    // Each of the 24 stories takes two adjacent entries, headline then follow-up. Story n goes to
    // 87 + 2n and 88 + 2n, named "News 2n" and "News 2n More"; for example, n = 5 gives 97 and 98,
    // "News 10" and "News 10 More".
    for (int n = 0; n < 24; ++n) {
        put(87 + 2 * n, "News " + std::to_string(2 * n), std::string(kStories[n][0]));
        put(88 + 2 * n, "News " + std::to_string(2 * n) + " More", std::string(kStories[n][1]));
    }
    // The mech lab's list of each robot's special moves.
    const auto defs = gen::builtinDefinitions();
    // Move lists cover only robots 0 to 10, at indices 492 to 502. kitRobotDefinition picks each
    // robot's entry in the built-in definitions, and at() throws if that entry does not exist.
    for (int k = 0; k < 11; ++k) {
        std::string moves = "SPECIAL MOVES:";
        // Each special's name goes on its own line after the heading, in the order specialNames
        // holds them; the id half of each pair is unused. A robot with no specials gets the
        // heading alone.
        for (const auto& [id, name] : defs.at(static_cast<size_t>(kitRobotDefinition(k))).specialNames)
            moves += "\n" + name;
        put(492 + k, "Moves " + std::to_string(k + 1), moves);
    }
    return t;
}

}  // namespace kst::kit
