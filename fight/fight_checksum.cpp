/*
 * Folds the fight state into a 32-bit FNV-1a hash of whole words, so that two states can be
 * compared for exact equality.
 */
#include "fight/fight_checksum.h"

#include <bit>

#include "core/game_state.h"
#include "fight/fighter.h"

namespace kst {

void FightHash::number(double v) {
    // The exact bits are hashed, so 0.0 and -0.0 hash differently.
    auto bits = std::bit_cast<uint64_t>(v);
    word(static_cast<uint32_t>(bits));
    word(static_cast<uint32_t>(bits >> 32));
}

uint32_t fightChecksum(const GameState& gs) {
    FightHash h;
    h.word(static_cast<uint32_t>(gs.tick));
    h.word(gs.rand.seed());
    for (const PlayerSlot& p : gs.players) {
        const auto* o = dynamic_cast<const SceneObject*>(gs.findObject(p.harObjId));
        const FighterRecord* r = fighterOf(o);
        if (!o || !r) {
            // A missing fighter still adds one word rather than being skipped.
            h.word(0xFFFFFFFFu);
            continue;
        }
        h.number(o->posX);
        h.number(o->posY);
        h.number(o->velX);
        h.number(o->velY);
        h.number(r->health);
        h.number(r->endurance);
        h.word(static_cast<uint32_t>(r->state));
        h.word(static_cast<uint32_t>(r->animationId()));
        h.word(static_cast<uint32_t>(o->direction));
    }
    return h.value();
}

}  // namespace kst
