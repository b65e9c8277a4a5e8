// The place winners list on the worked tournament: its lines in every output kind, which places
// it lists, the season record, the order of "Print &All", and the slots a round robin lacks.
#include "lists_fixture.h"
#include "core/output/comma_fields.h"
#include "reports/place_winners/print_place_winners.h"

using namespace reports_test;

namespace {

constexpr const char* kPlaceWinners = "Place Winners ...";

// The file kinds go through written(), which scripts one run of the window and returns the lines
// of the file. The printer kinds and the runs with several prints script the window themselves.
class PlaceWinnersTest : public ListsTest {
protected:
    // Runs the window once: `radio`, then `button`, then Close; the file of a file kind.
    TextLines written(const char* radio, const std::string& file, const char* button = "Print &All")
    {
        // Whatever is neither HTML nor comma-delimited counts as a text kind, so "Text File" and
        // "Text File (AP)" share the same dialog title below.
        const bool html = std::string(radio) == "HTML", csv = std::string(radio) == "Comma Delimited";
        ui.window(kPlaceWinners).choose(radio).press(button).press("Close");
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(file));
        // The window and the file dialog are answered while this call runs, so both must be queued
        // before it.
        reports::PrintPlaceWinners(app);
        // The comma-delimited dialog gives its file the extension ".CSV".
        return FileLines(csv ? path(file).replace_extension(".CSV") : path(file));
    }
};

// A line is built as two blanks, the year, one blank and then wins and losses three wide. With no
// year, 3 wins therefore stand after five blanks: three of layout and two of the number's own
// width. A forfeit keeps the comma after its name but has no team and no record.
const TextLines kTextPlaces{
    "1st:  D1, Team D     3-  0", "2nd:  A1, Team A     1-  1", "3rd:  B1, Team B     2-  1",
    "4th:  C1, Team C     2-  2", "5th:  Forfeit,",             "6th:  Forfeit,",
    "7th:  B2, Team B     0-  2",
};

TEST_F(PlaceWinnersTest, TheWorkedTournamentListsItsPlacesInTheTextKinds)
{
    wrestled();
    const TextLines expected = kHead + TextLines{"", "Weight:  103"} + kTextPlaces;
    // Each call of written() opens the window anew, so the two kinds are compared from separate
    // runs on the same records.
    EXPECT_EQ(written("Text File", "export/places.txt"), expected);
    // The press-style text file writes exactly what the plain one does.
    EXPECT_EQ(written("Text File (AP)", "export/press.txt"), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, TheCommaFormKeepsTheLabelTheWidthsAndEmptyForfeitFields)
{
    wrestled();
    const TextLines lines = written("Comma Delimited", "export/places.csv");
    // Three lines of head, a blank line, the class heading and seven places make 12; the first
    // place is therefore at index 5.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(TextLines(lines.begin(), lines.begin() + 5), (kHead + TextLines{"", "Weight:  103"}));
    // Six fields: label, name, team, year, wins and losses. The year is empty here, and both
    // numbers keep their width of three.
    EXPECT_EQ(lines[5], "1st:,D1,Team D,,  3,  0");
    // A forfeit still has six fields, the last four of them empty, so the columns stay aligned for
    // a reader of the file.
    EXPECT_EQ(lines[9], "5th:,Forfeit,,,,");
    EXPECT_EQ(lines[11], "7th:,B2,Team B,,  0,  2");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, PrinterApAndTheReportUseThreeBlanksBeforeTheRecord)
{
    wrestled();
    // Both kinds are printed from one opening of the window, the AP kind first. That order decides
    // which document is printed()[0] and which is printed()[1].
    ui.window(kPlaceWinners).choose("Printer (AP)").press("Print &All").choose("Printer").press("Print &All").press("Close");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::PrintPlaceWinners(app);
    ASSERT_EQ(ui.printed().size(), 2u);
    TextLines ap;
    for (const std::string& l : ui.printed()[0].document.pages.at(0).readLines()) ap.push_back(l);
    // Against the text file there are two more blanks before the record: two blanks, the empty
    // year, three blanks and the three-wide number put 3 wins after seven blanks.
    const TextLines places{"1st:  D1, Team D       3-  0", "2nd:  A1, Team A       1-  1", "3rd:  B1, Team B       2-  1",
                       "4th:  C1, Team C       2-  2", "5th:  Forfeit,",               "6th:  Forfeit,",
                       "7th:  B2, Team B       0-  2"};
    // Unlike the text file, no blank line is read back between the head and the class heading.
    EXPECT_EQ(ap, kHead + TextLines{"Weight:  103"} + places);
    const print::Page& report = ui.printed()[1].document.pages.at(0);
    EXPECT_EQ(report.readLines(), (TextLines{"Spring Open", "March 2", "Place Winners", "Weight:  103"} + places));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, APlaceWithoutPointsIsNotListedAndTheRecordBroughtInCounts)
{
    wrestled();
    // Clearing the points of 7th place removes it from the list although B2 still holds that
    // place.
    changeTourney([](records::Misc& m) { m.PLACEPTS(7) = {}; });
    changeWrestler("D1", [](records::WrestlerLayout& w) {
        w.WINLOSE(1, 1) = 20;
        w.WINLOSE(2, 1) = 5;
        w.YEAR = "Sr";
    });
    // D1's record is the 20 wins brought in plus 3 here, and 5 losses plus none. The year takes
    // the gap between team and record. The iterator range keeps 2nd to 6th place, so the forfeits,
    // whose places still have points, stay listed.
    TextLines expected = kHead + TextLines{"", "Weight:  103", "1st:  D1, Team D  Sr  23-  5"} +
                     TextLines(kTextPlaces.begin() + 1, kTextPlaces.end() - 1);
    EXPECT_EQ(written("Text File", "export/places.txt"), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, ARoundRobinListsNoPlaceOfTheClassReadBefore)
{
    // The round robin's places lie just above its last bout: it has no slots 251 to 254.
    wrestled({{"112", "04:Round Robin"}});
    // 103's 8th place, the last slot read before the round robin's, holds a wrestler.
    setSlot("103", 254, records::Side::Bottom, wrestlerAt["C2"], "C");
    // C2 may appear once, under 103; class 112 must end with its heading. His record of 1-1 is the
    // win over B2 in match 8 and the loss to D1 in match 4; the forfeit to C1 in match 10 adds no
    // loss.
    EXPECT_EQ(written("Text File", "export/places.txt"),
              (kHead + TextLines{"", "Weight:  103"} + kTextPlaces + TextLines{"8th:  C2, Team C     1-  1"} +
               TextLines{"", "Weight:  112"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, PrintAllWalksTheWeightNumbersWhileTheListShowsClassNames)
{
    // Class 098 is added to the example after 103, so the order by name and the order by weight
    // number differ.
    wrestled({{"098", "04:WB 3rd"}});
    // Row 1 of the list is 098, so the selected print writes that class, while "Print &All" in the
    // same window starts with 103.
    ui.window(kPlaceWinners)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.rowLine(1, 1), "098");
            EXPECT_EQ(w.rowLine(1, 2), "103");
        })
        .choose("Text File")
        .press("Print &All")
        .selectRow(1, 1)
        .press("&Print")
        .press("Close");
    // The dialogs are answered in the order of the presses: the file of all classes first, then
    // the file of the selected one.
    ui.fileDialog("Select Text File").choose(path("export/all.txt"));
    ui.fileDialog("Select Text File").choose(path("export/one.txt"));
    reports::PrintPlaceWinners(app);
    // 098 comes second here although it stands first in the list. It has no results, so only its
    // heading is written.
    EXPECT_EQ(FileLines(path("export/all.txt")),
              (kHead + TextLines{"", "Weight:  103"} + kTextPlaces + TextLines{"", "Weight:  098"}));
    EXPECT_EQ(FileLines(path("export/one.txt")), (kHead + TextLines{"", "Weight:  098"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, NamesWithMarkupAndCommasReadBackAsText)
{
    wrestled();
    changeWrestler("D1", [](records::WrestlerLayout& w) { w.NAME = "<b>x</b>"; });
    changeTeam("D", [](records::TeamLayout& t) { t.NAME = "Smith, Jones"; });
    const TextLines csv = written("Comma Delimited", "export/places.csv");
    ASSERT_GE(csv.size(), 6u);
    // The comma inside the team name must not split the field, and the markup in the wrestler's
    // name passes through unchanged, because this format has no tags to confuse it with.
    EXPECT_EQ(core::SplitCommaLine(csv[5]).fields,
              (std::vector<std::string>{"1st:", "<b>x</b>", "Smith, Jones", "", "  3", "  0"}));
    const TextLines html = written("HTML", "web/places.htm");
    EXPECT_EQ(TidyWarnings(path("web/places.htm")), "");
    // The lines are joined so that one search covers the whole page.
    std::string all;
    for (const std::string& l : html) all += l + "\n";
    EXPECT_EQ(all.find("<b>x"), std::string::npos);
    // In HTML the angle brackets become entities, while the comma in the team name needs no
    // treatment. The spacing before the record is that of the printer, not of the text file.
    EXPECT_NE(all.find("1st:  &lt;b&gt;x&lt;/b&gt;, Smith, Jones       3-  0"), std::string::npos) << all;
    EXPECT_NE(all.find("Weight:  103"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnersTest, ACancelledDialogWritesNothingAndTheWindowStaysOpen)
{
    wrestled();
    std::filesystem::path old = path("export/places.txt");
    { std::ofstream(old) << "old\n"; }
    // "Close" is queued after the print whose dialog is cancelled, so the window has to survive
    // the cancel to receive it.
    ui.window(kPlaceWinners).choose("Text File").press("Print &All").press("Close");
    ui.fileDialog("Select Text File").cancel();
    reports::PrintPlaceWinners(app);
    // The earlier file still holds its one old line.
    EXPECT_EQ(FileLines(old), TextLines{"old"});
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
