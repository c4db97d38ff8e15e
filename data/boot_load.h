#pragma once
// Filling the game file store at boot: the shipped files listed by the manifest,
// else the player's stored import; when neither is there the boot shows the
// import screen and puts what it returns into the store.
#include <functional>

#include "data/game_files.h"

namespace kst {

class ObjectStore;

enum class BootFiles {
    LOADED,        // from the data folder
    RESTORED,      // from the stored import
    NEEDS_IMPORT,  // neither: run the import screen
};

// progress gets 0 to 0.8 while the manifest's files load.
BootFiles loadGameFiles(GameFiles& files, ObjectStore& store, const std::function<void(double)>& progress);

}  // namespace kst
