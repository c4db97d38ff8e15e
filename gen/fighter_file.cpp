/*
 * Turns a built fighter into the fighter file model. Fixed header values, the stats and the sound
 * table are copied first. Then, for each occupied move slot, the template's fields are narrowed to
 * the file's widths and its sprites get encoded pixel data. fighterFileBytes builds a definition
 * and writes the result in one step.
 */
#include "gen/fighter_file.h"

#include <memory>

namespace kst::gen {

AfFile fighterFile(const BuiltFighter& f, int fighterId, int upwardsJumpFrameLimit) {
    AfFile af;
    af.fighterId = static_cast<uint16_t>(fighterId);
    // execWindow, version1 and aiProjectileYThreshold are fixed values that every generated file
    // carries.
    af.execWindow = 10;
    af.endurance = static_cast<uint32_t>(f.endurance);
    af.upwardsJumpFrameLimit = static_cast<uint8_t>(upwardsJumpFrameLimit);
    af.health = static_cast<uint16_t>(f.health);
    af.forwardSpeed = f.forwardSpeed;
    af.reverseSpeed = f.reverseSpeed;
    af.jumpSpeed = f.jumpSpeed;
    af.fallSpeed = f.fallSpeed;
    af.version1 = 50;
    af.aiProjectileYThreshold = 20;
    for (size_t i = 0; i < af.soundTable.size() && i < f.soundTable.size(); ++i)
        af.soundTable[i] = f.soundTable[i];
    // A shared picture carries the length of the data it shares, as a parsed file does.
    std::array<SpriteBytes, 256> byIndex{};
    // A shared sprite reads the data stored under its index by an earlier non-shared sprite.
    // buildFighter registers pictures in ascending move id, the same order as this loop, so that
    // earlier sprite is met first.
    for (int id = 0; id < kAfMoveSlots; ++id) {
        if (!f.moves[id]) continue;
        const BuiltMove& bm = *f.moves[id];
        const MoveTemplate& t = bm.tmpl;
        AfMove m;
        m.body.coords = bm.hitPoints;
        m.body.animString = t.anim;
        m.body.extraStrings = t.extras;
        for (const BuiltSprite& bs : bm.sprites) {
            Sprite s;
            s.posX = static_cast<int16_t>(bs.posX);
            s.posY = static_cast<int16_t>(bs.posY);
            s.width = static_cast<uint16_t>(bs.w);
            s.height = static_cast<uint16_t>(bs.h);
            s.index = bs.index;
            s.missing = bs.missing;
            if (bs.missing) {
                s.data = byIndex[bs.index];
            } else {
                s.data =
                    std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(bs.pixels, bs.w, bs.h));
                byIndex[bs.index] = s.data;
            }
            m.body.sprites.push_back(std::move(s));
        }
        // Plain casts narrow the template fields to the file's widths, so values outside a field's
        // range wrap.
        m.aiFlags = static_cast<uint16_t>(t.aiFlags);
        m.posConstraint = static_cast<uint16_t>(t.posConstraint);
        m.playIfHit = static_cast<uint8_t>(t.playIfHit);
        m.category = static_cast<uint8_t>(t.category);
        m.blockDamage = static_cast<uint8_t>(t.blockDamage);
        m.blockStun = static_cast<uint8_t>(t.blockStun);
        m.successorId = static_cast<uint8_t>(t.successorId);
        m.damageAmount = static_cast<uint8_t>(t.damage);
        m.throwDuration = static_cast<uint8_t>(t.throwDuration);
        m.extraStringSelector = static_cast<uint8_t>(t.extraStringSelector);
        m.points = static_cast<uint8_t>(t.points);
        m.moveString = t.moveString;
        m.footerString = t.footer;
        af.moves[id] = std::move(m);
    }
    return af;
}

std::vector<uint8_t> fighterFileBytes(const RobotDefinition& def, int threads, int fighterId,
                                      int upwardsJumpFrameLimit) {
    // threads only changes how fast the frames are drawn, not the bytes produced.
    return writeAf(fighterFile(buildFighter(def, threads), fighterId, upwardsJumpFrameLimit));
}

}  // namespace kst::gen
