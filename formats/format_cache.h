#pragma once
// Fighter and scene models by file name, through the game file store: a mod's
// file wins over the game's and is completed from the game's own files first;
// the built models stay in the store's parse caches until a mod replaces the file.
#include <memory>
#include <string_view>

#include "data/game_files.h"
#include "formats/bk_scene.h"
#include "formats/fighter.h"

namespace kst {

// "FIGHTR{id}.AF"; a mod robot is completed from FIGHTR0.AF.
std::shared_ptr<const FighterData> loadAf(GameFiles& files, int robotId);
// A scene file by name; a mod arena is completed from ARENA0.BK and gets its
// ARENA{n}.WID attached when the mod provides one.
std::shared_ptr<const BkScene> loadBk(GameFiles& files, std::string_view name);

std::string fighterFileName(int robotId);

}  // namespace kst
