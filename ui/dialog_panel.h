#pragma once
// A dialog as an overlay panel: the game pauses under it, and it closes once a
// button (or Escape, as CANCEL) has answered.
#include <memory>
#include <string>

#include "ui/menu_dialog.h"
#include "ui/overlay_panel.h"

namespace kst {

class DialogPanel : public OverlayPanel {
  public:
    DialogPanel(TextContext& text, std::unique_ptr<MenuDialog> dialog);

    bool back() override;
    bool action(ActionBits bits) override;
    bool pointer(int x, int y, PointerKind kind) override;
    void render(DrawTarget& draw) override;

  private:
    void settle() { finished = dialog_->done(); }

    std::unique_ptr<MenuDialog> dialog_;
};

}  // namespace kst
