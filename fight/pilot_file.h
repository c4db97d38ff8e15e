#pragma once
// The fight's pilot and the classic pilot record of tournament files, careers
// and recordings: what one holds of the other.
#include "fight/pilot.h"
#include "formats/pilot_record.h"

namespace kst {

// The fields the pilot has, laid over `base` (a record read earlier keeps what
// the pilot does not name). `palette` is written as the 48 colours.
PilotFileRecord pilotFileRecord(const PilotRecord& pilot, const std::array<Rgb, 48>& palette,
                                PilotFileRecord base = {});

// The fight's pilot of a record: its colour choices, statistics and upgrades.
// The record's 48 colours are not taken: callers that want them set `palette`.
PilotRecord pilotFromFile(const PilotFileRecord& record);

}  // namespace kst
