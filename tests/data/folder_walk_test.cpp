// A folder from outside is walked within bounds: a few levels deep and a capped
// number of entries in all.
#include "data/folder_walk.h"

#include <gtest/gtest.h>

#include "tests/data/temp_dir.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

TEST(FolderWalk, DepthAndEntryCap) {
    datatest::TempDir dir;
    const std::vector<uint8_t> byte{1};
    dir.write("b.txt", byte);
    dir.write("a.txt", byte);
    dir.write("1/2/3/three.txt", byte);
    dir.write("1/2/3/4/four.txt", byte);
    fs::create_directory_symlink(dir.path() / "1", dir.path() / "link");

    const FolderListing all = listFolderFiles(dir.path());
    EXPECT_FALSE(all.cut);
    EXPECT_EQ(all.files, (std::vector<fs::path>{dir.path() / "1/2/3/three.txt", dir.path() / "a.txt",
                                                dir.path() / "b.txt"}));
    EXPECT_EQ(listFolderFiles(dir.path(), 0).files.size(), 2u);

    // Each folder and file met counts: the top folder's four entries and no more.
    const FolderListing cut = listFolderFiles(dir.path(), kFolderWalkDepth, 4);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.files, (std::vector<fs::path>{dir.path() / "a.txt", dir.path() / "b.txt"}));
    EXPECT_TRUE(listFolderFiles(dir.path() / "missing").files.empty());
}

}  // namespace
}  // namespace kst
