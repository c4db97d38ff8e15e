/*
 * Tests FilePicker against a small folder tree built in a temporary directory. The tree holds
 * accepted .mp3 files, a .txt file, a hidden .mp3 and two subfolders. PickerRig builds the tree
 * and makes pickers whose completion callback stores the chosen paths in `picked`. Each test then
 * drives the picker through action, key and pointer calls and reads back entries(), focus(),
 * folder(), marked(), finished and unreadable(). The checks cover ordering, marking across
 * folders, folder choice, odd names, a missing folder, and keys and pointer.
 */
#include "menus/file_picker.h"

#include <gtest/gtest.h>

#include "../data/temp_dir.h"
#include "../text/text_fixtures.h"
#include "../ui/menu_fixtures.h"
#include "render/draw_list_target.h"
#include "ui/overlay_colors.h"

using namespace kst;
using namespace kst::testing;
namespace fs = std::filesystem;

namespace {

// Short names for the action bits the picker tests press.
constexpr ActionBits UP = action::UP, DOWN = action::DOWN, LEFT = action::LEFT, RIGHT = action::RIGHT,
                     PUNCH = action::PUNCH, KICK = action::KICK;

// In top, c.txt fails the .mp3 filter, and .hidden.mp3 passes it yet is never listed. zeta and
// Alpha each hold one .mp3. picked stays empty until the completion callback runs.
struct PickerRig {
    datatest::TempDir dir;
    std::unique_ptr<TextContext> text = makeContext();
    RecordingSound sounds;
    std::optional<std::vector<fs::path>> picked;

    PickerRig() {
        const std::vector<uint8_t> b = {1};
        dir.write("top/b.mp3", b);
        dir.write("top/A.mp3", b);
        dir.write("top/c.txt", b);
        dir.write("top/.hidden.mp3", b);
        dir.write("top/zeta/inner.mp3", b);
        dir.write("top/Alpha/deep.mp3", b);
    }
    fs::path top() const { return dir.path() / "top"; }

    // An empty start means the top folder. The callback captures this rig, so the rig must outlive
    // the picker.
    std::unique_ptr<FilePicker> picker(bool files, bool folder, fs::path start = {}) {
        FilePickerOptions o;
        o.start = start.empty() ? top() : start;
        o.accept = [](const fs::path& p) { return p.extension() == ".mp3"; };
        o.files = files;
        o.folder = folder;
        return std::make_unique<FilePicker>(
            *text, &sounds, "A", o, [this](std::vector<fs::path> chosen) { picked = std::move(chosen); });
    }
};

// Flattens the entries into strings: markers for the leading rows, a trailing slash for folders.
std::vector<std::string> rows(const FilePicker& p) {
    std::vector<std::string> out;
    for (const auto& e : p.entries()) {
        switch (e.kind) {
            case FilePicker::Kind::USE_FOLDER:
                out.push_back("<use>");
                break;
            case FilePicker::Kind::ADD_MARKED:
                out.push_back("<add>");
                break;
            case FilePicker::Kind::PARENT:
                out.push_back("<up>");
                break;
            case FilePicker::Kind::FOLDER:
                out.push_back(e.name + "/");
                break;
            case FilePicker::Kind::FILE:
                out.push_back(e.name);
                break;
        }
    }
    return out;
}

}  // namespace

// Folders come before files, and both sort without regard to case (Alpha before zeta, A.mp3 before
// b.mp3). The use, add and up rows lead, and the focus starts on the first folder: index 2 with
// two leading rows, 3 with three.
TEST(FilePicker, ListsFoldersThenAcceptedFilesByName) {
    struct Case {
        bool files, folder;
        std::vector<std::string> rows;
        int focus;
    };
    const Case cases[] = {
        {true, false, {"<add>", "<up>", "Alpha/", "zeta/", "A.mp3", "b.mp3"}, 2},
        {false, true, {"<use>", "<up>", "Alpha/", "zeta/"}, 2},
        {true, true, {"<use>", "<add>", "<up>", "Alpha/", "zeta/", "A.mp3", "b.mp3"}, 3},
    };
    for (const Case& c : cases) {
        PickerRig rig;
        auto p = rig.picker(c.files, c.folder);
        EXPECT_EQ(rows(*p), c.rows);
        EXPECT_EQ(p->focus(), c.focus);
        EXPECT_FALSE(p->unreadable());
    }
}

// Focus starts on Alpha/ at index 2. RIGHT enters zeta with inner.mp3 focused. LEFT returns with
// zeta/ focused. PUNCH toggles a file's mark, and marks made in zeta survive leaving it.
TEST(FilePicker, MarksFilesAcrossFoldersAndAddsThem) {
    PickerRig rig;
    auto p = rig.picker(true, false);
    // (action, folder shown afterwards relative to top, focused row)
    struct Step {
        ActionBits bits;
        std::string folder;
        std::string focus;
    };
    const Step steps[] = {
        {DOWN, "", "zeta/"},    {DOWN, "", "A.mp3"},          {PUNCH, "", "* A.mp3"},
        {UP, "", "zeta/"},      {RIGHT, "zeta", "inner.mp3"}, {PUNCH, "zeta", "* inner.mp3"},
        {LEFT, "", "zeta/"},    {DOWN, "", "* A.mp3"},        {PUNCH, "", "A.mp3"},
        {PUNCH, "", "* A.mp3"},
    };
    for (const Step& s : steps) {
        p->action(s.bits);
        EXPECT_EQ(p->folder(), s.folder.empty() ? rig.top() : rig.top() / s.folder);
        const auto& e = p->entries()[static_cast<size_t>(p->focus())];
        // A focused file that is marked reads "* name". Folders get a trailing slash.
        EXPECT_EQ(
            e.kind == FilePicker::Kind::FILE && std::count(p->marked().begin(), p->marked().end(), e.path)
                ? "* " + e.name
                : e.name + (e.kind == FilePicker::Kind::FOLDER ? "/" : ""),
            s.focus);
    }
    EXPECT_FALSE(rig.picked);
    // Up to the ADD row (wrapping from the top works too) and press it.
    while (p->entries()[static_cast<size_t>(p->focus())].kind != FilePicker::Kind::ADD_MARKED) p->action(UP);
    p->action(PUNCH);
    ASSERT_TRUE(rig.picked);
    // The order follows marking: A.mp3 was marked first, then inner.mp3, then A.mp3 was unmarked
    // and marked again. It is therefore last.
    EXPECT_EQ(*rig.picked, (std::vector<fs::path>{rig.top() / "zeta" / "inner.mp3", rig.top() / "A.mp3"}));
    EXPECT_TRUE(p->finished);
}

TEST(FilePicker, AddWithNothingMarkedAndBackDoNotChoose) {
    PickerRig rig;
    auto p = rig.picker(true, false);
    // From index 2, two UPs reach <add> at 0. With nothing marked, pressing it neither finishes
    // nor calls back.
    p->action(UP);
    p->action(UP);  // <add>
    p->action(PUNCH);
    EXPECT_FALSE(p->finished);
    EXPECT_FALSE(p->back());  // escape closes the panel without a choice
    EXPECT_FALSE(rig.picked);
}

// In folder mode PUNCH on Alpha enters it. KICK goes up with Alpha focused again. RIGHT enters it
// once more, and <use> then chooses the folder being shown, top/Alpha.
TEST(FilePicker, ChoosesAFolder) {
    PickerRig rig;
    auto p = rig.picker(false, true);
    p->action(PUNCH);  // into Alpha
    EXPECT_EQ(p->folder(), rig.top() / "Alpha");
    p->action(KICK);  // back up, Alpha focused
    EXPECT_EQ(p->folder(), rig.top());
    EXPECT_EQ(p->entries()[static_cast<size_t>(p->focus())].name, "Alpha");
    p->action(RIGHT);
    p->action(UP);
    p->action(UP);  // <use>
    p->action(PUNCH);
    ASSERT_TRUE(rig.picked);
    EXPECT_EQ(*rig.picked, std::vector<fs::path>{rig.top() / "Alpha"});
}

TEST(FilePicker, OutsideNamesAndFolders) {
    PickerRig rig;
    // A name that is not UTF-8, and one longer than a row.
    const std::vector<uint8_t> b = {1};
    rig.dir.write("odd/\xff\xfe.mp3", b);
    rig.dir.write("odd/" + std::string(200, 'x') + ".mp3", b);
    auto p = rig.picker(true, false, rig.dir.path() / "odd");
    // Two leading rows plus the two files. The long name sorts first and is cut to 43 characters
    // plus "...", 46 in all. Each invalid byte becomes U+FFFD, EF BF BD in UTF-8.
    ASSERT_EQ(p->entries().size(), 4u);
    EXPECT_EQ(p->entries()[2].name, std::string(43, 'x') + "...");
    EXPECT_EQ(p->entries()[3].name, "\xEF\xBF\xBD\xEF\xBF\xBD.mp3");
    // They draw: the focused first file's row (row 2) shows in gold.
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        p->render(target);
    });
    // Row 2 starts at y 36 + 2 × 10 = 56, so gold must appear within y 56 to 61.
    int gold = 0;
    for (int y = 56; y < 62; ++y)
        for (int x = 16; x < 300; ++x) gold += f.at(x, y) == panelcolor::GOLD;
    EXPECT_GT(gold, 0);

    // A folder that is not there lists nothing to choose, says so, and still leads up.
    auto gone = rig.picker(true, false, rig.dir.path() / "missing");
    EXPECT_TRUE(gone->unreadable());
    EXPECT_EQ(rows(*gone), (std::vector<std::string>{"<add>", "<up>"}));
    gone->action(LEFT);
    EXPECT_EQ(gone->folder(), rig.dir.path());
    EXPECT_FALSE(gone->unreadable());
}

// End and Home jump to the last and first rows. A letter jumps to the next name after the focus
// that starts with it, ignoring case. From zeta, "a" passes Alpha and lands on A.mp3. F5 is not
// handled.
TEST(FilePicker, KeysAndPointer) {
    PickerRig rig;
    auto p = rig.picker(true, false);
    EXPECT_TRUE(p->key("End", ""));
    EXPECT_EQ(p->entries()[static_cast<size_t>(p->focus())].name, "b.mp3");
    EXPECT_TRUE(p->key("Home", ""));
    EXPECT_EQ(p->focus(), 0);
    EXPECT_TRUE(p->key("KeyZ", "z"));
    EXPECT_EQ(p->entries()[static_cast<size_t>(p->focus())].name, "zeta");
    // The next name after the focus that starts with the letter.
    EXPECT_TRUE(p->key("KeyA", "a"));
    EXPECT_EQ(p->entries()[static_cast<size_t>(p->focus())].name, "A.mp3");
    EXPECT_FALSE(p->key("F5", ""));

    // Rows start at y 36, 10 apart: row 5 is b.mp3.
    EXPECT_TRUE(p->pointer(40, 36 + 5 * 10 + 2, PointerKind::MOVE));
    EXPECT_EQ(p->entries()[static_cast<size_t>(p->focus())].name, "b.mp3");
    EXPECT_TRUE(p->pointer(40, 36 + 5 * 10 + 2, PointerKind::CLICK));
    EXPECT_EQ(p->marked(), std::vector<fs::path>{rig.top() / "b.mp3"});
    EXPECT_FALSE(p->pointer(40, 190, PointerKind::CLICK));
    EXPECT_FALSE(p->pointer(40, 36, PointerKind::WHEEL_DOWN));
}
