// The folders the program makes to hold files it then reports saved: made with every missing
// folder above them, and a file in the way told as an error instead of taken for a folder.
#include "keyedfile/keyedfile.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

using namespace testing_support;

TEST(MakeFoldersTest, MakesEveryMissingFolderAndTakesOneThatIsThere)
{
    TempFolder temp;
    const std::filesystem::path deep = temp.path() / "backup" / "spring" / "day1";
    EXPECT_EQ(kf::makeFolders(deep), 0);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_EQ(kf::makeFolders(deep), 0);
    EXPECT_EQ(kf::makeFolders(temp.path() / "export/"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "export"));
}

TEST(MakeFoldersTest, AFileInTheWayIsAnError)
{
    TempFolder temp;
    std::ofstream(temp.path() / "web") << "x";
    EXPECT_EQ(kf::makeFolders(temp.path() / "web"), ENOTDIR);
    EXPECT_NE(kf::makeFolders(temp.path() / "web" / "pages"), 0);
}
