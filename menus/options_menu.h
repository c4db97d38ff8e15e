#pragma once
// The OPTIONS pages: GAMEPLAY with ADVANCED, CONTROLS, GRAPHICS with its
// three pages, SOUND, and the language panel. Every change is written into the
// live settings and applied at once; only ADVANCED's four percentages wait for
// its DONE.
#include <cstdint>
#include <memory>

#include "audio/music_library.h"
#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

// The OPTIONS page's items, by id.
inline constexpr int kOptionsGameplayId = 4901;
inline constexpr int kOptionsControlsId = 4902;
inline constexpr int kOptionsGraphicsId = 4903;
inline constexpr int kOptionsSoundId = 4904;
inline constexpr int kOptionsLanguageId = 4905;

// How long REMOVE SONGS waits for its second press, in ticks.
inline constexpr int kPressAgainTicks = 120;

std::shared_ptr<Menu> makeOptionsMenu(MenuServices& services);

// The main menu scene rebuilds its frame after a language switch: this opens a
// fresh OPTIONS page as `parent`'s submenu with LANGUAGE selected.
void openOptionsAtLanguage(Menu& parent, MenuServices& services);

// ADVANCED's percentage lists: position i stands for base + i * step.
struct PercentList {
    int base, step, count;
};
inline constexpr PercentList kThrowRangeList{0, 20, 16};
inline constexpr PercentList kJumpHeightList{80, 5, 11};
inline constexpr PercentList kVitalityList{80, 20, 17};
inline constexpr PercentList kBlockDamageList{0, 5, 8};

// The position a stored value starts from: the inverse truncated, clamped to the list.
int percentPosition(const PercentList& list, int value);

}  // namespace kst
