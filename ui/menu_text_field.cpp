/*
 * Holds the text as UTF-32 with a caret index and an input-method composition. Keyboard keys pass
 * through keyEvent, typedChar and accepts; pad actions pass through action and turn, which steps
 * characters over the wheel. shown builds the displayed string: the caret glyph is inserted at the
 * caret for the keyboard, or written over the caret's character for a pad. render then redraws
 * that covered character in colour 0. finish runs onDone and ends pad editing. The text never
 * grows past capacity - 1 characters.
 */
#include "ui/menu_text_field.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

#include "core/draw_target.h"
#include "text/cp437.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"
#include "text/utf8.h"

namespace kst {

namespace {

// True only for alphabetic code points of the Latin script; a failed script lookup counts as
// false.
bool isLatinLetter(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return u_isalpha(static_cast<UChar32>(c)) &&
           uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_LATIN && U_SUCCESS(status);
}

// The base letter of an accented one ("é" -> "e"); none when there is nothing to strip.
std::optional<char32_t> accentStripped(char32_t c) {
    // NFD splits an accented letter into its base and combining marks; a result of one code point
    // means there was nothing to strip.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString d = nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    if (U_FAILURE(status) || d.countChar32() < 2) return std::nullopt;
    return static_cast<char32_t>(d.char32At(0));
}

// A word of letters of another script (a layout that types Cyrillic or Greek).
bool nonLatinWord(const std::u32string& text) {
    // Latin and Common-script letters do not count; one letter of any other script makes the whole
    // text count.
    for (char32_t c : text) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &status);
        if (u_isalpha(static_cast<UChar32>(c)) && s != USCRIPT_LATIN && s != USCRIPT_COMMON) return true;
    }
    return false;
}

// Maps the physical key code to a character: "KeyQ" gives 'q', or 'Q' with shift; "Digit5" or
// "Numpad5" gives '5'; any other code gives none.
std::optional<char32_t> physicalChar(const KeyPress& key) {
    const std::string& code = key.code;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return key.shift ? char32_t(code[3]) : char32_t(code[3] - 'A' + 'a');
    for (const char* prefix : {"Digit", "Numpad"}) {
        std::string_view p(prefix);
        if (code.size() == p.size() + 1 && code.starts_with(p) && code.back() >= '0' && code.back() <= '9')
            return char32_t(code.back());
    }
    return std::nullopt;
}

}  // namespace

MenuTextField::MenuTextField(std::string t, int cap, Handler done)
    : capacity(std::max(cap, 1)), wheel(utf8ToU32(kTextFieldWheel)), onDone(std::move(done)) {
    // setText applies the capacity cut; capacity 4 keeps three characters.
    setText(t);
}

void MenuTextField::setText(const std::string& utf8) {
    text_ = utf8ToU32(utf8);
    // Pasted or stored text longer than the field is cut.
    if (text_.size() > static_cast<size_t>(capacity - 1)) text_.resize(static_cast<size_t>(capacity - 1));
    // The caret starts at the end of the text.
    caret_ = text_.size();
}

void MenuTextField::setComposition(const std::string& utf8) {
    composition_ = utf8ToU32(utf8);
    // The composition gets only the room left after the text; capacity 8 with 5 characters typed
    // allows 2.
    const auto limit = static_cast<size_t>(std::max(capacity - 1, 0));
    const size_t room = limit > text_.size() ? limit - text_.size() : 0;
    if (composition_.size() > room) composition_.resize(room);
}

std::string MenuTextField::value() const {
    std::string s = u32ToUtf8(text_);
    // Only ASCII spaces are trimmed; text of spaces alone gives an empty value.
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool MenuTextField::accepts(char32_t c) const {
    bool ok = false;
    // Printable ASCII except '@' and '~'; control characters and 127, the caret glyph, are
    // refused.
    if (c >= 32 && c <= 126) {
        ok = c != U'@' && c != U'~';
    } else if (c > 127 && isLatinLetter(c)) {
        // Before init there is no environment, so only the CP437 mapping can admit a letter above
        // 127.
        const BitmapFont* f = env() ? env()->text.font(font) : nullptr;
        ok = unicodeToCp437(c).has_value() || (f && f->lookup(c));
    }
    return ok && (!filter || filter(c));
}

std::optional<char32_t> MenuTextField::typedChar(const KeyPress& key) const {
    // Ctrl, Alt or Meta combinations type nothing unless AltGr is also set.
    if ((key.ctrl || key.alt || key.meta) && !key.altGr) return std::nullopt;
    std::u32string t = utf8ToU32(key.text);
    if (t.size() == 1) {
        char32_t c = t[0];
        // A Latin letter the game can neither show nor store becomes its plain letter.
        if (c > 127 && isLatinLetter(c) && !accepts(c)) {
            if (auto plain = accentStripped(c)) c = *plain;
        }
        return accepts(c) ? std::optional<char32_t>(c) : std::nullopt;
    }
    // Text of zero or several code points: a layout of another script types nothing, else the
    // physical key's letter or digit is tried.
    if (nonLatinWord(t)) return std::nullopt;
    if (auto c = physicalChar(key); c && accepts(*c)) return c;
    return std::nullopt;
}

void MenuTextField::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    // Sized from shown() at init, with a margin of 1 on every side.
    block_ = makeBlock(font, shown());
    block_->setMargin(1, 1, 1, 1);
    under_ = makeBlock(font, "");
    int textH = block_->height();
    // The 4 extra pixels match the 2-pixel inset on each side used in render; a frame adds 2 to
    // the height.
    askSize(block_->width() + 4, frame ? textH + 2 : textH);
}

void MenuTextField::layout(int bx, int by, int bw, int bh) {
    MenuWidget::layout(bx, by, bw, bh);
    // The frame is rebuilt at every layout, 4 narrower than the box; a box 4 wide or less gets
    // none.
    frame_.reset();
    if (frame && bw > 4 && bh > 0) {
        frame_ = std::make_unique<Surface>(bw - 4, bh);
        frame_->rect(0, 0, bw - 4, bh, 1);
    }
}

std::string MenuTextField::shown() const {
    std::u32string s = text_;
    // The caret shows only while selected, and with a pad caret only while pad editing.
    if (selected && (padCaret_ ? padEditing() : true)) {
        // A pad caret overwrites the character at the caret; otherwise composition and caret are
        // inserted, so "AB" with caret 1 and composition "x" shows "Ax", the caret, then "B".
        if (padCaret_ && caret_ < s.size()) {
            s[caret_] = kTextFieldCaret;
        } else {
            std::u32string at = composition_;
            at.push_back(kTextFieldCaret);
            s.insert(std::min(caret_, s.size()), at);
        }
    }
    return u32ToUtf8(s);
}

void MenuTextField::render(DrawTarget& draw) {
    if (!block_) return;
    if (frame_)
        draw.drawFull(*frame_, x + 2, y, frame_->w, frame_->h, 0, 0, kTextFieldFrameColor - 1, 255, 255, 0,
                      0);
    block_->set(shown());
    // The box is kept at least 1 by 1.
    block_->setBox(std::max(w - 4, 1), std::max(h, 1));
    block_->setHAlign(halign);
    block_->setVAlign(VAlign::MIDDLE);
    block_->setColor(stateColor());
    DrawTargetGlyphSink sink(draw);
    block_->draw(sink, x + 2, y);
    // Under a pad's caret the character stays readable, in colour 0 over the block.
    if (selected && padCaret_ && padEditing() && caret_ < text_.size()) {
        // Position of the caret glyph in the laid-out block, where the covered character is
        // redrawn.
        auto [px, py] = block_->glyphPos(caret_);
        std::string one;
        appendUtf8(one, text_[caret_]);
        under_->set(one);
        under_->setColor(0);
        under_->draw(sink, x + 2 + px, y + py);
    }
}

void MenuTextField::insert(char32_t c) {
    // Any typed character ends the composition, even one dropped because the field is full.
    composition_.clear();
    if (text_.size() >= static_cast<size_t>(capacity - 1)) return;
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), c);
    ++caret_;
}

void MenuTextField::finish() {
    // Keeps the widget alive while onDone runs.
    auto keep = weak_from_this().lock();
    // A field that edits by default stays in pad editing.
    if (!editsByDefault) editing_ = false;
    playSound(kMenuPressSound);
    if (onDone) {
        // A copy runs, so the handler may be reset during its own call.
        Handler run = onDone;
        run(*this);
    }
}

bool MenuTextField::keyEvent(const KeyPress& key) {
    // Any key returns the caret to the inserted form.
    padCaret_ = false;
    const std::string& code = key.code;
    if (code == "Backspace") {
        // Backspace erases the character before the caret and moves the caret back onto its place.
        if (caret_ > 0) text_.erase(--caret_, 1);
        return true;
    }
    if (code == "Delete") {
        if (caret_ < text_.size()) text_.erase(caret_, 1);
        return true;
    }
    if (code == "ArrowLeft") {
        if (caret_ > 0) --caret_;
        return true;
    }
    if (code == "ArrowRight") {
        if (caret_ < text_.size()) ++caret_;
        return true;
    }
    if (code == "Enter" || code == "NumpadEnter") {
        finish();
        return true;
    }
    if (auto c = typedChar(key)) {
        insert(*c);
        return true;
    }
    // Unused keys go on as menu actions.
    return false;
}

void MenuTextField::turn(int step) {
    if (wheel.empty()) return;
    const int n = static_cast<int>(wheel.size());
    // At the end of the text a turn appends, if there is room, and the caret stays where it was.
    if (caret_ >= text_.size()) {
        if (text_.size() >= static_cast<size_t>(capacity - 1)) return;
        // Turning past the end appends the wheel's first (or last) character.
        text_.push_back(wheel[step > 0 ? 0 : n - 1]);
        return;
    }
    auto it = std::find(wheel.begin(), wheel.end(), text_[caret_]);
    // A character missing from the wheel starts from an end: step 1 gives at -1 and so index 0,
    // step -1 gives index n - 1, the same as appending.
    int at = it == wheel.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - wheel.begin());
    // The double modulo wraps both ways; on the 37-character wheel, 'Z' at 36 plus 1 gives 0, the
    // digit zero.
    text_[caret_] = wheel[((at + step) % n + n) % n];
}

int MenuTextField::action(ActionBits bits, ControllerType source) {
    // Keyboard and other sources only finish on punch; they move and edit through keyEvent
    // instead.
    if (source != ControllerType::GAMEPAD) {
        padCaret_ = false;
        if (bits & action::PUNCH) {
            finish();
            return kActionUsed;
        }
        return kActionUnused;
    }
    padCaret_ = true;
    // Outside pad editing, only a punch starts it, and the caret is clamped to the text.
    if (!padEditing()) {
        if (!(bits & action::PUNCH)) return kActionUnused;
        editing_ = true;
        caret_ = std::min(caret_, text_.size());
        playSound(kMenuPressSound);
        return kActionUsed;
    }
    if (bits & action::PUNCH) {
        finish();
    } else if (bits & action::KICK) {
        // A field that edits by default cannot leave editing, so kick goes on to the menu.
        if (editsByDefault) return kActionUnused;
        editing_ = false;
    } else if (bits & action::LEFT) {
        if (caret_ > 0) --caret_;
    } else if (bits & action::RIGHT) {
        // The caret stops at the text's end and at index capacity - 2, the last slot; with
        // capacity 9, a full 8-character text keeps the caret at 7 or lower.
        if (caret_ < text_.size() && caret_ < static_cast<size_t>(capacity - 2)) ++caret_;
    } else if (bits & action::UP) {
        turn(1);
    } else if (bits & action::DOWN) {
        turn(-1);
    } else {
        return kActionUnused;
    }
    return kActionUsed;
}

void MenuTextField::free() {
    // Drops the callbacks; typing still works, but finish then calls nothing.
    filter = nullptr;
    onDone = nullptr;
}

}  // namespace kst
