#pragma once
// The robots, arenas and pilots a launch can name, by id and by name: what the
// game's files hold now, with the names the string table gives them.
#include <string>
#include <vector>

namespace kst {

class GameFiles;
class TextContext;

struct CatalogEntry {
    int id = 0;
    std::string name;  // empty when the string table has none
};

struct LaunchCatalog {
    std::vector<CatalogEntry> robots;  // fighter files that are there, 0..14
    std::vector<CatalogEntry> arenas;  // scene files "ARENA{n}.BK" that are there, 0..31
    std::vector<CatalogEntry> pilots;  // the built-in pilots 0..10
};

LaunchCatalog launchCatalogFrom(GameFiles& files, const TextContext& text);

}  // namespace kst
