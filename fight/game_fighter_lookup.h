#pragma once
// The fighters of the running game as the special button sees them.
#include <map>
#include <memory>

#include "fight/move_button.h"

namespace kst {

class GameState;

class GameFighterLookup : public FighterLookup {
  public:
    explicit GameFighterLookup(const GameState& gs) : gs_(gs) {}
    std::optional<FighterView> fighter(ObjectId harObjId) const override;

  private:
    struct CachedList {
        std::weak_ptr<FighterData> file;
        std::vector<MoveListEntry> list;
    };
    const std::vector<MoveListEntry>& moveList(const std::shared_ptr<FighterData>& file) const;

    const GameState& gs_;
    // The move list of each fighter file, made once.
    mutable std::map<const FighterData*, CachedList> lists_;
};

}  // namespace kst
