// Animation strings come from fighter and scene files and from mods: any bytes
// must parse without fault, and a play cursor must step over the result safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/anim_bounds.h"
#include "formats/anim_cache.h"
#include "formats/anim_reader.h"

using namespace kst;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void checkScript(const AnimationScript& script, std::string_view text) {
    // Every frame consumes at least its letter.
    check(static_cast<size_t>(script.frameCount()) <= text.size());
    check(script.starts().size() == script.frames().size());
    int64_t at = 0;
    for (size_t i = 0; i < script.frames().size(); ++i) {
        const AnimationFrame& f = script.frames()[i];
        check(f.sprite() >= 0 && f.sprite() < 26);
        check(f.tickLen() >= -32768 && f.tickLen() <= 32767);
        check(script.starts()[i] == at);
        at += f.tickLen();
        for (const AnimationTag& t : f.tags()) {
            check(f.has(t.key));
            const AnimTagInfo* info = animTagInfo(t.key);
            check(info != nullptr || t.key == AnimTag::INVALID);
            check(!info || info->hasParam == t.hasParam);
            check(t.hasParam || t.key == AnimTag::INVALID || t.value == 0);
        }
        check(spawnCount(f) >= 0 && spawnCount(f) <= kMaxSpawnsPerEntry);
        check(spawnRandomSpan(f, AnimTag::MRX) >= 0 && spawnRandomSpan(f, AnimTag::MRY) >= 0);
        check(soundIdForEntry({}, f.get(AnimTag::S)) == -1);
    }
    check(script.totalTicks() == at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AnimationScriptCache cache;
    auto script = cache.parse(text);
    check(cache.parse(text) == script);
    check(script->source() == text);
    checkScript(*script, text);

    // Play the script the way an object does: step, honour `d` loops, repeat at
    // the end, and ask the queries a player asks on the way.
    ScriptReader reader;
    reader.load(script);
    reader.markEntered();
    for (int step = 0; step < 256; ++step) {
        const AnimationFrame* f = reader.frame();
        if (reader.frameChanged() && f) {
            int index = script->frameIndexAt(reader.tick());
            check(script->frame(index) == f);
            check(script->tickPosAtFrame(index) <= reader.tick());
            script->nextFrameWithTag(AnimTag::X_EQ, reader.tick());
            script->nextFrameWithSprite(f->sprite(), reader.tick());
            script->isLastFrame(f);
        }
        reader.markPrevious();
        if (f && f->has(AnimTag::D)) {
            int n = f->get(AnimTag::D);
            reader.seek(n >= 0 ? int64_t{n} + 1 : script->totalTicks() + n);
        } else {
            reader.advance(step % 17 == 16 ? -1 : 1);
        }
        if (!reader.frame()) reader.reset();  // repeat
    }
    script->lastFrameSprite();
    return 0;
}
