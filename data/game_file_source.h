#pragma once
// Lets the fighter and scene cache read from the game file store: the mod
// overlay in front, the game's own files behind it. Pair it with
// GameFiles::onModFileChange so a re-registered name is parsed again.
#include "data/game_files.h"
#include "formats/format_cache.h"

namespace kst {

class GameFileSource final : public ClassicFileSource {
  public:
    explicit GameFileSource(const GameFiles& files) : files_(files) {}

    const std::vector<uint8_t>* modFile(const std::string& name) const override {
        return files_.modFile(name);
    }
    const std::vector<uint8_t>& gameFile(const std::string& name) const override { return files_.get(name); }
    bool hasGameFile(const std::string& name) const override { return files_.has(name); }

  private:
    const GameFiles& files_;
};

}  // namespace kst
