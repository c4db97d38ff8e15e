#pragma once
// The system keyboard layout as SDL reports it.
#include "fight/key_names.h"

namespace kst {

class SdlKeyboardLayout : public KeyboardLayoutLookup {
  public:
    char32_t keyCharacter(std::string_view code) const override;
};

}  // namespace kst
