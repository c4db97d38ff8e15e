#pragma once
// The game's own file chooser, an overlay panel over the folders of this
// computer: it works with keyboard, pad and mouse alike and needs no desktop
// dialog. It chooses several files (marked one by one, across folders), or a
// folder, or either.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/overlay_panel.h"

namespace kst {

class SoundSink;

struct FilePickerOptions {
    std::filesystem::path start;
    // The files shown; all when absent. Folders are always shown.
    std::function<bool(const std::filesystem::path&)> accept;
    bool files = true;    // files can be chosen, several at once
    bool folder = false;  // the folder shown can be chosen
};

// The chosen files (in the order marked), or the one chosen folder.
using FilesPicked = std::function<void(std::vector<std::filesystem::path>)>;

// Rows shown at once, and the most entries one folder lists.
inline constexpr int kPickerRows = 13;
inline constexpr size_t kPickerMaxEntries = 4000;

class FilePicker : public OverlayPanel {
  public:
    enum class Kind { USE_FOLDER, ADD_MARKED, PARENT, FOLDER, FILE };
    struct Entry {
        Kind kind;
        std::filesystem::path path;
        std::string name;  // shown, valid UTF-8
    };

    FilePicker(TextContext& text, SoundSink* sounds, std::string title, FilePickerOptions options,
               FilesPicked onPicked);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int focus() const { return focus_; }
    const std::vector<std::filesystem::path>& marked() const { return marked_; }
    // The folder could not be read (it is listed empty).
    bool unreadable() const { return unreadable_; }

    // Up and down move, right or punch on a folder open it, punch on a file marks
    // or unmarks it, left or kick go to the parent folder.
    bool action(ActionBits bits) override;
    // Home, End, Page Up, Page Down; a typed letter goes to the next name starting with it.
    bool key(std::string_view code, std::string_view typed) override;
    // A move focuses a row, a click acts on it as punch.
    bool pointer(int x, int y, PointerKind kind) override;
    void render(DrawTarget& draw) override;

  private:
    void open(const std::filesystem::path& folder);
    void list();
    void moveFocus(int to);
    void activate();
    void finish(std::vector<std::filesystem::path> chosen);
    bool isMarked(const std::filesystem::path& p) const;
    int rowAt(int x, int y) const;
    std::string rowText(const Entry& e);
    void sound(int id) const;

    SoundSink* sounds_;
    FilePickerOptions options_;
    FilesPicked onPicked_;
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::vector<std::filesystem::path> marked_;
    int focus_ = 0;
    int scroll_ = 0;
    bool unreadable_ = false;
    bool truncated_ = false;
};

// The folder a picker starts in: the user's music folder, else the home folder, else the current one.
std::filesystem::path musicFolder();

}  // namespace kst
