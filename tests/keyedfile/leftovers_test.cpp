// What killed writers leave beside the data files: temporary files of a create or a copy and
// SQLite's super-journals, removed once nothing needs them.
#include "keyedfile/leftovers.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace testing_support;

namespace {

class LeftoversTest : public InTempFolder {
protected:
    std::filesystem::path folder() const { return temp.path(); }
    void write(const std::string& name, const std::string& text = "x")
    {
        std::ofstream(folder() / name, std::ios::binary) << text;
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    kf::Session session;
};

TEST_F(LeftoversTest, TemporaryFilesOfAnInterruptedCreateOrCopyGoWithTheirJournals)
{
    write("wt002.TPS.creating-a1B2c3");
    write("wt002.TPS.creating-a1B2c3-journal");
    write("impwrs.TPS.copying-Zz9900");
    write("rtl001.TPS.creating-Q1w2E3-journal");  // its file went already
    write("rtl001.TPS");
    write("notes.creating-longer-than-six");
    const auto gone = kf::RemoveLeftovers(session, folder());
    EXPECT_EQ(gone.size(), 4u);
    EXPECT_EQ(files(), (std::vector<std::string>{"notes.creating-longer-than-six", "rtl001.TPS"}));
}

// A super-journal lists its journals by their full names, each ended by a NUL. It goes once
// none of them is left, where it was written or beside it in a copied folder.
TEST_F(LeftoversTest, ASuperJournalGoesOnceNoneOfItsJournalsIsLeft)
{
    const std::string elsewhere = "/nowhere/data/";
    write("rtl001.TPS-mj1A2B3C9D", elsewhere + "rtl001.TPS-journal" + '\0' + elsewhere + "wrs001.TPS-journal" + '\0');
    write("rtl002.TPS-mj0F0E0D9C", (folder() / "rtl002.TPS-journal").string() + '\0');
    write("rtl002.TPS-journal", "");  // no data file beside it: nothing to roll back
    write("rtl003.TPS-mjAB12CD9E", elsewhere + "xr003.TPS-journal" + '\0');
    write("xr003.TPS-journal", "");  // the folder was copied: its journal came with it
    kf::RemoveLeftovers(session, folder());
    EXPECT_EQ(files(), (std::vector<std::string>{"rtl002.TPS-journal", "rtl002.TPS-mj0F0E0D9C", "rtl003.TPS-mjAB12CD9E",
                                                 "xr003.TPS-journal"}));
}

}  // namespace
