#pragma once
// Robot id to definition: the built-in robots, workshop designs and mod robots
// with a workshop design register here.
#include <map>
#include <memory>

#include "gen/definition.h"

namespace kst::gen {

class DefinitionRegistry {
  public:
    // A registry holding the four built-in definitions.
    static DefinitionRegistry withBuiltins();

    void add(RobotDefinition def);  // replaces a definition with the same id
    void remove(int id);
    // None when nothing is registered under the id.
    std::shared_ptr<const RobotDefinition> find(int id) const;

  private:
    std::map<int, std::shared_ptr<const RobotDefinition>> defs_;
};

}  // namespace kst::gen
