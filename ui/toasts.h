#pragma once
// Short messages shown one at a time, each for its duration, over everything
// else in the frame; later ones wait their turn.
#include <deque>
#include <memory>
#include <string>

#include "text/text_block.h"

namespace kst {

class DrawTarget;
class TextContext;

inline constexpr int kToastY = 4;
inline constexpr int kToastColor = 253;
inline constexpr int kToastShadowColor = 192;
inline constexpr int kToastShadowBits = 10;
inline constexpr int kToastMaxWidth = 296;

class Toasts {
  public:
    explicit Toasts(TextContext& text);
    ~Toasts();
    Toasts(const Toasts&) = delete;
    Toasts& operator=(const Toasts&) = delete;

    // Queues a message, already translated, for `ms` milliseconds of showing.
    void show(std::string message, int ms);
    // Time passing; a shown toast that has had its time gives way to the next.
    void advance(int ms);
    // The message shown now, empty when none.
    std::string current() const;
    size_t waiting() const { return queue_.size(); }
    // Drawn last, over the rest of the frame.
    void render(DrawTarget& draw);

  private:
    struct Toast {
        std::string message;
        int ms = 0;
    };
    TextContext& text_;
    std::deque<Toast> queue_;  // the front is shown
    int shownMs_ = 0;
    std::unique_ptr<TextBlock> block_;
    std::unique_ptr<Surface> shade_;
    int shadeW_ = 0, shadeH_ = 0;
};

}  // namespace kst
