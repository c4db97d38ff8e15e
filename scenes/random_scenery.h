#pragma once
// The scenery that comes and goes at random in the ending and cut-scene scenes.
namespace kst {

class Scene;

// One dynamic tick's draw: each animation of the scene's BK file whose
// probability p is above 1 starts when the fight's generator gives 1 out of p,
// as a singleton behind everything (refused while it still plays).
void rollRandomScenery(Scene& scene);

}  // namespace kst
