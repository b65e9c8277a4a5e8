// Transfer Files: the bound pair copied whole into the chosen folder, both files or neither;
// the program folder refused; an older pair there replaced whatever its letter case.
#include "roster_fixture.h"

#include "roster/tourney_ids/transfer_files.h"

#include <unistd.h>

#include <fstream>

using namespace testing_support;
using namespace roster;

namespace {

class Transfer : public RosterTest {
protected:
    Transfer()
    {
        makePair("Central", {{"ABC", "Abbot"}, {"XYZ", "Zion"}}, {{"ABC", "Ames"}, {"XYZ", "Young"}});
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
        std::filesystem::create_directories(usb);
    }

    const std::filesystem::path usb = temp / "usb";
};

}  // namespace

TEST_F(Transfer, BothFilesArriveWholeAndTheMessageSaysWhere)
{
    ui.folderDialog("Select Transfer Location").choose(usb);
    ui.message("N O T I C E").answer(ui::Ok);
    TransferFiles(s);
    EXPECT_EQ(ui.messages().at(0).box.text, "Files Transferred to:|" + usb.string());
    EXPECT_EQ(ui.messages().at(0).box.icon, ui::Icon::Information);
    EXPECT_EQ(namesIn(usb), "Central.xTm Central.xWr");
    EXPECT_EQ(teamsIn(usb / "Central.xTm"), "ABC:Abbot XYZ:Zion");
    EXPECT_EQ(wrestlersIn(usb / "Central.xWr"), "ABC:Ames XYZ:Young");
    EXPECT_EQ(namesIn(program), "Central.xTm Central.xWr roster.tps");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Transfer, AnOlderPairInAnotherLetterCaseIsReplacedLeavingOneSpelling)
{
    makePair("central", {{"OLD", "Old"}}, {{"OLD", "Oldman"}});
    for (const char* f : {"central.xTm", "central.xWr"}) std::filesystem::rename(program / f, usb / f);
    std::filesystem::rename(usb / "central.xTm", usb / "central.xtm");
    ui.folderDialog("Select Transfer Location").choose(usb);
    ui.message("N O T I C E").answer(ui::Ok);
    TransferFiles(s);
    EXPECT_EQ(namesIn(usb), "Central.xTm Central.xWr");
    EXPECT_EQ(teamsIn(usb / "Central.xTm"), "ABC:Abbot XYZ:Zion");
    EXPECT_EQ(ui.leftovers(), "");
}

// An earlier transfer was killed after it set the older pair aside and before it moved its own
// pair, spelled "central", in: it is finished before the folder's names are read, so the new
// pair replaces it under one spelling.
TEST_F(Transfer, ATransferCutOffInsideItsCommitIsFinishedBeforeTheFolderIsRead)
{
    makePair("central", {{"OLD", "Old"}}, {{"OLD", "Oldman"}});
    const std::filesystem::path staging = usb / ".krv7-staging";
    std::filesystem::create_directories(staging / "replaced");
    for (const char* f : {"central.xTm", "central.xWr"}) std::filesystem::rename(program / f, staging / f);
    std::ofstream(staging / "replaced" / "central.xTm") << "older still";
    std::ofstream(staging / "committing") << "copy central.xTm\ncopy central.xWr\n";
    ui.folderDialog("Select Transfer Location").choose(usb);
    ui.message("N O T I C E").answer(ui::Ok);
    TransferFiles(s);
    EXPECT_EQ(namesIn(usb), "Central.xTm Central.xWr");
    EXPECT_EQ(teamsIn(usb / "Central.xTm"), "ABC:Abbot XYZ:Zion");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Transfer, TheProgramFolderACancelledDialogAndAnUnwritableFolderCopyNothing)
{
    ui.folderDialog("Select Transfer Location").choose(program).cancel();
    ui.message("N O T I C E").answer(ui::Ok);
    TransferFiles(s);
    TransferFiles(s);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).box.text.rfind("The files are already in this folder", 0), 0u);

    // Nothing can be written there: permissions, or for root a file system that takes no files.
    std::filesystem::path unwritable = "/proc";
    if (::geteuid() != 0) {
        unwritable = usb;
        std::filesystem::permissions(usb, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ui.folderDialog("Select Transfer Location").choose(unwritable);
    ui.message("E R R O R").answer(ui::Ok);
    TransferFiles(s);
    std::filesystem::permissions(usb, std::filesystem::perms::owner_all);
    EXPECT_EQ(ui.messages().back().box.text.rfind("The files were not transferred.|", 0), 0u);
    EXPECT_EQ(namesIn(usb), "");
    EXPECT_EQ(namesIn(program), "Central.xTm Central.xWr roster.tps");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Transfer, AMissingFileOfThePairIsNamedAndAnOlderPairThereIsKept)
{
    std::filesystem::remove(program / "Central.xTm");
    std::ofstream(usb / "Central.xWr") << "older";
    ui.folderDialog("Select Transfer Location").choose(usb);
    ui.message("E R R O R").answer(ui::Ok);
    TransferFiles(s);
    EXPECT_NE(ui.messages().at(0).box.text.find((program / "Central.xTm").string()), std::string::npos);
    EXPECT_EQ(namesIn(usb), "Central.xWr");
    std::ifstream in(usb / "Central.xWr");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "older");
    EXPECT_EQ(ui.leftovers(), "");
}
