/*
 * Picks and types out special and finishing moves for one controller. SpecialButton::poll keeps a
 * finisher goal that only rises while a finished round's fighter is in a finishing state. It asks
 * pickFinisher for a move within that goal and types it with typeMove. Outside a finish, a special
 * press goes through pickSpecial and typeMoveSequence. The goal is dropped on a new scene, while
 * the round is not over, or when the fighter is DONE, and one finishing move is not sent twice
 * within kResendTicks polls.
 */
#include "fight/move_button.h"

#include <algorithm>

namespace kst {

namespace {

// A finishing move is not sent again within this many polls.
constexpr int kResendTicks = 6;

bool finishingState(FighterState s) {
    return s == FighterState::VICTORY || s == FighterState::SCRAP || s == FighterState::DESTRUCTION;
}

// The goal a special press sets in each finishing state matches the tiers of finisherTier: 1, 2 or
// 3.
int stateGoal(FighterState s) {
    switch (s) {
        case FighterState::VICTORY:
            return 1;
        case FighterState::SCRAP:
            return 2;
        case FighterState::DESTRUCTION:
            return 3;
        default:
            return 0;
    }
}

// 3 fire and ice, 2 destruction, 1 scrap, 0 not a finisher.
int finisherTier(const MoveInfo& m) {
    // The bit-64 test comes first, so a move with that bit is tier 3 whatever its category.
    if (m.posConstraintsFull & 64) return 3;
    if (m.category == 13) return 2;
    if (m.category == 12) return 1;
    return 0;
}

std::optional<int> firstPlain(const MoveTable& moves, int category) {
    for (int id = 0; id < kMoveSlots; ++id) {
        const MoveInfo& m = moves[static_cast<size_t>(id)];
        // A plain move is neither chain-only nor tier 3, and the lowest such id wins.
        if (m.present && m.category == category && !(m.posConstraints & 2) && finisherTier(m) != 3) return id;
    }
    return std::nullopt;
}

}  // namespace

const MoveListEntry* pickSpecial(const std::vector<MoveListEntry>& list, bool airborne, ActionBits held,
                                 int direction) {
    std::vector<const MoveListEntry*> ground, air;
    for (const MoveListEntry& e : list) {
        if (e.kind == MoveListKind::SPECIAL) ground.push_back(&e);
        if (e.kind == MoveListKind::AIR) air.push_back(&e);
    }
    if (airborne) return air.empty() ? nullptr : air.front();
    if (ground.empty()) return nullptr;
    const ActionBits forward = direction < 0 ? action::LEFT : action::RIGHT;
    const ActionBits back = direction < 0 ? action::RIGHT : action::LEFT;
    size_t slot = 0;
    // Down outranks up, up outranks forward, and forward outranks back. Example: facing left
    // (direction -1) and holding only LEFT gives slot 1, the second ground special; with a single
    // ground special the first is returned.
    if (held & action::DOWN) {
        slot = 3;
    } else if (held & action::UP) {
        slot = 4;
    } else if (held & forward) {
        slot = 1;
    } else if (held & back) {
        slot = 2;
    }
    return slot < ground.size() ? ground[slot] : ground.front();
}

std::optional<int> pickFinisher(const FighterView& f, int goal) {
    if (!f.moves || goal < 1) return std::nullopt;
    // The frame's own move is used when it is a finisher no stronger than the goal. With goal 2, a
    // tier-3 move named by the frame is passed over and the state checks below decide.
    if (f.frameMove && *f.frameMove >= 0 && *f.frameMove < kMoveSlots) {
        const MoveInfo& m = (*f.moves)[static_cast<size_t>(*f.frameMove)];
        const int tier = m.present ? finisherTier(m) : 0;
        if (tier >= 1 && tier <= goal) return *f.frameMove;
    }
    if (f.state == FighterState::VICTORY && f.jf) return firstPlain(*f.moves, 12);
    // A destruction needs goal 2 or more, while the victory case needs only goal 1.
    if (goal >= 2 && f.state == FighterState::SCRAP && f.jf2) return firstPlain(*f.moves, 13);
    return std::nullopt;
}

std::vector<ActionBits> typeMove(const MoveInfo& move, int direction) {
    const std::string& s = move.moveString;
    // The first character names the button and the rest becomes the motion, as in buildMoveList.
    if (s.empty() || (s[0] != 'P' && s[0] != 'K')) return {};
    MoveListEntry e;
    e.button = s[0];
    e.inputs = enteredInputs(std::string_view(s).substr(1));
    return typeMoveSequence(e, direction);
}

std::vector<ActionBits> SpecialButton::poll(const std::optional<FighterView>& fighter, ActionBits held,
                                            bool special, FinisherPresses finishers, bool specialOn,
                                            bool finishersOn) {
    // Counts up to kResendTicks and stops there, so any longer wait still reads as ready.
    if (sinceLast_ < kResendTicks) ++sinceLast_;
    if (!fighter) {
        goal_ = 0;
        return {};
    }
    const FighterView& f = *fighter;
    // The goal lasts only within one finished round of one scene.
    if (f.sceneSerial != sceneSerial_ || !f.roundOver || f.state == FighterState::DONE) {
        goal_ = 0;
        sceneSerial_ = f.sceneSerial;
    }
    const bool finishing = finishersOn && f.roundOver && finishingState(f.state);
    if (finishing) {
        if (special && specialOn) goal_ = std::max(goal_, stateGoal(f.state));
        if (finishers.scrap) goal_ = std::max(goal_, 1);
        if (finishers.destruction) goal_ = std::max(goal_, 2);
        if (finishers.fireIce) goal_ = std::max(goal_, 3);
        const std::optional<int> move = pickFinisher(f, goal_);
        // A different move goes out at once, while the same move waits until kResendTicks polls
        // have passed since it was sent.
        if (!move || (*move == lastMove_ && sinceLast_ < kResendTicks)) return {};
        lastMove_ = *move;
        sinceLast_ = 0;
        return typeMove((*f.moves)[static_cast<size_t>(*move)], f.direction);
    }
    if (!special || !specialOn || !f.moveList) return {};
    const MoveListEntry* entry = pickSpecial(*f.moveList, f.airborne, held, f.direction);
    return entry ? typeMoveSequence(*entry, f.direction) : std::vector<ActionBits>{};
}

}  // namespace kst
