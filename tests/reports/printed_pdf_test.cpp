// The printed kinds of the three lists written to a PDF file, as the PDF file printer writes
// them, and read back with pdftotext: a wrestler "<b>x</b>" of the team "Smith, Jones" prints
// as text.
#include "lists_fixture.h"
#include "print/qt/pdf_output.h"
#include "reports/final_matches/print_final_round_matches.h"
#include "reports/place_winners/print_place_winners.h"
#include "reports/team_summary/select_team_score_sheet.h"

#include <QGuiApplication>

#include <cstdio>

using namespace reports_test;

namespace {

void StartGui()
{
    // Qt allows one application object per process, and each test's SetUp comes through here, so
    // later calls return at once.
    if (QGuiApplication::instance()) return;
    // The platform is read when the application object is constructed, so it must be set before
    // that. A value already in the environment is respected; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must outlast this function; hence static.
    static int argc = 1;
    static char name[] = "reports_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the process ends
}

// The text pdftotext reads from the file, its runs of blanks as one.
std::string PdfText(const std::filesystem::path& pdf)
{
    // The "-" sends the text to standard output, and 2>&1 adds error messages to it, so a failure
    // of the tool shows up in the text a failed test prints.
    std::FILE* out = popen(("pdftotext -layout '" + pdf.string() + "' - 2>&1").c_str(), "r");
    if (!out) return "pdftotext cannot be started";
    std::string text;
    // A line longer than the buffer arrives in several pieces, which are simply appended.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    std::string squeezed;
    // Only blanks are squeezed; line breaks stay. "Jones       3-  0" becomes "Jones 3- 0", so the
    // tests need not know how many blanks the layout turned into.
    for (char c : text)
        if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
    return squeezed;
}

class PrintedPdfTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        // A skip returns from SetUp and the test body is not run. It stands before StartGui(), so
        // without the tool no Qt application is created.
        if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
        StartGui();
        wrestled();
        changeWrestler("D1", [](records::WrestlerLayout& w) { w.NAME = "<b>x</b>"; });
        changeTeam("D", [](records::TeamLayout& t) { t.NAME = "Smith, Jones"; });
    }

    // Writes the most recently printed document, so it must be called after the report in question
    // and before the next one prints.
    std::string lastPrintedAsPdf(const std::string& name)
    {
        EXPECT_FALSE(ui.printed().empty());
        if (ui.printed().empty()) return {};
        EXPECT_TRUE(print::writePdf(ui.printed().back().document, path(name)));
        return PdfText(path(name));
    }
    // Queues the answers for one print run; a window that prints twice needs it twice.
    void preview()
    {
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press("Print");
    }
};

TEST_F(PrintedPdfTest, EachPrintedKindShowsNamesAsText)
{
    // The first print uses the kind the window opens with, the second the AP kind, so printed()
    // holds them in that order.
    ui.window("Place Winners ...").press("Print &All").choose("Printer (AP)").press("Print &All").press("Close");
    preview();
    preview();
    reports::PrintPlaceWinners(app);
    ASSERT_EQ(ui.printed().size(), 2u);
    ASSERT_TRUE(print::writePdf(ui.printed()[0].document, path("places.pdf")));
    EXPECT_NE(PdfText(path("places.pdf")).find("1st: <b>x</b>, Smith, Jones 3- 0"), std::string::npos)
        << PdfText(path("places.pdf"));
    // The AP document is the last one printed, which is what lastPrintedAsPdf() takes.
    EXPECT_NE(lastPrintedAsPdf("places-ap.pdf").find("1st: <b>x</b>, Smith, Jones 3- 0"), std::string::npos);

    ui.window("Final Round Matches ...").press("OK");
    preview();
    reports::PrintFinalRoundMatches(app);
    const std::string finals = lastPrintedAsPdf("finals.pdf");
    EXPECT_NE(finals.find("103 <b>x</b>, Smith, Jones"), std::string::npos) << finals;
    EXPECT_NE(finals.find("All Finals"), std::string::npos);

    ui.window("Select Team ...").press("Print &All").press("E&xit");
    // These two windows open on the way to the summary and are queued without any action.
    ui.window("Calculate Team Scores");
    ui.window("Setup Score Sheet ...");
    preview();
    reports::SelectTeamScoreSheetBrowse(app);
    const std::string summary = lastPrintedAsPdf("summary.pdf");
    // D1's matches 4, 6 and 14 bring 8.0, 7.5 and 7.0 points, 22.50 together. The 7.5 already has
    // the half point taken off that is shown here as the deduction.
    EXPECT_NE(summary.find("Smith, Jones 22.50 Ded: 0.50"), std::string::npos) << summary;
    EXPECT_NE(summary.find("103 <b>x</b> Record: 3 - 0 1st Place 22.50 pts"), std::string::npos) << summary;
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
