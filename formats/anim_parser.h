#pragma once
// Turns the text of an animation string into its frames. Strings come from
// classic files, mods and the studio, so any text is accepted: what cannot be
// read is skipped the way the classic game skipped it, never refused.
#include <string_view>

#include "formats/anim_script.h"

namespace kst {

// Parses without caching; players go through AnimationScriptCache so that the
// same text yields the same shared script.
AnimationScript parseAnimationScript(std::string_view text);

}  // namespace kst
