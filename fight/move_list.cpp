/*
 * Builds the list a fighter's moves are shown and typed from, and turns an entry back into action
 * values. buildMoveList takes throws, ground specials, air specials, scraps and destructions in
 * that order, each by slot id. It keeps moves with a P or K button and an all-digit motion, then
 * appends every fire-and-ice move. enteredInputs gives a motion in entry order, and
 * typeMoveSequence maps its digits through digitAction and adds the button.
 */
#include "fight/move_list.h"

#include <algorithm>
#include <array>

#include "formats/fighter.h"

namespace kst {

namespace {

bool isDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Reverses the stored motion, drops a leading 5 of the reversed string, and skips a 5 standing
// between two equal digits. Example: "6325" becomes "5236", then "236"; "656" becomes "66".
std::string enteredInputs(std::string_view motion) {
    std::string rev(motion.rbegin(), motion.rend());
    if (!rev.empty() && rev[0] == '5') rev.erase(0, 1);
    std::string out;
    for (size_t i = 0; i < rev.size(); ++i) {
        if (rev[i] == '5' && i > 0 && i + 1 < rev.size() && rev[i - 1] == rev[i + 1]) continue;
        out.push_back(rev[i]);
    }
    return out;
}

namespace {

// Only categories 2, 4 to 7, 12 and 13 reach the list; the rest return false and are skipped.
bool kindOf(int category, MoveListKind& kind) {
    switch (category) {
        case 2:
            kind = MoveListKind::THROW;
            return true;
        case 4:
        case 5:
        case 6:
            kind = MoveListKind::SPECIAL;
            return true;
        case 7:
            kind = MoveListKind::AIR;
            return true;
        case 12:
            kind = MoveListKind::SCRAP;
            return true;
        case 13:
            kind = MoveListKind::DESTRUCT;
            return true;
        default:
            return false;
    }
}

}  // namespace

const char* moveListKindName(MoveListKind k) {
    switch (k) {
        case MoveListKind::THROW:
            return "THROW";
        case MoveListKind::SPECIAL:
            return "SPECIAL";
        case MoveListKind::AIR:
            return "AIR";
        case MoveListKind::SCRAP:
            return "SCRAP";
        case MoveListKind::DESTRUCT:
            return "DESTRUCT";
        case MoveListKind::FIRE_ICE:
            return "FIRE & ICE";
    }
    return "";
}

std::vector<MoveListEntry> buildMoveList(const MoveTable& moves, const std::map<int, std::string>& names) {
    std::vector<MoveListEntry> list;
    constexpr std::array kKinds{MoveListKind::THROW, MoveListKind::SPECIAL, MoveListKind::AIR,
                                MoveListKind::SCRAP, MoveListKind::DESTRUCT};
    // The outer loop over kinds groups the list by kind, with id order inside each kind.
    for (MoveListKind want : kKinds) {
        for (int id = 0; id < kMoveSlots; ++id) {
            const MoveInfo& m = moves[id];
            MoveListKind kind;
            if (!m.present || !kindOf(m.category, kind) || kind != want) continue;
            if (m.posConstraints & 2) continue;  // chain-only
            const std::string& s = m.moveString;
            if (s.empty() || (s[0] != 'P' && s[0] != 'K')) continue;
            std::string_view motion = std::string_view(s).substr(1);
            if (!isDigits(motion)) continue;
            auto named = names.find(id);
            // A motion that is empty or a single digit among 1, 2, 3, 4 and 6 counts as trivial.
            // Such non-throw moves are listed only when `names` labels them.
            bool trivial =
                motion.empty() ||
                (motion.size() == 1 && std::string_view("12346").find(motion[0]) != std::string_view::npos);
            if (kind != MoveListKind::THROW && trivial && named == names.end()) continue;
            MoveListEntry e;
            e.kind = kind;
            e.button = s[0];
            e.inputs = enteredInputs(motion);
            e.category = m.category;
            e.moveString = s;
            e.moveId = id;
            e.label = named != names.end() ? named->second : moveListKindName(kind);
            // Among entries with the same kind, button and inputs, only the first by id is kept.
            bool duplicate = std::any_of(list.begin(), list.end(), [&](const MoveListEntry& o) {
                return o.kind == e.kind && o.button == e.button && o.inputs == e.inputs;
            });
            if (!duplicate) list.push_back(std::move(e));
        }
    }
    for (int id = 0; id < kMoveSlots; ++id) {
        const MoveInfo& m = moves[id];
        // All three bits must be set. Fire-and-ice moves skip the kind, chain-only, digit and
        // duplicate checks above and always come after the other kinds.
        constexpr int kFireIce = 64 | 8192 | 16384;
        if (!m.present || (m.posConstraintsFull & kFireIce) != kFireIce) continue;
        MoveListEntry e;
        e.kind = MoveListKind::FIRE_ICE;
        const std::string& s = m.moveString;
        // An empty move string still gets a P button and no inputs, and a motion that is not all
        // digits leaves inputs empty.
        e.button = s.empty() ? 'P' : s[0];
        if (s.size() > 1 && isDigits(std::string_view(s).substr(1))) e.inputs = enteredInputs(s.substr(1));
        e.category = m.category;
        e.moveString = s;
        e.moveId = id;
        auto named = names.find(id);
        e.label = named != names.end() ? named->second : moveListKindName(e.kind);
        list.push_back(std::move(e));
    }
    return list;
}

std::vector<ActionBits> typeMoveSequence(const MoveListEntry& entry, int direction) {
    std::vector<ActionBits> seq;
    for (char c : entry.inputs) seq.push_back(digitAction(c - '0', direction));
    ActionBits button = entry.button == 'K' ? action::KICK : action::PUNCH;
    // The button joins the last value. For example, inputs "236" with P end with digit 6's value
    // ORed with PUNCH. After no inputs or a trailing NEUTRAL, the button is sent as a value of its
    // own.
    if (seq.empty() || seq.back() == action::NEUTRAL) {
        seq.push_back(button);
    } else {
        seq.back() |= button;
    }
    return seq;
}

std::vector<MoveListEntry> buildMoveList(const FighterData& file, const std::map<int, std::string>& names) {
    MoveTable table;
    for (int i = 0; i < kMoveSlots; ++i) {
        // Slots for which afMove returns null keep the table's default MoveInfo.
        const FighterMove* mv = afMove(file, i);
        if (!mv) continue;
        MoveInfo& info = table[static_cast<size_t>(i)];
        info.present = true;
        info.moveString = mv->moveString;
        info.category = mv->category;
        info.posConstraints = mv->posConstraints;
        info.posConstraintsFull = mv->posConstraintsFull;
    }
    return buildMoveList(table, names);
}

}  // namespace kst
