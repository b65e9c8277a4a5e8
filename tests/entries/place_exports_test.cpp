// File > Export > Place Winners as the director runs it: the places and the identifier asked
// first, the wins and losses recounted before anything is written, and every Cancel leaving
// nothing behind.
#include "exchange_fixture.h"

#include "entries/exchange/exports.h"
#include "entries/exchange/imports.h"
#include "entries/exchange/place_exports.h"
#include "frame/frame_menu.h"
#include "ui/progress_window.h"

#include <gmock/gmock.h>

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// Drives the two place-winner exports, one to paired record files and one to CSV, through scripted
// windows. Each test queues its answers in `ui` first, then calls the export; an empty
// `leftovers()` at the end proves that the queued windows, dialogs and messages were really used.
// The exports ask for places and identifier, then for a file name, then recount wins and losses,
// and write last, so a test can stop the chain at one step and check what the earlier ones left.
// The last test stands apart and checks which procedures the menu entries point to.
class PlaceExportsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        std::filesystem::create_directories(exportFolder());
    }

    // A 1st place in 103 whose record claims 10 wins in this tournament, which no wrestled
    // bout backs.
    void buildFinishedTourney()
    {
        // Status 4 is a finished tournament. The two counts set below differ on purpose:
        // WINLOSE(1, 1) = 250 must survive the recount, while WINLOSE(1, 2) = 10 must fall to 0
        // because no bout supports it.
        buildTourney(records::TourneyKind::OpenTourney, 4, {{"103", "04:WB 3rd"}});
        addTeam("ABC", "Abbot Central");
        const long al = enter(linesOf("103")[0], "Al", "ABC");
        {
            core::FileUse wrestlers(app, app.wrestlers);
            ASSERT_EQ(app.wrestlers.getAt(al), kf::Ok);
            app.wrestlers.rec.WINLOSE(1, 1) = 250;
            app.wrestlers.rec.WINLOSE(1, 2) = 10;
            ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        }
        place("103", 251, 1, al, "ABC");
    }
};

TEST_F(PlaceExportsTest, TheIdentifierIsNeverBlankAndTheAnswerComesBackOnlyOnOk)
{
    using Model = ui::WindowModel;
    // The first Ok is pressed with the identifier still empty and the second with two spaces, so
    // each is refused with its own notice and beep. The dialog stays open through both, and the
    // third Ok returns 6 and the typed name.
    ui.window("Number of places to export ...")
        .inspect([](const Model& m) { EXPECT_EQ(m.find(2)->shown, "4"); }, "four places at first")
        .press("Ok")
        .type("Tourney Identifier:", "  ")
        .press("Ok")
        .type("Tourney Identifier:", "STATE FINALS")
        .type("Number of Places:", "6")
        .press("Ok");
    ui.message("N O T I C E").answer(ui::Ok, 2);
    kf::Byte places = 0;
    std::string identifier;
    entries::AskPlacesToExport(app, places, 15, identifier);
    EXPECT_EQ(places, 6);
    EXPECT_EQ(identifier, "STATE FINALS");
    EXPECT_THAT(messageTexts(), ElementsAre("Identifier cannot be blank!", "Identifier cannot be blank!"));
    EXPECT_EQ(ui.beeps(), 2);

    // Cancel and the close box differ for the caller: Cancel sets the places to 0 and empties the
    // identifier, while the close box leaves both variables as they were.
    ui.window("Number of places to export ...").type("Tourney Identifier:", "X").press("Cancel");
    entries::AskPlacesToExport(app, places, 15, identifier);
    EXPECT_EQ(places, 0);
    EXPECT_EQ(identifier, "");

    // Values other than 0 and empty are needed here. After the Cancel above, an untouched result
    // would look the same as a cleared one.
    places = 3;
    identifier = "kept";
    ui.window("Number of places to export ...").type("Tourney Identifier:", "X").closeBox();
    entries::AskPlacesToExport(app, places, 15, identifier);
    EXPECT_EQ(places, 3);
    EXPECT_EQ(identifier, "kept");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceExportsTest, TheWinsAndLossesAreRecountedBeforeTheWinnersAreWritten)
{
    buildFinishedTourney();
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    ui.window("Progress ...");
    // The first choice serves the record export and the second the CSV export. The name is chosen
    // without an extension, and each export adds its own endings: `state.xTm` and `state.xWr`,
    // then `state-tm.CSV` and `state-wr.CSV`.
    ui.fileDialog("Save Export File").choose(exportFolder() / "state").choose(exportFolder() / "state");
    ui.message("N O T I C E").answer(ui::Ok, 2);
    entries::ExportPlaceWinnersKrv(app);
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    entries::ExportPlaceWinnersCsv(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string folder = exportFolder().string();
    EXPECT_THAT(messageTexts(), ElementsAre("Export Files Created:|" + folder + "/state.xTm|" + folder + "/state.xWr",
                                            "Export Files Created|" + folder + "/state-tm.CSV|" + folder +
                                                "/state-wr.CSV"));
    EXPECT_EQ(ui.seen("Progress ...").find(ui::ProgressWindow::kBar)->value.asNumber(), 100);
    EXPECT_GE(ui.busyTimes(), 2);
    // No bout was wrestled: the 10 wins claimed for this tournament are gone before the export.
    EXPECT_EQ(bytesOf(exportFolder() / "state-wr.CSV"), "103,Al,ABC,Sr,1st ST,250, 4\n");
    EXPECT_EQ(wrestlerAt(linesOf("103")[0]).WINLOSE(1, 2), 0);
    kf::KeyedFile<records::WrestlerLayout> pair(app.session, records::PairWrestlerFile);
    pair.setName(exportFolder() / "state.xWr");
    ASSERT_EQ(pair.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    // The winner is read back from position 2 of the exported wrestler file. His comment holds the
    // place and the identifier with two spaces between them, where the CSV line has one.
    ASSERT_EQ(pair.getAt(2), kf::Ok);
    EXPECT_EQ(pair.rec.WINLOSE(1, 1), 250);
    EXPECT_EQ(pair.rec.COMMENT, "1st  ST");
}

TEST_F(PlaceExportsTest, ARecountThatFailsWritesNoExport)
{
    buildFinishedTourney();
    // The recount has to update the wrestler file, so blocking updates there stops each export
    // after its file dialog was answered and before any export file exists.
    failWrites(app.wrestlers.name(), "wrestlers", "UPDATE");
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    ui.fileDialog("Save Export File").choose(exportFolder() / "state").choose(exportFolder() / "state");
    ui.message("Update Operation Error").answer(ui::Ok, 2);
    entries::ExportPlaceWinnersKrv(app);
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    entries::ExportPlaceWinnersCsv(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Update Operation Error", "Update Operation Error"}));
    EXPECT_EQ(namesIn(exportFolder()), "");
}

TEST_F(PlaceExportsTest, EachCancelWritesAndShowsNothing)
{
    buildFinishedTourney();
    // The wrestler still claims 10 unsupported wins, so a recount would change these bytes. Equal
    // bytes at the end show that a Cancel, at either dialog, comes before the recount.
    const std::string wrestlersBefore = bytesOf(app.wrestlers.name());
    ui.window("Number of places to export ...").press("Cancel");
    entries::ExportPlaceWinnersKrv(app);
    ui.window("Number of places to export ...").press("Cancel");
    entries::ExportPlaceWinnersCsv(app);
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    ui.fileDialog("Save Export File").cancel().cancel();
    entries::ExportPlaceWinnersKrv(app);
    ui.window("Number of places to export ...").type("Tourney Identifier:", "ST").press("Ok");
    entries::ExportPlaceWinnersCsv(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(namesIn(exportFolder()), "");
    EXPECT_EQ(bytesOf(app.wrestlers.name()), wrestlersBefore);  // not even recounted
}

TEST(ExchangeMenu, FileImportAndExportRunTheExchangeProcedures)
{
    using namespace krv7;
    const std::pair<ui::Id, Procedure> items[] = {
        {kImportKrv, entries::ImportKrvFiles},
        {kImportCsv, entries::ImportCsvFiles},
        {kClearImportData, entries::ClearImportData},
        {kExportAllKrv, entries::ExportAllKrv},
        {kExportAllCsv, entries::ExportAllCsv},
        {kExportPlaceWinnersKrv, entries::ExportPlaceWinnersKrv},
        {kExportPlaceWinnersCsv, entries::ExportPlaceWinnersCsv},
    };
    // Function pointers are compared and nothing is run, so this test needs neither the fixture
    // nor an open tournament.
    for (const auto& [id, procedure] : items) EXPECT_EQ(FindFrameMenuEntry(id)->run, procedure) << FrameMenuItemName(id);
}

}  // namespace
