/*
 * Runs an overlay that chooses files or a folder. open sets the folder and calls list, which
 * rebuilds entries_ as optional command rows (use folder, add marked, parent), then sorted
 * folders, then sorted, filtered files. focus_ and scroll_ index that one vector, and moveFocus
 * keeps the focus inside the kPickerRows visible rows. Keys, pad actions and the pointer all end
 * in moveFocus or activate. activate opens folders, toggles marks on files or calls finish, which
 * hands the chosen paths to the callback. marked_ is kept across folder changes, so files from
 * several folders can be chosen together.
 */
#include "menus/file_picker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/sound_sink.h"
#include "menus/file_picker_texts.h"
#include "text/text_context.h"
#include "text/utf8.h"
#include "ui/overlay_colors.h"

namespace kst {

namespace {

namespace txt = file_picker_text;
namespace fs = std::filesystem;

constexpr int kPathY = 22;
// Rows start at y 36 and step 10 pixels; rowAt inverts this, so y 35 to 44 is visible row 0 and y
// 45 is row 1.
constexpr int kFirstRowY = 36, kRowStep = 10;
constexpr int kRowX = 16, kRowW = 288;
constexpr int kFooterY = 181;
constexpr int kCentreBoxX = 10, kCentreBoxW = 300;
// Small-font characters a row shows before it is cut.
constexpr size_t kNameChars = 46;
// Sound ids passed to playSound for a focus change and a press.
constexpr int kFocusSound = 19, kPressSound = 20;

// Outside bytes shown as text: malformed UTF-8 becomes U+FFFD; long names are cut with "...".
std::string shownName(const std::string& raw, size_t limit = kNameChars) {
    // Counts code points rather than bytes. With the limit 46, a 50-character name keeps 43
    // characters plus "...", which makes 46.
    std::u32string chars = utf8ToU32(raw);
    if (chars.size() > limit) {
        chars.resize(limit - 3);
        chars += U"...";
    }
    return u32ToUtf8(chars);
}

// The end of a long path, so the folder itself stays in view.
std::string shownPath(const std::string& raw) {
    std::u32string chars = utf8ToU32(raw);
    constexpr size_t kLimit = kNameChars + 2;
    // The limit is 48: a 60-character path becomes "..." plus its last 45 characters.
    if (chars.size() > kLimit) chars = U"..." + chars.substr(chars.size() - (kLimit - 3));
    return u32ToUtf8(chars);
}

std::string lower(std::string s) {
    // Folds byte by byte, so only ASCII letters change case; the unsigned char cast keeps tolower
    // defined for the bytes of multibyte characters.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool hidden(const std::string& name) {
    // Names starting with a dot are left out of the listing, as are empty names.
    return name.empty() || name[0] == '.';
}

}  // namespace

FilePicker::FilePicker(TextContext& text, SoundSink* sounds, std::string title, FilePickerOptions options,
                       FilesPicked onPicked)
    : OverlayPanel(text, std::move(title)),
      sounds_(sounds),
      options_(std::move(options)),
      onPicked_(std::move(onPicked)) {
    std::error_code ec;
    // The error_code overloads report failures in ec instead of throwing. ec is not checked here;
    // list marks the folder unreadable when it cannot be opened.
    fs::path start = options_.start.empty() ? fs::current_path(ec) : options_.start;
    open(fs::absolute(start, ec).lexically_normal());
}

void FilePicker::open(const fs::path& folder) {
    folder_ = folder;
    // "/a/b/" and "/a/b" are the same folder.
    if (!folder_.has_filename() && folder_.has_parent_path() && folder_ != folder_.root_path())
        folder_ = folder_.parent_path();
    list();
    // Focus starts on the first real folder or file and skips the command rows. With none, it
    // stays on row 0.
    focus_ = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == Kind::FOLDER || entries_[i].kind == Kind::FILE) {
            focus_ = static_cast<int>(i);
            break;
        }
    }
    // Resetting scroll_ first lets moveFocus scroll only as far as the new focus needs.
    scroll_ = 0;
    moveFocus(focus_);
}

void FilePicker::list() {
    entries_.clear();
    unreadable_ = false;
    truncated_ = false;
    if (options_.folder) entries_.push_back({Kind::USE_FOLDER, folder_, {}});
    if (options_.files) entries_.push_back({Kind::ADD_MARKED, {}, {}});
    // At a root, parent_path equals the path itself, so no PARENT row is added.
    if (folder_.has_parent_path() && folder_.parent_path() != folder_)
        entries_.push_back({Kind::PARENT, folder_.parent_path(), {}});

    std::vector<Entry> folders, files;
    std::error_code ec;
    // On failure to open the folder, only the command rows remain and unreadable_ is set.
    fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        unreadable_ = true;
        return;
    }
    // increment(ec) rather than ++ makes an error mid-listing stop the loop, keeping the entries
    // collected so far.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            unreadable_ = true;
            break;
        }
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (hidden(name)) continue;
        // The kind checks report errors in kindError, which is ignored; an entry whose type cannot
        // be read counts as neither kind and is dropped.
        std::error_code kindError;
        // Folders are listed even when files cannot be chosen, and accept filters only regular
        // files.
        if (it->is_directory(kindError)) {
            folders.push_back({Kind::FOLDER, path, shownName(name)});
        } else if (options_.files && it->is_regular_file(kindError) &&
                   (!options_.accept || options_.accept(path))) {
            files.push_back({Kind::FILE, path, shownName(name)});
        }
        // The cap counts folders and files together and leaves out the command rows; reaching it
        // stops the listing and sets truncated_.
        if (folders.size() + files.size() >= kPickerMaxEntries) {
            truncated_ = true;
            break;
        }
    }
    // Orders names case-insensitively and breaks ties by the exact name, so "Readme" and "readme"
    // keep a fixed order.
    auto byName = [](const Entry& a, const Entry& b) {
        const std::string la = lower(a.path.filename().string()), lb = lower(b.path.filename().string());
        return la != lb ? la < lb : a.path.filename() < b.path.filename();
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Folders come before files, each group sorted on its own.
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
}

void FilePicker::moveFocus(int to) {
    // An empty list leaves focus_ unchanged. Example with 13 rows: scroll 0 and focus moved to 13
    // gives scroll 1, so row 13 is the last one visible.
    if (entries_.empty()) return;
    focus_ = std::clamp(to, 0, static_cast<int>(entries_.size()) - 1);
    if (focus_ < scroll_) scroll_ = focus_;
    if (focus_ >= scroll_ + kPickerRows) scroll_ = focus_ - kPickerRows + 1;
}

bool FilePicker::isMarked(const fs::path& p) const {
    return std::find(marked_.begin(), marked_.end(), p) != marked_.end();
}

void FilePicker::finish(std::vector<fs::path> chosen) {
    finished = true;
    if (!onPicked_) return;
    // The callback is moved out and cleared before it runs, so it runs at most once even if it
    // leads back here; finished is set even when there is no callback.
    FilesPicked run = std::move(onPicked_);
    onPicked_ = nullptr;
    run(std::move(chosen));
}

void FilePicker::activate() {
    if (focus_ < 0 || focus_ >= static_cast<int>(entries_.size())) return;
    // Copied, because open replaces entries_ and would leave a reference dangling.
    const Entry entry = entries_[static_cast<size_t>(focus_)];
    switch (entry.kind) {
        case Kind::USE_FOLDER:
            sound(kPressSound);
            finish({folder_});
            return;
        case Kind::ADD_MARKED:
            // With nothing marked the row does nothing, and no sound plays.
            if (marked_.empty()) return;
            sound(kPressSound);
            finish(marked_);
            return;
        case Kind::PARENT:
        case Kind::FOLDER: {
            sound(kPressSound);
            const fs::path from = folder_;
            open(entry.path);
            // Going up keeps the focus on the folder just left.
            if (entry.kind == Kind::PARENT) {
                for (size_t i = 0; i < entries_.size(); ++i)
                    if (entries_[i].kind == Kind::FOLDER && entries_[i].path == from)
                        moveFocus(static_cast<int>(i));
            }
            return;
        }
        case Kind::FILE:
            sound(kPressSound);
            // Pressing a file toggles its mark; marked_ keeps the order in which files were
            // marked.
            if (auto it = std::find(marked_.begin(), marked_.end(), entry.path); it != marked_.end()) {
                marked_.erase(it);
            } else {
                marked_.push_back(entry.path);
            }
            return;
    }
}

bool FilePicker::action(ActionBits bits) {
    if (entries_.empty()) return false;
    const int count = static_cast<int>(entries_.size());
    if (bits & (action::UP | action::DOWN)) {
        // Wraps around: UP from row 0 with 5 rows gives ((0 - 1) % 5 + 5) % 5 = 4. When both bits
        // are set, UP wins.
        int next = ((focus_ + ((bits & action::UP) ? -1 : 1)) % count + count) % count;
        if (next != focus_) sound(kFocusSound);
        moveFocus(next);
        return true;
    }
    // Acts on the PARENT row wherever the focus is. At a root there is none, and the input is
    // still reported as handled.
    if (bits & (action::LEFT | action::KICK)) {
        for (int i = 0; i < count; ++i) {
            if (entries_[static_cast<size_t>(i)].kind != Kind::PARENT) continue;
            focus_ = i;
            activate();
            return true;
        }
        return true;
    }
    if (bits & action::RIGHT) {
        // RIGHT opens only folders; on any other row it is taken without effect.
        if (entries_[static_cast<size_t>(focus_)].kind == Kind::FOLDER) activate();
        return true;
    }
    if (bits & action::PUNCH) {
        activate();
        return true;
    }
    return false;
}

bool FilePicker::key(std::string_view code, std::string_view typed) {
    const int count = static_cast<int>(entries_.size());
    if (count == 0) return false;
    if (code == "Home") {
        moveFocus(0);
    } else if (code == "End") {
        moveFocus(count - 1);
    } else if (code == "PageUp") {
        moveFocus(focus_ - kPickerRows);
    } else if (code == "PageDown") {
        moveFocus(focus_ + kPickerRows);
    } else if (typed.size() == 1 && std::isalnum(static_cast<unsigned char>(typed[0]))) {
        // The next name after the focus that starts with the typed letter.
        const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
        // Searches forward from the row after the focus and wraps, checking the focus itself last,
        // and skips the command rows. Names here are never empty, because list left empty names
        // out.
        for (int step = 1; step <= count; ++step) {
            const Entry& e = entries_[static_cast<size_t>((focus_ + step) % count)];
            if (e.kind != Kind::FOLDER && e.kind != Kind::FILE) continue;
            const std::string name = e.path.filename().string();
            if (std::tolower(static_cast<unsigned char>(name[0])) != wanted) continue;
            moveFocus((focus_ + step) % count);
            break;
        }
    } else {
        return false;
    }
    // Plays on every handled key, even when the focus did not move, for example Home on the first
    // row or a letter that no name starts with.
    sound(kFocusSound);
    return true;
}

int FilePicker::rowAt(int x, int y) const {
    // Accepts x from 2 pixels left of the rows. The visible row number is offset by scroll_ to
    // give the entry index.
    if (x < kRowX - 2 || x >= kRowX + kRowW || y < kFirstRowY - 1) return -1;
    const int row = (y - (kFirstRowY - 1)) / kRowStep;
    const int index = scroll_ + row;
    if (row >= kPickerRows || index >= static_cast<int>(entries_.size())) return -1;
    return index;
}

bool FilePicker::pointer(int x, int y, PointerKind kind) {
    const int index = rowAt(x, y);
    if (index < 0) return false;
    // A MOVE sounds only when it changes the focus; a CLICK focuses and then acts like punch.
    // Other pointer kinds are not handled.
    if (kind == PointerKind::MOVE) {
        if (index != focus_) sound(kFocusSound);
        moveFocus(index);
        return true;
    }
    if (kind == PointerKind::CLICK) {
        moveFocus(index);
        activate();
        return true;
    }
    return false;
}

std::string FilePicker::rowText(const Entry& e) {
    const Translator& lang = textContext().language();
    switch (e.kind) {
        case Kind::USE_FOLDER:
            return lang.translate(txt::kUseFolder);
        case Kind::ADD_MARKED:
            // The marked count picks the singular or plural form and fills {n}.
            return lang.translatePlural(static_cast<int64_t>(marked_.size()), txt::kAddOne, txt::kAddOther);
        case Kind::PARENT:
            return lang.translate(txt::kParent);
        case Kind::FOLDER:
            return lang.translate(txt::kFolderName, {{"name", e.name}});
        case Kind::FILE:
            return isMarked(e.path) ? lang.translate(txt::kMarkedName, {{"name", e.name}}) : e.name;
    }
    return {};
}

void FilePicker::render(DrawTarget& draw) {
    OverlayPanel::render(draw);
    const Translator& lang = textContext().language();
    drawText(draw, shownPath(folder_.string()), kCentreBoxX, kPathY, panelcolor::CYAN, FontId::SMALL,
             HAlign::CENTER, kCentreBoxW);
    // Draws only the visible window, from scroll_ to at most kPickerRows rows later.
    const int end = std::min(static_cast<int>(entries_.size()), scroll_ + kPickerRows);
    int y = kFirstRowY;
    for (int i = scroll_; i < end; ++i, y += kRowStep) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        // Colour priority: focus first, then an empty add row, a marked file, and grey for the
        // other command and folder rows.
        int colour = panelcolor::WHITE;
        if (i == focus_) {
            colour = panelcolor::GOLD;
        } else if (e.kind == Kind::ADD_MARKED && marked_.empty()) {
            colour = panelcolor::DARK;
        } else if (e.kind == Kind::FILE && isMarked(e.path)) {
            colour = panelcolor::GREEN;
        } else if (e.kind != Kind::FILE) {
            colour = panelcolor::GREY;
        }
        drawText(draw, rowText(e), kRowX, y, colour);
    }
    // Below the rows: why a folder shows nothing, or that it shows only part of itself.
    std::string note;
    // The note sits just below the last drawn row, since y has moved past it. An unreadable folder
    // wins over truncation, which wins over an empty listing.
    if (unreadable_) {
        note = lang.translate(txt::kUnreadable);
    } else if (truncated_) {
        note = lang.translate(txt::kTruncated, {{"n", static_cast<int64_t>(kPickerMaxEntries)}});
    } else if (std::none_of(entries_.begin(), entries_.end(),
                            [](const Entry& e) { return e.kind == Kind::FOLDER || e.kind == Kind::FILE; })) {
        note = lang.translate(txt::kEmpty);
    }
    if (!note.empty())
        drawText(draw, note, kCentreBoxX, y + 2, unreadable_ ? panelcolor::RED : panelcolor::DIM,
                 FontId::SMALL, HAlign::CENTER, kCentreBoxW);
    drawText(draw, lang.translate(txt::kKeys), kCentreBoxX, kFooterY, panelcolor::GREY, FontId::SMALL,
             HAlign::CENTER, kCentreBoxW);
}

// Without a sound sink the picker stays silent.
void FilePicker::sound(int id) const {
    if (!sounds_) return;
    SoundParams params;
    sounds_->playSound(id, params);
}

// An unset or empty HOME falls straight to the current folder. Errors go to ec, and is_directory
// then returns false.
fs::path musicFolder() {
    std::error_code ec;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path music = fs::path(home) / "Music";
        if (fs::is_directory(music, ec)) return music;
        if (fs::is_directory(home, ec)) return home;
    }
    return fs::current_path(ec);
}

}  // namespace kst
