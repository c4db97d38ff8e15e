#pragma once
// Parsed fighter and scene files by file name, with mod overlay files winning
// over the game's own and completed from them before use.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/af.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "formats/fighter.h"

namespace kst {

// Where the bytes come from: the game file store with the mod overlay in front.
// Names are given upper-cased.
class ClassicFileSource {
  public:
    virtual ~ClassicFileSource() = default;
    // The mod overlay's file of that name, or none.
    virtual const std::vector<uint8_t>* modFile(const std::string& name) const = 0;
    // The game's own file; throws "Game file not loaded: {name}" when absent.
    virtual const std::vector<uint8_t>& gameFile(const std::string& name) const = 0;
    virtual bool hasGameFile(const std::string& name) const = 0;
};

class FormatCache {
  public:
    explicit FormatCache(const ClassicFileSource& files) : files_(files) {}

    // FIGHTR{id}.AF; a mod robot is completed from FIGHTR0.AF first.
    std::shared_ptr<const FighterData> loadAf(int robotId);
    // A scene file by name; a mod arena is completed from ARENA0.BK and gets
    // its ARENA{n}.WID attached when the overlay has one.
    std::shared_ptr<const BkScene> loadBk(const std::string& name);
    bool fighterExists(int robotId) const;
    // Forgets a name (a mod re-registered it), so the next load parses again.
    void drop(const std::string& name);

    static std::string fighterFile(int robotId) { return "FIGHTR" + std::to_string(robotId) + ".AF"; }

  private:
    const AfFile& gameAf(const std::string& name);
    const BkFile& gameBk(const std::string& name);

    const ClassicFileSource& files_;
    std::map<std::string, std::shared_ptr<const FighterData>> fighters_;
    std::map<std::string, std::shared_ptr<const BkScene>> scenes_;
    // The game's own files that mod files are completed from.
    std::map<std::string, std::unique_ptr<AfFile>> baseAf_;
    std::map<std::string, std::unique_ptr<BkFile>> baseBk_;
};

std::string upperName(const std::string& name);

}  // namespace kst
