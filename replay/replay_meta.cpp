/*
 * Converts the replays list's meta records to and from JSON text, and builds them for recordings
 * imported from files. replayMetaJson writes every field, and startHealth only when it is set.
 * parseReplayMeta reads them back, turning any missing or mistyped field into none rather than an
 * error. importedReplayMeta fills in only what a file's header can tell.
 */
#include "replay/replay_meta.h"

#include <nlohmann/json.hpp>

namespace kst {

namespace {

using nlohmann::json;

// Cuts spaces and tabs from both ends, so "  AB \t" gives "AB"; a string made only of these
// becomes empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string replayPlayerName(const std::string& name, int player) {
    std::string t = trimmed(name);
    // `player` counts from zero, so player 0 falls back to "PLAYER 1".
    return t.empty() ? "PLAYER " + std::to_string(player + 1) : t;
}

std::string replayMetaJson(const ReplayMeta& m) {
    json players = json::array();
    for (const ReplayPlayer& p : m.players) {
        players.push_back({{"name", p.name}, {"harId", p.harId}, {"pilotId", p.pilotId}});
    }
    json j = {{"created", m.created}, {"mode", m.mode},     {"players", players},
              {"arena", m.arena},     {"winner", m.winner}, {"rounds", {m.rounds[0], m.rounds[1]}},
              {"ticks", m.ticks},     {"kept", m.kept}};
    // With no startHealth the key is left out, and a parse reads it back as empty.
    if (m.startHealth) j["startHealth"] = *m.startHealth;
    // Names are the players' own bytes: invalid UTF-8 is replaced, never refused.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ReplayMeta> parseReplayMeta(const std::string& text) {
    // With exceptions turned off, text that fails to parse gives a discarded value; that value is
    // not an object, so it returns none here.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // at() throws on a missing key and get<> on a wrong type; both are json exceptions and are
    // caught below.
    try {
        ReplayMeta m;
        m.created = j.at("created").get<int64_t>();
        m.mode = j.at("mode").get<std::string>();
        const json& players = j.at("players");
        // Exactly two players are required, and exactly two round counts below; any other length
        // gives none.
        if (!players.is_array() || players.size() != 2) return std::nullopt;
        for (size_t i = 0; i < 2; ++i) {
            m.players[i].name = players[i].at("name").get<std::string>();
            m.players[i].harId = players[i].at("harId").get<int>();
            m.players[i].pilotId = players[i].at("pilotId").get<int>();
        }
        m.arena = j.at("arena").get<int>();
        m.winner = j.at("winner").get<int>();
        const json& rounds = j.at("rounds");
        if (!rounds.is_array() || rounds.size() != 2) return std::nullopt;
        m.rounds = {rounds[0].get<int>(), rounds[1].get<int>()};
        m.ticks = j.at("ticks").get<int64_t>();
        m.kept = j.at("kept").get<bool>();
        // A startHealth that is missing or not a number is ignored rather than refusing the
        // record.
        if (auto it = j.find("startHealth"); it != j.end() && it->is_number()) m.startHealth = it->get<int>();
        return m;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

ReplayMeta importedReplayMeta(const RecFile& rec, int64_t created) {
    ReplayMeta m;
    m.created = created;
    // Game mode 1 marks a tournament.
    m.mode = rec.gameMode == 1 ? "TOURNAMENT" : "IMPORTED";
    for (size_t i = 0; i < 2; ++i) {
        const PilotFileRecord& p = rec.pilots[i].record;
        m.players[i] = {replayPlayerName(p.player.name, static_cast<int>(i)), p.player.harId, p.pilotId};
    }
    m.arena = rec.arenaId;
    m.ticks = recEndTick(rec);
    // Imported recordings are kept, so pruning never deletes them; the winner stays -1 and the
    // rounds stay 0.
    m.kept = true;
    return m;
}

}  // namespace kst
