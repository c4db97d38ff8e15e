#pragma once
// The object pass of a dynamic tick, as the game runs it: every object
// advances, then every object moves, then each pair that may touch collides
// (earlier objects in the list first), then every object applies. The live
// objects are listed afresh for each step, so an object made in one step
// takes part in the next.
#include <cstddef>

#include "core/game_object.h"

namespace kst {

// Whether the collision pass pairs two objects.
bool collisionPairs(int groupA, int layersA, int groupB, int layersB);

// Each pair of `objs` that may touch collides, earlier objects first.
template <typename Objects>
void collideAll(const Objects& objs) {
    for (size_t i = 0; i < objs.size(); ++i) {
        GameObject& a = *objs[i];
        for (size_t j = i + 1; j < objs.size(); ++j) {
            GameObject& b = *objs[j];
            if (collisionPairs(a.collisionGroup(), a.collisionLayers(), b.collisionGroup(),
                               b.collisionLayers())) {
                a.collide(b);
            }
        }
    }
}

// `list()` gives the live objects (pointers of any kind to GameObjects), kept
// alive for as long as the returned list lives.
template <typename List>
void objectPass(List&& list) {
    for (const auto& o : list()) o->dynamicTickAdvance();
    for (const auto& o : list()) o->move();
    collideAll(list());
    for (const auto& o : list()) o->dynamicTickApply();
}

}  // namespace kst
