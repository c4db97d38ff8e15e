/*
 * Drives AiController through the AiDuel fixture and checks how move strings become per-poll
 * action values, which move or tactic is chosen for a given distance, state and personality, and
 * how hit, block and throw events change move statistics and the personality. Most tests call poll
 * or a chooser directly without stepping the fight; a few step the fight and feed the polled
 * values to the fighter with act. Personalities filled with 100 or -101 make tactics all viable or
 * none viable, so the outcome does not rest on personality draws.
 */
#include <gtest/gtest.h>

#include "tests/fight/ai/ai_duel.h"

using namespace kst;
using kst::fixture::AiDuel;

namespace {

// Each action is one bit, so a single poll value can carry directions and buttons together: D | R
// | K is 16 + 64 + 2 = 82, and N is what a 5 sends.
constexpr ActionBits N = 1, P = 4, K = 2, U = 8, D = 16, L = 32, R = 64;

// Sets every field listed in kAiPersonalityFields through its member pointer, so the helper covers
// any field added to that list.
AiPersonality everything(int v) {
    AiPersonality p;
    for (auto f : kAiPersonalityFields) p.*f = v;
    return p;
}

// Puts a move into a fighter's own data and its recognition table.
void addMove(FighterRecord& rec, int id, int category, const std::string& moveString, int damage) {
    // The id indexes both the fighter data and the recognition table, so it must be a valid slot;
    // category and string are written to both.
    FighterMove m;
    m.id = id;
    m.category = category;
    m.moveString = moveString;
    m.damage = damage;
    m.ani.id = id;
    m.ani.animationString = "A5";
    rec.afData->moves[static_cast<size_t>(id)] = m;
    MoveInfo& info = rec.moves[static_cast<size_t>(id)];
    info.present = true;
    info.category = category;
    info.moveString = moveString;
}

// Polls until the selected move is typed, one value per poll.
std::vector<ActionBits> typeOut(AiDuel& d, int player) {
    std::vector<ActionBits> sent;
    // Stops once selectedMove drops below 0, when the move has been typed out, or after 40 polls;
    // every poll while typing must send exactly one value.
    for (int i = 0; i < 40 && d.ai[player]->selectedMove() >= 0; ++i) {
        auto values = d.poll(player);
        EXPECT_EQ(values.size(), 1u);
        sent.insert(sent.end(), values.begin(), values.end());
    }
    return sent;
}

// Builds the event the fight passes to harHook; move stays null for events that name no move.
FighterEvent event(FighterEventType type, int player, const FighterMove* move = nullptr) {
    FighterEvent e;
    e.type = type;
    e.playerId = player;
    e.move = move;
    return e;
}

}  // namespace

// Strings are typed from their last character back to the first, with buttons at the front joining
// the final direction: for player 0 facing right, P63 sends 3 as D | R on three lag polls and then
// 6 with P as R | P. Each single-poll move used before spends lag: after K the next P63 repeats D
// | R twice, and after K, P, K it goes straight to R | P.
TEST(AiController, TypesMoveStringsOverPolls) {
    struct Case {
        const char* name;
        std::vector<std::string> strings;  // typed one after another
        int player;
        std::vector<ActionBits> expected;
    } cases[] = {
        {"oldest direction on the lag polls, the newest once with the button",
         {"P63"},
         0,
         {D | R, D | R, D | R, R | P}},
        {"a middle direction goes out on four polls",
         {"P632"},
         0,
         {D, D, D, D | R, D | R, D | R, D | R, R | P}},
        {"facing left mirrors the directions", {"P63"}, 1, {D | L, D | L, D | L, L | P}},
        {"buttons before the newest direction join it at once", {"PK6"}, 0, {R | P | K}},
        {"with the lag used up the oldest direction is skipped", {"K", "P", "K", "P63"}, 0, {K, P, K, R | P}},
        {"a button alone goes out at once", {"K"}, 0, {K}},
        {"the next move starts with the lag left over", {"K", "P63"}, 0, {K, D | R, D | R, R | P}},
        {"a 5 is the neutral value", {"P65"}, 0, {N, N, N, R | P}},
    };
    for (const auto& c : cases) {
        // Defaults put player 0 at x 110 and player 1 at 210, so player 0 faces right and player 1
        // left, which the mirrored case relies on.
        AiDuel d(6, 6, 1);
        FighterRecord& rec = d.fight.rec(c.player);
        std::vector<ActionBits> sent;
        for (const std::string& s : c.strings) {
            // Move 42 takes each string in turn and is typed out fully before the next; close is
            // set again each round, since without it the choice returns -1 as WhichMoveIsChosen
            // shows.
            rec.moves[42].moveString = s;
            rec.close = 1;
            ASSERT_EQ(d.ai[c.player]->chooseCategoryMove(5, true), 42) << c.name;
            auto part = typeOut(d, c.player);
            sent.insert(sent.end(), part.begin(), part.end());
        }
        EXPECT_EQ(sent, c.expected) << c.name;
    }
}

TEST(AiController, TypedSpecialFiresTheMove) {
    // The fireball (P632) typed by the computer starts move 16 in the fight.
    AiDuel d(6, 6, 1, 11, 0, 0, 100, 140);
    FighterRecord& rec = d.fight.rec(0);
    rec.afData->moves[16]->damage = 5;
    rec.close = 1;
    rec.moves[42].present = false;
    ASSERT_EQ(d.ai[0]->chooseCategoryMove(5, true), 16);
    // Each tick only player 0's polled values go to its fighter, so the fight itself must
    // recognise the typed sequence and start the move, within 12 ticks.
    for (int i = 0; i < 12 && d.ai[0]->selectedMove() >= 0; ++i) {
        d.fight.stepWith([&](int p) {
            if (p != 0) return;
            for (ActionBits v : d.poll(0)) d.fight.p[0]->act(v);
        });
    }
    EXPECT_TRUE(d.fight.saw(FighterEventType::ATTACK, 0));
    EXPECT_EQ(d.fight.rec(0).animationId(), 16);
}

TEST(AiController, StringsTheTypingCannotCoverAreNeverChosen) {
    // Each string holds something the typing cannot turn into action values: a 0, an n, a lone
    // symbol, nothing at all, or a space.
    for (const char* s : {"P60", "P6n", "!", "", "6 P"}) {
        AiDuel d(6, 6, 1);
        FighterRecord& rec = d.fight.rec(0);
        rec.close = 1;
        rec.moves[42].moveString = s;
        EXPECT_EQ(d.ai[0]->chooseCategoryMove(5, true), -1) << s;
        EXPECT_NE(d.ai[0]->chooseAnyMove(true), 42) << s;
    }
}

TEST(AiController, WhichMoveIsChosen) {
    // By damage, with a personality that likes everything: the throw (20
    // damage) beats the punch (10) and the low kick (8) when close; far away
    // only the throw is not skipped; in the air only the jumping kick counts.
    struct Case {
        const char* name;
        double x1;
        bool close;
        bool jumping;
        bool withThrow;
        int expected;
    } cases[] = {
        {"not walking into the enemy: nothing", 160, false, false, true, -1},
        {"close: the strongest move", 160, true, false, true, 20},
        {"close without the throw: the punch", 160, true, false, false, 42},
        {"far: low, middle and high moves are skipped", 280, true, false, false, -1},
        {"far: the throw still counts", 280, true, false, true, 20},
        {"in the air: the jumping move", 160, true, true, true, 43},
    };
    for (const auto& c : cases) {
        // Player 0 is at 110: x1 160 is 50 pixels away (class 0) and 280 is 170 pixels (class 3).
        AiDuel d(6, 6, 3, 11, 0, 0, 110, c.x1);
        d.ai[0]->setPersonality(everything(100));
        FighterRecord& rec = d.fight.rec(0);
        // Each case changes only close, the jumping state and whether throw 20 is present.
        rec.close = c.close;
        if (c.jumping) rec.state = FighterState::JUMPING;
        rec.moves[20].present = c.withThrow;
        EXPECT_EQ(d.ai[0]->chooseAnyMove(true), c.expected) << c.name;
    }
}

TEST(AiController, EqualScoresGoToTheLowerIdAndRepeatsArePenalised) {
    // At setting 0 nothing random enters a by-damage score.
    AiDuel d(0, 0, 1);
    FighterRecord& rec = d.fight.rec(0);
    // Move 44 copies punch 42's category and damage 10, so both score the same and only the id
    // breaks the tie.
    addMove(rec, 44, 5, "P3", 10);
    rec.close = 1;
    std::vector<int> chosen;
    for (int i = 0; i < 4; ++i) chosen.push_back(d.ai[0]->chooseCategoryMove(5, true));
    // 42 comes first as the lower id, then 44 because repeating 42 is penalised, alternating; 42
    // is tried twice, last at 100 pixels (210 - 110).
    EXPECT_EQ(chosen, (std::vector<int>{42, 44, 42, 44}));
    EXPECT_EQ(d.ai[0]->moveStats(42).attempts, 2);
    EXPECT_EQ(d.ai[0]->moveStats(42).lastDist, 100);
}

TEST(AiController, BlocksAnIncomingAttackByDifficulty) {
    // The enemy executes a move 70 pixels away while the computer is typing a
    // move: the first value is the block (back, or down-back against a
    // crouching enemy) only when it is smart.
    struct Case {
        int setting;
        double lo, hi;  // share of polls that block
    } cases[] = {{0, 0, 0},     {1, 0, 0},    {2, 0.15, 0.35}, {3, 0.23, 0.43},
                 {4, 0.4, 0.6}, {5, 0.85, 1}, {6, 0.85, 1}};
    // The bounds line up with smart() in the chance test one difficulty above the setting: about
    // 1/4 at setting 2, 1/3 at 3, 1/2 at 4 and 11/12 at 5 and 6; settings 0 and 1 must not block
    // at all.
    for (const auto& c : cases) {
        for (bool crouching : {false, true}) {
            int blocks = 0;
            const int trials = 300;
            for (int seed = 1; seed <= trials; ++seed) {
                // Each seed is a fresh duel with player 1 at 180, 70 pixels away; 300 seeds give
                // the share.
                AiDuel d(c.setting, 0, static_cast<uint32_t>(seed), 11, 0, 0, 110, 180);
                FighterRecord& rec = d.fight.rec(0);
                rec.moves[42].moveString = "P63";
                rec.close = 1;
                ASSERT_EQ(d.ai[0]->chooseCategoryMove(5, true), 42);
                // Marks the enemy as executing a move, the cue the block reacts to while the
                // computer is typing.
                d.fight.rec(1).executingMove = 1;
                if (crouching) d.fight.rec(1).state = FighterState::CROUCHING;
                auto values = d.poll(0);
                ASSERT_FALSE(values.empty());
                // Back for player 0 facing right is L; against a crouching enemy the expected
                // block is low, D | L.
                const ActionBits block = crouching ? (D | L) : L;
                if (values[0] == block) {
                    ++blocks;
                } else {
                    // Without a block, P63 goes on with its oldest direction as in
                    // TypesMoveStringsOverPolls.
                    EXPECT_EQ(values[0], D | R);  // typing went on
                }
            }
            const double share = static_cast<double>(blocks) / trials;
            EXPECT_GE(share, c.lo) << "setting " << c.setting;
            EXPECT_LE(share, c.hi) << "setting " << c.setting;
        }
    }
}

TEST(AiController, HarderSettingsTakeFewerPunchesInAFight) {
    // Player 1 stands close by and punches every 12 ticks; the computer
    // defends by blocking or stepping out of reach.
    auto hitsTakenAt = [](int setting) {
        int hits = 0;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            // Player 1 starts at 150, 40 pixels away; ten seeds of 600 ticks are summed per
            // setting.
            AiDuel d(setting, 0, seed, 11, 0, 0, 110, 150);
            for (int t = 0; t < 600; ++t) {
                d.fight.stepWith([&](int p) {
                    if (p == 0) {
                        for (ActionBits v : d.poll(0)) d.fight.p[0]->act(v);
                    } else {
                        // Punches on ticks that are multiples of 12 and sends the neutral value
                        // otherwise.
                        d.fight.p[1]->act(t % 12 == 0 ? P : N);
                    }
                });
            }
            for (const auto& e : d.fight.events)
                if (e.playerId == 0 && e.type == FighterEventType::TAKE_HIT) ++hits;
        }
        return hits;
    };
    std::vector<int> hits;
    for (int setting = 0; setting <= 6; ++setting) hits.push_back(hitsTakenAt(setting));
    // Only the broad order is asserted: settings 4 to 6 each take fewer hits than 0, and 6 fewer
    // than 2; neighbouring settings are not compared.
    for (int setting = 4; setting <= 6; ++setting) EXPECT_LT(hits[setting], hits[0]) << setting;
    EXPECT_LT(hits[6], hits[2]);
}

TEST(AiController, RangedTacticSendsTheRobotsProjectileSequence) {
    struct Case {
        int robot;
        double x1;
        std::vector<ActionBits> expected;  // player 0, facing right
    } cases[] = {
        {11, 200, {D, D | R, R | P}},  // 2, 3, 6+P
        {0, 200, {D, D | L, L | P}},   // 2, 1, 4+P
        {13, 200, {D, D | L, L | P}},
    };
    for (const auto& c : cases) {
        AiDuel d(6, 6, 5, c.robot, 0, 0, 110, c.x1);
        d.ai[0]->setTactic(AiTactic::SHOOT);
        ASSERT_EQ(d.ai[0]->tactic().attackType, AiAttack::RANGED);
        ASSERT_EQ(d.ai[0]->tactic().moveType, AiMovement::NONE);
        // Attacks need no enemy move in reach; keep the poll on the tactic.
        std::vector<ActionBits> sent;
        // Each poll overwrites sent, so the check is on the last poll made while SHOOT lasted;
        // that poll must hold the whole projectile sequence, unlike a typed category move that
        // sends one value per poll.
        for (int i = 0; i < 3 && d.ai[0]->tactic().tacticType == AiTactic::SHOOT; ++i) sent = d.poll(0);
        EXPECT_EQ(sent, c.expected) << c.robot;
    }
}

TEST(AiController, ModRobotListsAndMissingAbilities) {
    // Robot 20 is a mod robot: its projectile is the fireball by its list.
    AiDuel d(6, 6, 5, 20, 0, 0, 110, 200);
    // Robot 20 gets its roles only from the view's map; projectile {16} points the ranged attack
    // at the fireball, typed as for robot 11.
    d.view.roles[20].projectile = {16};
    d.ai[0]->setTactic(AiTactic::SHOOT);
    std::vector<ActionBits> sent;
    for (int i = 0; i < 3 && d.ai[0]->tactic().tacticType == AiTactic::SHOOT; ++i) sent = d.poll(0);
    EXPECT_EQ(sent, (std::vector<ActionBits>{D, D | R, R | P}));

    // Without a usable list the attack fails and the tactic runs out its timer.
    AiDuel e(6, 6, 5, 20, 0, 0, 110, 200);
    // Both listed moves are unusable: 16 now carries an n in its string and 99 lies beyond the 70
    // move slots.
    e.view.roles[20].projectile = {16, 99};
    e.fight.rec(0).moves[16].moveString = "P63n";
    e.ai[0]->setPersonality(everything(-101));  // no other tactic is ever viable
    e.ai[0]->setTactic(AiTactic::SHOOT);
    int polls = 0;
    while (e.ai[0]->tactic().tacticType == AiTactic::SHOOT && polls < 10) {
        for (ActionBits v : e.poll(0)) EXPECT_NE(v, R | P);
        ++polls;
    }
    EXPECT_EQ(e.ai[0]->tactic().tacticType, AiTactic::NONE);
    // The failing SHOOT tactic lasts exactly kAttackTimer + 1 polls before falling back to NONE.
    EXPECT_EQ(polls, AiController::kAttackTimer + 1);
}

TEST(AiController, LearnsFromThrowsAndShots) {
    FighterMove throwMove;
    throwMove.id = 20;
    throwMove.category = 2;
    FighterMove ball;
    ball.id = 50;
    ball.category = 8;

    AiDuel d(6, 6, 1);
    AiPersonality p;
    p.attDef = 95;
    p.attSniper = 85;
    p.attJump = 0;
    p.prefJump = 90;
    p.prefBack = -20;
    p.prefFwd = 95;
    p.learning = 20;  // always learns
    d.ai[0]->setPersonality(p);
    d.ai[0]->harHook(event(FighterEventType::TAKE_HIT, 0, &throwMove));
    d.ai[0]->harHook(event(FighterEventType::TAKE_HIT, 0, &throwMove));
    EXPECT_EQ(d.ai[0]->personality(), p);
    // The third throw triggers learning: attDef drops to 10, attSniper rises by 10 (85 to 95),
    // attJump goes from 0 to 10, prefBack from -20 to -10 and prefFwd from 95 to 85.
    d.ai[0]->harHook(event(FighterEventType::TAKE_HIT, 0, &throwMove));
    EXPECT_EQ(d.ai[0]->thrown(), 3);
    AiPersonality q = d.ai[0]->personality();
    EXPECT_EQ(q.attDef, 10);
    EXPECT_EQ(q.attSniper, 95);
    EXPECT_EQ(q.attJump, 10);
    EXPECT_EQ(q.prefJump, 90);  // not below 90: stays
    EXPECT_EQ(q.prefBack, -10);
    EXPECT_EQ(q.prefFwd, 85);

    AiDuel s(6, 6, 1);
    AiPersonality r;
    r.attDef = 120;
    r.attSniper = 60;
    r.attHyper = 95;
    r.attJump = 15;
    r.prefJump = 0;
    r.prefFwd = 89;
    r.prefBack = 100;
    r.learning = 20;
    s.ai[0]->setPersonality(r);
    for (int i = 0; i < 3; ++i) s.ai[0]->harHook(event(FighterEventType::TAKE_HIT_PROJECTILE, 0, &ball));
    EXPECT_EQ(s.ai[0]->personality(), r);
    // Projectiles need a fourth hit: attDef falls to 10, attJump rises by 20 (15 to 35), prefJump
    // goes 0 to 10, prefFwd 89 to 99 and prefBack 100 to 90.
    s.ai[0]->harHook(event(FighterEventType::TAKE_HIT_PROJECTILE, 0, &ball));
    EXPECT_EQ(s.ai[0]->shot(), 4);
    AiPersonality t = s.ai[0]->personality();
    EXPECT_EQ(t.attDef, 10);
    EXPECT_EQ(t.attSniper, 10);  // set to 10, not raised
    EXPECT_EQ(t.attHyper, 95);
    EXPECT_EQ(t.attJump, 35);
    EXPECT_EQ(t.prefJump, 10);
    EXPECT_EQ(t.prefFwd, 99);
    EXPECT_EQ(t.prefBack, 90);
}

TEST(AiController, MoveStatisticsFromLandedAndBlockedMoves) {
    AiDuel d(0, 0, 1);
    FighterRecord& rec = d.fight.rec(0);
    rec.close = 1;
    // Chosen at the default 100 pixels, which becomes the distance stored for the hits below.
    ASSERT_EQ(d.ai[0]->chooseCategoryMove(5, true), 42);  // 100 pixels away
    const FighterMove& punch = *rec.move(42);
    // Twelve landings would add 12 but value stops at 10; the minimum and maximum hit distances
    // both start at 100.
    for (int i = 0; i < 12; ++i) d.ai[0]->harHook(event(FighterEventType::LAND_HIT, 0, &punch));
    EXPECT_EQ(d.ai[0]->moveStats(42).value, 10);  // at most 10
    EXPECT_EQ(d.ai[0]->moveStats(42).maxHitDist, 100);
    EXPECT_EQ(d.ai[0]->moveStats(42).minHitDist, 100);
    EXPECT_EQ(d.ai[0]->lastMoveId(), 42);

    // Player 1 at 170 is 60 pixels away; a hit there lowers the minimum and leaves the maximum.
    d.fight.p[1]->posX = 170;
    ASSERT_EQ(d.ai[0]->chooseCategoryMove(5, true), 42);
    d.ai[0]->harHook(event(FighterEventType::LAND_HIT, 0, &punch));
    EXPECT_EQ(d.ai[0]->moveStats(42).minHitDist, 60);
    EXPECT_EQ(d.ai[0]->moveStats(42).maxHitDist, 100);

    // A blocked move counts once per selection.
    const int before = d.ai[0]->moveStats(42).value;
    d.ai[0]->harHook(event(FighterEventType::ENEMY_BLOCK, 0, &punch));
    d.ai[0]->harHook(event(FighterEventType::ENEMY_BLOCK, 0, &punch));
    EXPECT_EQ(d.ai[0]->moveStats(42).value, before - 1);
    EXPECT_EQ(d.ai[0]->blocked(), 1);
    // A new selection clears the blocked counter, so the next block lowers value again.
    ASSERT_EQ(d.ai[0]->chooseCategoryMove(5, true), 42);
    EXPECT_EQ(d.ai[0]->blocked(), 0);
    d.ai[0]->harHook(event(FighterEventType::ENEMY_BLOCK, 0, &punch));
    EXPECT_EQ(d.ai[0]->moveStats(42).value, before - 2);
}

TEST(AiController, MoveIdsOutsideTheSlotsAreIgnored) {
    // A mod's projectile or a stray event may name ids beyond the 70 slots.
    AiDuel d(6, 6, 1);
    for (int id : {70, 75, 255, -3}) {
        FighterMove m;
        m.id = id;
        m.category = 8;
        d.ai[0]->harHook(event(FighterEventType::LAND_HIT_PROJECTILE, 0, &m));
        d.ai[0]->harHook(event(FighterEventType::ENEMY_BLOCK_PROJECTILE, 0, &m));
        // Ids from 70 up and negative ids leave no statistics; moveStats returns a default
        // AiMoveStats for them.
        EXPECT_EQ(d.ai[0]->moveStats(id), AiMoveStats{}) << id;
    }
    // A spam tactic on such a last move fails harmlessly.
    d.fight.rec(0).close = 1;
    d.ai[0]->setTactic(AiTactic::SPAM);
    EXPECT_EQ(d.ai[0]->tactic().attackType, AiAttack::ID);
    for (int i = 0; i < 5; ++i) {
        d.poll(0);
        // Whatever the poll does, the selection stays a real slot or -1.
        EXPECT_LT(d.ai[0]->selectedMove(), kMoveSlots);
        EXPECT_GE(d.ai[0]->selectedMove(), -1);
    }
}

TEST(AiController, ForgettingRestoresThePersonality) {
    AiDuel d(6, 6, 9, 11, 4, 4);
    const AiPersonality base = d.ai[0]->basePersonality();
    EXPECT_EQ(base.attNormal, 15);  // row 4
    AiPersonality learned = base;
    learned.attSniper = 77;
    learned.forget = 3;  // forgets whenever the coin says so
    d.ai[0]->setPersonality(learned);
    FighterMove throwMove;
    throwMove.id = 20;
    throwMove.category = 2;
    // One throw is recorded so the test can see forgetting clear it.
    d.ai[0]->harHook(event(FighterEventType::TAKE_HIT, 0, &throwMove));
    ASSERT_EQ(d.ai[0]->thrown(), 1);
    const FighterMove& punch = *d.fight.rec(0).move(42);
    int landed = 0;
    // Each landed punch gives forgetting a chance; the loop ends when the personality is back at
    // base, which must happen within 30 landings, and the throw count must be cleared too.
    while (d.ai[0]->personality() != base && landed < 30) {
        d.ai[0]->harHook(event(FighterEventType::LAND_HIT, 0, &punch));
        ++landed;
    }
    EXPECT_LT(landed, 30);
    EXPECT_EQ(d.ai[0]->thrown(), 0);
}

TEST(AiController, DemoScreensPausesAndMissingFighters) {
    struct Case {
        uint32_t ticks;
        bool warp;
        std::vector<ActionBits> expected;
    } cases[] = {{0, false, {}}, {255, false, {}}, {256, false, {P}}, {512, false, {P}}, {300, true, {P}}};
    // In the versus screen with no fighter, P goes out from tick 256 (nothing at 0 or 255, P at
    // 256 and 512), and with warp speed P goes out at 300.
    for (const auto& c : cases) {
        AiDuel d(4, 4, 1);
        d.view.scene = SceneId::VS;
        d.ai[0]->harObjId = 0;  // no fighter in the versus screen
        d.view.ticks = c.ticks;
        d.view.warp = c.warp;
        EXPECT_EQ(d.poll(0), c.expected) << c.ticks;
    }

    AiDuel e(6, 6, 1);
    // While paused, and then with an object id that matches no fixture object, polls send nothing.
    e.view.isPaused = true;
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(e.poll(0).empty());
    e.view.isPaused = false;
    e.ai[0]->harObjId = 999;
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(e.poll(0).empty());
}

TEST(AiController, FinishesAWonFight) {
    AiDuel d(6, 6, 1);
    FighterRecord& rec = d.fight.rec(0);
    // Move 60, category 12, is typed by the winner in fight state 2: K32 gives 2 as D on three
    // polls, then 3 with K as D | R | K.
    addMove(rec, 60, 12, "K32", 0);
    rec.state = FighterState::VICTORY;
    d.view.state = 2;
    d.view.winner = 0;
    std::vector<ActionBits> sent;
    for (int i = 0; i < 4; ++i) {
        auto v = d.poll(0);
        sent.insert(sent.end(), v.begin(), v.end());
    }
    EXPECT_EQ(sent, (std::vector<ActionBits>{D, D, D, D | R | K}));

    // The loser, and a robot 1 with both fighters facing right, send nothing.
    AiDuel l(6, 6, 1);
    addMove(l.fight.rec(0), 60, 12, "K2", 0);
    l.fight.rec(0).state = FighterState::VICTORY;
    l.view.state = 2;
    l.view.winner = 1;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(l.poll(0).empty());
    // The loser never selects the finishing move.
    EXPECT_EQ(l.ai[0]->selectedMove(), -1);

    AiDuel r(6, 6, 1, 1);
    addMove(r.fight.rec(0), 60, 12, "K2", 0);
    r.fight.rec(0).state = FighterState::VICTORY;
    r.fight.p[1]->direction = 1;
    r.view.state = 2;
    r.view.winner = 0;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(r.poll(0).empty());
}

TEST(AiController, TacticsSetTheirMovementAndAttack) {
    struct Case {
        AiTactic tactic;
        int robot;
        double x1;
        AiMovement movement;
        AiAttack attack;
        int attackTimer;
    } cases[] = {
        {AiTactic::FLY, 11, 200, AiMovement::HIGH_JUMP, AiAttack::JUMP, AiController::kAttackTimerAfterJump},
        {AiTactic::SHOOT, 11, 140, AiMovement::AVOID, AiAttack::RANGED, AiController::kAttackTimer},
        {AiTactic::SHOOT, 11, 200, AiMovement::NONE, AiAttack::RANGED, AiController::kAttackTimer},
        {AiTactic::PUSH, 11, 140, AiMovement::NONE, AiAttack::PUSH, AiController::kAttackTimer},
        {AiTactic::PUSH, 1, 140, AiMovement::NONE, AiAttack::HEAVY, AiController::kAttackTimer},
        {AiTactic::TURTLE, 11, 200, AiMovement::BLOCK, AiAttack::NONE, 0},
        {AiTactic::ESCAPE, 11, 140, AiMovement::AVOID, AiAttack::NONE, 0},
        {AiTactic::SPAM, 11, 140, AiMovement::NONE, AiAttack::LIGHT, AiController::kAttackTimer},
    };
    for (const auto& c : cases) {
        // Player 0 is at 110, so x1 140 is 30 pixels away and 200 is 90.
        AiDuel d(6, 6, 2, c.robot, 0, 0, 110, c.x1);
        // Setting 6 is nearly always smart; fix the draws by the seed.
        d.ai[0]->setPersonality(everything(100));
        d.ai[0]->setTactic(c.tactic);
        const AiTacticState& t = d.ai[0]->tactic();
        EXPECT_EQ(t.tacticType, c.tactic);
        EXPECT_EQ(t.moveType, c.movement) << aiTacticName(c.tactic);
        EXPECT_EQ(t.attackType, c.attack) << aiTacticName(c.tactic);
        EXPECT_EQ(t.attackTimer, c.attackTimer) << aiTacticName(c.tactic);
        // The movement timer is kMovementTimer when the tactic moves and 0 otherwise; SHOOT avoids
        // at 30 pixels but stands at 90, and PUSH turns into a HEAVY attack for robot 1.
        EXPECT_EQ(t.moveTimer, c.movement == AiMovement::NONE ? 0 : AiController::kMovementTimer);
    }
}

TEST(AiController, ChainTacticStartsWhenItsCategoryLands) {
    AiDuel d(6, 6, 4);
    d.ai[0]->setPersonality(everything(100));
    d.fight.rec(0).close = 1;
    d.ai[0]->setTactic(AiTactic::TRIP);
    ASSERT_EQ(d.ai[0]->tactic().attackType, AiAttack::TRIP);
    // Close by: no movement; the trip goes at once and a follow-up is set with
    // a chain on low moves that leaves no tactic.
    auto sent = d.poll(0);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], D | L | K);
    // Whether a follow-up tactic is left depends on the draws, so the chain is checked only when
    // one is.
    if (d.ai[0]->tactic().tacticType != AiTactic::NONE) {
        EXPECT_EQ(d.ai[0]->tactic().chainHitOn, 4);
        const FighterMove& low = *d.fight.rec(0).move(33);
        // Landing move 33, a low move, fires the chain, which clears both the tactic and
        // chainHitOn.
        d.ai[0]->harHook(event(FighterEventType::LAND_HIT, 0, &low));
        EXPECT_EQ(d.ai[0]->tactic().tacticType, AiTactic::NONE);
        EXPECT_EQ(d.ai[0]->tactic().chainHitOn, 0);
    }
    EXPECT_FALSE(d.ai[0]->debugLine().empty());
}

TEST(AiController, ThrownOftenAnswersCloseWithALowMove) {
    // After two throws a computer above setting 1 answers at distance class 0
    // (class 1 after three) with a low move, before anything else; that path
    // leaves the act timer alone.
    struct Case {
        int setting;
        int throws;
        double x1;
        bool answers;
    } cases[] = {
        {6, 2, 150, true}, {6, 1, 150, false}, {6, 2, 180, false},
        {6, 3, 180, true}, {2, 2, 150, true},  {1, 2, 150, false},
    };
    FighterMove throwMove;
    throwMove.id = 20;
    throwMove.category = 2;
    for (const auto& c : cases) {
        // Player 1 at 150 is 40 pixels away (class 0); at 180 it is 70 (class 1).
        AiDuel d(c.setting, 0, 7, 11, 0, 0, 110, c.x1);
        d.ai[0]->setPersonality(everything(-101));  // no tactic is viable
        for (int i = 0; i < c.throws; ++i) d.ai[0]->harHook(event(FighterEventType::TAKE_HIT, 0, &throwMove));
        d.fight.rec(0).close = 1;
        // With no tactic viable the poll sends nothing; an answer shows only as move 33 selected
        // with actTimer still -1.
        EXPECT_TRUE(d.poll(0).empty());
        const bool answered = d.ai[0]->selectedMove() == 33 && d.ai[0]->actTimer() == -1;
        EXPECT_EQ(answered, c.answers) << c.setting << " " << c.throws << " " << c.x1;
    }
}

TEST(AiController, JumpsOverAnAttackThatCanBeJumped) {
    // The enemy's frame carries uj: a sharp computer jumps (8, then 5).
    int jumps = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        AiDuel d(6, 0, seed);
        // The custom string gives player 1's frame the uj tag, and dynamicTick applies it before
        // the poll reads the frame.
        d.fight.p[1]->setCustomString("ujA20");
        d.fight.p[1]->dynamicTick();
        ASSERT_TRUE(d.fight.p[1]->frameIsSet(AnimTag::UJ));
        auto sent = d.poll(0);
        // A jump is up then neutral, both sent in a single poll.
        if (sent == std::vector<ActionBits>{U, N}) ++jumps;
    }
    // sharp at d 7 is one in three.
    EXPECT_GT(jumps, 5);
    // Of 40 seeds about 13 should jump; 5 and 25 leave room for the noise.
    EXPECT_LT(jumps, 25);
}
