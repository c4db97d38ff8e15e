#pragma once
// "audio/credits.ogg": the kit's credits song (kitCreditsModule) played
// through the game's own PSM player and encoded to Ogg Vorbis with
// libsndfile.
#include <cstdint>
#include <vector>

namespace kst::kit {

inline constexpr int kCreditsSongRate = 44100;

std::vector<uint8_t> buildCreditsSong();

// libsndfile stamps each Ogg stream with a random serial number; the kit
// gives every page a fixed one and recomputes the pages' checksums, so that
// the song has the same bytes on every build. Throws kst::Error when the
// bytes are not a sequence of whole Ogg pages.
void setOggSerial(std::vector<uint8_t>& ogg, uint32_t serial);

}  // namespace kst::kit
