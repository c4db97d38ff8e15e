/*
 * Keeps robot definitions in a map keyed by id, each held as a shared pointer to a const
 * definition, so a definition already found stays alive after it is removed or replaced.
 */
#include "gen/definition_registry.h"

#include "gen/builtin_robots.h"

namespace kst::gen {

DefinitionRegistry DefinitionRegistry::withBuiltins() {
    DefinitionRegistry r;
    for (RobotDefinition& d : builtinDefinitions()) r.add(std::move(d));
    return r;
}

void DefinitionRegistry::add(RobotDefinition def) {
    int id = def.id;
    defs_[id] = std::make_shared<const RobotDefinition>(std::move(def));
}

void DefinitionRegistry::remove(int id) {
    defs_.erase(id);
}

std::shared_ptr<const RobotDefinition> DefinitionRegistry::find(int id) const {
    auto it = defs_.find(id);
    return it == defs_.end() ? nullptr : it->second;
}

}  // namespace kst::gen
