// File > Export: the place winners of a finished tournament as a pair and as comma-delimited
// files, and exports that cannot be completed leaving an earlier pair as it was.
#include "exchange_fixture.h"
#include "folder_sync_fault.h"

#include "entries/exchange/export_writing.h"
#include "entries/exchange/exports.h"
#include "entries/exchange/files_together.h"

#include <gmock/gmock.h>

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

class ExportsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        std::filesystem::create_directories(exportFolder());
    }

    // Two weight classes of four: 103 with three place winners and a forfeit in 4th, 112 with
    // a 1st, a "Bye" record in 2nd, 3rd not filled and a bye slot in 4th. ABC has two winners
    // (one with a season of 250 wins and 10 more here), DEF one, XYZ none.
    void buildFinishedTourney()
    {
        buildTourney(records::TourneyKind::OpenTourney, 4, {{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}});
        addFullTeam("ABC", "Abbot Central");
        addFullTeam("XYZ", "Xavier");
        addFullTeam("DEF", "Dover East");
        const std::vector<long> l103 = linesOf("103"), l112 = linesOf("112");
        const long al = enter(l103[0], "Al", "ABC"), bo = enter(l103[1], "Bo", "DEF"), cy = enter(l103[2], "Cy", "ABC");
        const long dan = enter(l112[0], "Dan", "abc");
        {
            core::FileUse wrestlers(app, app.wrestlers);
            ASSERT_EQ(app.wrestlers.getAt(al), kf::Ok);
            app.wrestlers.rec.WINLOSE(1, 1) = 250;
            app.wrestlers.rec.WINLOSE(1, 2) = 10;
            app.wrestlers.rec.WINLOSE(2, 2) = 1;
            ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        }
        place("103", 251, 1, al, "ABC");
        place("103", 251, 2, bo, "DEF");
        place("103", 252, 1, cy, "ABC");
        place("103", 252, 2, records::SlotWrestler::SlotForfeit, "");
        place("112", 251, 1, dan, "abc");
        place("112", 251, 2, l112[1], "");
        place("112", 252, 2, records::SlotWrestler::ByeMarker, "");
    }

    template <class R>
    std::vector<R> pairRecords(const kf::FileDecl& decl, const std::filesystem::path& file)
    {
        kf::KeyedFile<R> f(app.session, decl);
        f.setName(file);
        std::vector<R> out;
        EXPECT_EQ(f.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        EXPECT_EQ(f.set(), kf::Ok);
        while (f.next() == kf::Ok) out.push_back(f.rec);
        return out;
    }
};

TEST_F(ExportsTest, PlaceWinnersCarryTheirPlaceTheirWholeSeasonAndTheirTeamsOnce)
{
    buildFinishedTourney();
    const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / "state");
    std::vector<std::pair<long, long>> progress;
    entries::ExchangeFailure failure;
    ASSERT_TRUE(entries::ExportPlaceWinnersToPair(app, pair, 4, "ST", [&](long d, long t) { progress.push_back({d, t}); },
                                                  failure))
        << failure.error;
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), (std::pair<long, long>{8, 8}));

    const auto wrestlers = pairRecords<records::WrestlerLayout>(records::PairWrestlerFile, pair.wrestler);
    std::vector<std::string> shown;
    for (const records::WrestlerLayout& w : wrestlers)
        shown.push_back(w.WEIGHT.str() + " " + w.NAME.str() + " [" + w.COMMENT.str() + "] " +
                        std::to_string(w.WINLOSE(1, 1)) + "-" + std::to_string(w.WINLOSE(2, 1)) + " " +
                        std::to_string(w.WINLOSE(1, 2)) + "-" + std::to_string(w.WINLOSE(2, 2)));
    EXPECT_THAT(shown, ElementsAre("103 Al [1st  ST] 255-5 0-0", "103 Bo [2nd  ST] 22-4 0-0", "103 Cy [3rd  ST] 22-4 0-0",
                                   "112 Dan [1st  ST] 22-4 0-0"));
    // Every other field as the tournament has it.
    records::WrestlerLayout bo = wrestlerAt(linesOf("103")[1]);
    bo.WINLOSE(1, 1) = 22;
    bo.WINLOSE(1, 2) = 0;
    bo.COMMENT = "2nd  ST";
    EXPECT_EQ(wrestlers[1], bo);

    const auto teams = pairRecords<records::TeamLayout>(records::PairTeamFile, pair.team);
    ASSERT_EQ(teams.size(), 2u);
    records::TeamLayout abc = recordsOf(app.Team).at(0);
    abc.COMMENT.clear();
    EXPECT_EQ(teams[0], abc);
    EXPECT_EQ(teams[1].ABBRV, "DEF");

    // The comma pair: the same winners, and every team of the tournament.
    const entries::ExchangePair csv = entries::MakeExportFileNames(exportFolder() / "state");
    ASSERT_TRUE(entries::ExportPlaceWinnersToCsv(app, csv, 4, "ST", failure)) << failure.error;
    EXPECT_EQ(bytesOf(csv.team), "Abbot Central,ABC\nXavier,XYZ\nDover East,DEF\n");
    EXPECT_EQ(bytesOf(csv.wrestler),
              "103,Al,ABC,Sr,1st ST,255, 5\n103,Bo,DEF,Sr,2nd ST,22, 4\n103,Cy,ABC,Sr,3rd ST,22, 4\n"
              "112,Dan,abc,Sr,1st ST,22, 4\n");

    // Fewer places, another identifier: only the comments change.
    ASSERT_TRUE(entries::ExportPlaceWinnersToCsv(app, csv, 1, "REGION 4", failure)) << failure.error;
    EXPECT_EQ(bytesOf(csv.wrestler), "103,Al,ABC,Sr,1st REGION 4,255, 5\n112,Dan,abc,Sr,1st REGION 4,22, 4\n");
}

TEST_F(ExportsTest, AnExportThatCannotBeCompletedLeavesTheEarlierPairAsItWas)
{
    buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}});
    addTeam("CEN", "Central");
    enter(linesOf("103")[0], "Al", "CEN");
    ui.fileDialog("Save Export File").choose(exportFolder() / "club").choose(exportFolder() / "club");
    ui.message("N O T I C E").answer(ui::Ok, 2);
    entries::ExportAllKrv(app);
    entries::ExportAllCsv(app);
    const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / "club");
    const std::string teamBytes = bytesOf(pair.team), wrestlerBytes = bytesOf(pair.wrestler);
    const std::string csvTeamBytes = bytesOf(exportFolder() / "club-tm.CSV");
    addTeam("WES", "West Side");

    // The roster program has the earlier wrestler file open; where the comma wrestler file
    // should go there is a folder.
    kf::Session roster;
    kf::KeyedFile<records::WrestlerLayout> held(roster, records::RosterWrestlerFile);
    held.setName(pair.wrestler);
    ASSERT_EQ(held.open(kf::Standard), kf::Ok);
    std::filesystem::remove(exportFolder() / "club-wr.CSV");
    std::filesystem::create_directory(exportFolder() / "club-wr.CSV");
    ui.fileDialog("Save Export File").choose(exportFolder() / "club.xtm").choose(exportFolder() / "club-tm.csv");
    ui.message("N O T I C E").answer(ui::Ok, 2);
    entries::ExportAllKrv(app);
    entries::ExportAllCsv(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string folder = exportFolder().string();
    EXPECT_EQ(messageTexts().at(2), "Export Files Not Created|File Is Locked (32)|" + folder + "/club.xWr");
    EXPECT_EQ(messageTexts().at(3), "Export Files Not Created|Is a directory (21)|" + folder + "/club-wr.CSV");
    EXPECT_EQ(ui.beeps(), 2);
    held.close();
    EXPECT_EQ(bytesOf(pair.team), teamBytes);
    EXPECT_EQ(bytesOf(pair.wrestler), wrestlerBytes);
    EXPECT_EQ(bytesOf(exportFolder() / "club-tm.CSV"), csvTeamBytes);
    EXPECT_EQ(namesIn(exportFolder()), "club-tm.CSV club-wr.CSV club.xTm club.xWr");

    // Once the way is clear the same export replaces the earlier pair, under its spelling.
    std::filesystem::remove(exportFolder() / "club-wr.CSV");
    std::filesystem::rename(pair.team, exportFolder() / "club.xtm");
    ui.fileDialog("Save Export File").choose(exportFolder() / "club");
    ui.message("N O T I C E").answer(ui::Ok);
    entries::ExportAllKrv(app);
    EXPECT_EQ(messageTexts().at(4), "Export Files Created:|" + folder + "/club.xtm|" + folder + "/club.xWr");
    EXPECT_EQ(namesIn(exportFolder()), "club-tm.CSV club.xWr club.xtm");
    EXPECT_EQ(pairRecords<records::TeamLayout>(records::PairTeamFile, exportFolder() / "club.xtm").size(), 2u);
}

// A move that fails part-way takes back what it had moved: the new file where nothing stood
// goes, the old file set aside comes back, and nothing of the move stays in the folder.
TEST_F(ExportsTest, AMoveThatFailsPartWayLeavesTheFolderAsItWas)
{
    const std::filesystem::path first = exportFolder() / "first.xTm", second = exportFolder() / "second.xWr",
                                third = exportFolder() / "third.xWr";
    std::ofstream(third) << "old third";
    std::filesystem::create_directories(second / "in the way");
    entries::ExchangeFailure failure;
    {
        entries::FilesTogether together(app, exportFolder(), "export");
        ASSERT_TRUE(together.begin(failure));
        std::ofstream(together.replacement(first)) << "new first";
        std::ofstream(together.replacement(third)) << "new third";
        std::ofstream(together.replacement(second)) << "new second";
        EXPECT_FALSE(together.commit(failure));
    }
    EXPECT_EQ(failure.file, second);
    EXPECT_EQ(namesIn(exportFolder()), "second.xWr third.xWr");
    EXPECT_EQ(bytesOf(third), "old third");
}

}  // namespace

// The new pair moved into place and only the folder's sync after the move failed: the export
// says its files were created, and that the folder could not be synced, never "Not Created".
TEST_F(ExportsTest, AnExportWhosePairIsInPlaceIsNeverToldNotCreated)
{
    buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}});
    addTeam("CEN", "Central");
    enter(linesOf("103")[0], "Al", "CEN");
    ui.fileDialog("Save Export File").choose(exportFolder() / "club");
    ui.message("N O T I C E").answer(ui::Ok);
    const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / "club");
    {
        FolderSyncFault fault(exportFolder(), pair.team.filename());
        entries::ExportAllKrv(app);
    }
    EXPECT_EQ(ui.leftovers(), "");
    const std::string text = messageTexts().back();
    EXPECT_EQ(text.rfind("Export Files Created|", 0), 0u) << text;
    EXPECT_NE(text.find("Every file is in place, but the folder could not be synced"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(pair.team));
    EXPECT_TRUE(std::filesystem::exists(pair.wrestler));
}
