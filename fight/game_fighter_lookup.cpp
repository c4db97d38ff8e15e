/*
 * Answers questions about a fighter object for other systems. fighter() finds the object by id in
 * the game state and copies its facing, airborne flag, state, frame tags and pointers into a
 * FighterView. moveList() builds each fighter file's move list once and caches it.
 */
#include "fight/game_fighter_lookup.h"

#include "core/game_state.h"
#include "fight/object_world.h"
#include "fight/scene_object.h"

namespace kst {

const std::vector<MoveListEntry>& GameFighterLookup::moveList(
    const std::shared_ptr<FighterData>& file) const {
    // Entries of files that are gone would otherwise answer for a new file at the same address.
    std::erase_if(lists_, [](const auto& e) { return e.second.file.expired(); });
    // The cache is keyed by the raw file pointer; the weak reference only tells when that file has
    // expired.
    auto [it, added] = lists_.try_emplace(file.get());
    if (added) {
        it->second.file = file;
        it->second.list = buildMoveList(*file);
    }
    return it->second.list;
}

std::optional<FighterView> GameFighterLookup::fighter(ObjectId harObjId) const {
    // Id 0 names no object.
    if (harObjId == 0) return std::nullopt;
    const auto* obj = dynamic_cast<const SceneObject*>(gs_.findObject(harObjId));
    const FighterRecord* rec = fighterOf(obj);
    if (!rec || !rec->afData) return std::nullopt;
    FighterView v;
    v.direction = obj->direction;
    v.airborne = obj->isAirborne();
    v.state = rec->state;
    v.roundOver = obj->world.roundOver();
    if (obj->frameIsSet(AnimTag::JN)) v.frameMove = obj->frameGet(AnimTag::JN);
    v.jf = obj->frameIsSet(AnimTag::JF);
    v.jf2 = obj->frameIsSet(AnimTag::JF2);
    // The view points into the record and into the cache, so it stays valid only while both of
    // those do.
    v.moves = &rec->moves;
    v.moveList = &moveList(rec->afData);
    v.sceneSerial = gs_.sceneSerial;
    return v;
}

}  // namespace kst
