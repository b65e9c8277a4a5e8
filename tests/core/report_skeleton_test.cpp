// The skeleton every list family is built on: its selection window (rows or none), the
// dispatcher, the family report over the spool and the small "Setting up Report" window.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/output/family_report.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/output/setup_progress.h"
#include "core/records/output_kind.h"
#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// What a dispatcher saw each time it ran: the output choice, the scope and the row current.
struct Dispatched {
    // The scope is the request code at the time of the run: in these tests 1 stands for all rows
    // and 2 for the chosen row.
    long kind, scope;
    // With scope 1 this is simply the row that happened to be current, not a limit on the output.
    std::string row;
    friend bool operator==(const Dispatched&, const Dispatched&) = default;
};

class ReportSkeleton : public AppTest {
protected:
    ReportSkeleton() { core::SetTourneyFileNames(app, 1); }

    void addTeams(std::initializer_list<const char*> abbrvs)
    {
        // Keeps the file in use for this helper alone. It is released on return, so a later use
        // count of 0 shows that the window gave up its own hold.
        core::FileUse teams(app, app.Team);
        for (const char* a : abbrvs) {
            // Without this, fields of the previous team would carry over into the next record.
            app.Team.clearBuffer();
            app.Team.rec.ABBRV = a;
            app.Team.rec.NAME = std::string("Team ") + a;
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
    }

    // Both callbacks capture the fixture and read the file's current record when called, so the
    // window must not outlive the test, and the row has to be current before the dispatcher runs.
    core::ReportSelectionWindow teamWindow()
    {
        return {.caption = "Pick Team ...",
                .rows = core::ReportRows{.file = app.Team,
                                         .key = &records::TM_TMABBRVKEY,
                                         .columns = {ui::column("", 60, "s8")},
                                         .row = [this] { return ui::Row{{app.Team.rec.ABBRV.str()}}; }},
                .dispatch = [this](core::App& a) {
                    runs.push_back({a.OutputChoice, a.RequestCode, a.Team.rec.ABBRV.str()});
                }};
    }

    std::vector<Dispatched> runs;
};

TEST_F(ReportSkeleton, TheWindowStartsAtPrinterAndStaysOpenForEachOutputOfARowOrOfAll)
{
    addTeams({"AAA", "BBB", "CCC"});
    // A leftover choice from an earlier report; the window must replace it with Printer, or the
    // first run would record 6.
    app.OutputChoice = 6;
    ui.window("Pick Team ...")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.chosenRadio(3)->text, "Printer"); }, "starts at Printer")
        .selectRow(1, 2)
        .press("&Print")
        .choose(3, "Text File")
        .press("Print &All")
        .doubleClick(1, 3)
        .press("Close");
    core::RunReportSelectionWindow(app, teamWindow());
    // Print on row 2 gives printer, one row, BBB. After the switch to Text File, Print All gives
    // kind 3 and scope 1 with BBB still current, and the double click on row 3 gives kind 3, scope
    // 2, CCC.
    EXPECT_EQ(runs, (std::vector<Dispatched>{{1, 2, "BBB"}, {3, 1, "BBB"}, {3, 2, "CCC"}}));
    // Closing counts as cancelled even though outputs were run before it.
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(app.Team.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportSkeleton, TheOutputToChoiceStandsInTheReportsScreenOrder)
{
    ui.window("Pick Team ...")
        .inspect([](const ui::WindowModel& w) {
            Lines texts;
            // 3 is the control id of the output choice, the same one the scripts pass to choose().
            // Screen order is not the stored value: HTML stands third but is kind 2, and Text File
            // stands fifth but is kind 3.
            for (ui::Id id : w.childrenOf(3)) texts.push_back(w.find(id)->text);
            EXPECT_EQ(texts, Lines({"Printer", "Printer (AP)", "HTML", "Text File (AP)", "Text File", "Comma Delimited"}));
        })
        .press("Close");
    core::RunReportSelectionWindow(app, teamWindow());
    EXPECT_TRUE(runs.empty());
}

TEST_F(ReportSkeleton, AWindowWithoutRowsRunsOnOkAndClosesAndCancelRunsNothing)
{
    // No rows are given, so there is no row to choose and OK runs with scope 1. The same
    // description is used for three openings in turn.
    core::ReportSelectionWindow window{.caption = "Print Team Scores ...",
                                       .dispatch = [this](core::App& a) { runs.push_back({a.OutputChoice, a.RequestCode, ""}); }};
    ui.window("Print Team Scores ...").choose(3, "HTML").press("OK");
    core::RunReportSelectionWindow(app, window);
    ui.window("Print Team Scores ...").press("Cancel");
    core::RunReportSelectionWindow(app, window);
    ui.window("Print Team Scores ...").closeBox();
    core::RunReportSelectionWindow(app, window);
    // One entry after three openings: it comes from OK, with HTML as kind 2, while Cancel and the
    // close box added none.
    EXPECT_EQ(runs, (std::vector<Dispatched>{{2, 1, ""}}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportSkeleton, TheDispatcherRunsTheProcedureOfTheChoiceAndNothingElse)
{
    // Static so that the lambdas below can reach it without capturing anything.
    static std::vector<int> ran;
    const core::FamilyOutputs outputs{[](core::App&) { ran.push_back(1); }, [](core::App&) { ran.push_back(2); },
                                      [](core::App&) { ran.push_back(3); }, [](core::App&) { ran.push_back(4); },
                                      [](core::App&) { ran.push_back(5); }, [](core::App&) { ran.push_back(6); }};
    // Kinds 1 to 6 pick the procedure at that position. The values around them, 0, 7, -1 and 255,
    // must run nothing and must not index outside the six.
    for (long kind : {0L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, -1L, 255L}) {
        app.OutputChoice = kind;
        core::RunOutputOfChoice(app, outputs);
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The family report over a spool of `lines` lines in groups of ten.
class FamilyReport : public AppTest {
protected:
    void spool(int lines)
    {
        // Held in a member so that the file stays in use after this returns, while the report
        // reads it.
        held.emplace(app, app.ShowBrackets);
        ASSERT_EQ(app.ShowBrackets.stream(), kf::Ok);
        for (int n = 1; n <= lines; ++n) {
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.PAGEBREAK = kf::Short((n - 1) / 10 + 1);
            app.ShowBrackets.rec.LINE(9) = "Wt:  " + std::to_string(100 + (n - 1) / 10);
            app.ShowBrackets.rec.BIG_LINE = "Line " + std::to_string(n);
            ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);
        }
        ASSERT_EQ(app.ShowBrackets.flush(), kf::Ok);
    }

    // perTick is the number of spool lines handled per timer tick; a small value makes a report
    // last several ticks, which the tests need in order to step in while it runs.
    void print(std::size_t perTick = 25)
    {
        core::SpoolReport report({print::letterPortrait, {500, 1000, 7000, 9000}}, "Test");
        // The group is the text of LINE(9), and its header prints whenever that text changes, so
        // lines of a group have to stand together in the spool.
        report.groupOn([](const records::ShowBrackets& r) { return r.LINE(9).str(); })
            .header(200)
            .text({0, 0, 3000, 200}, print::sans(10), print::Align::Left, [](const records::ShowBrackets& r) { return r.LINE(9).str(); });
        report.detail(167).text({0, 0, 6600, 167}, print::fixed(8), print::Align::Left,
                                [](const records::ShowBrackets& r) { return r.BIG_LINE.str(); });
        core::PrintFamilyReport(app, report, {.perTick = perTick});
    }

    // Optional so that a test can let go of the file and open it again in the middle.
    std::optional<core::FileUse> held;
};

TEST_F(FamilyReport, ItPrintsTheSpoolWithItsGroupsABatchATickAndThePercentNeverPasses100)
{
    spool(25);
    std::vector<std::string> shown;
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview")
        .inspect([](const ui::WindowModel& w) {
            const Lines page = w.pageLines(24);
            // 25 lines and 3 group headers make 28. The first header is at index 0, its ten lines
            // at 1 to 10, and the second header at 11. This assertion also guards those indexes.
            ASSERT_GE(page.size(), 28u);
            EXPECT_EQ(page[0], "Wt:  100");
            EXPECT_EQ(page[1], "Line 1");
            EXPECT_EQ(page[11], "Wt:  101");
        })
        .press("Exit");
    // 25 lines at 10 a tick take batches of 10, 10 and 5; the short last batch must end at exactly
    // 100 percent.
    print(10);
    EXPECT_EQ(ui.seen("Generating Report").find(ui::ProgressWindow::kText)->shown, "100% Completed");
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(app.ShowBrackets.useCount, 1);  // the output's hold is left as it was
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FamilyReport, CancelOrAnEmptySpoolShowsNoPreview)
{
    spool(60);
    // One tick handles 25 of the 60 lines, so Cancel arrives while the report is still unfinished.
    ui.window("Generating Report").tick().press("Cancel");
    print();
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);

    // The hold has to end before the file is removed; spool(0) then takes a new hold on an empty
    // file.
    held.reset();
    ASSERT_EQ(app.session.remove(app.ShowBrackets.name()), kf::Ok);
    spool(0);
    ui.window("Generating Report").tickUntilClosed();
    print();
    // A report without lines ends with the same response as a cancelled one, so callers need no
    // separate case for it.
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.opened(), Lines({"Generating Report", "Generating Report"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportSkeleton, TheSetupBarStaysWithin0And100AlsoForAGroupOfNothing)
{
    std::vector<double> bars;
    ui.window("Setting up Report")
        .inspect([&](const ui::WindowModel& w) { bars.push_back(w.find(ui::ProgressWindow::kBar)->value.number()); });
    {
        core::SetupProgress progress(app, "Setting up Report");
        // A group of size 0 that still receives a step: the percentage must not come from a
        // division by that size.
        progress.group("Wt: 103", 0);
        progress.step();
        progress.group("Wt: 112", 2);
        // Five steps in a group of two. The bar is full after the second, and the other three must
        // leave it at 100.
        for (int i = 0; i < 5; ++i) progress.step();
        const ui::WindowModel& w = ui.seen("Setting up Report");
        EXPECT_EQ(w.find(ui::ProgressWindow::kText)->shown, "Wt: 112");
        EXPECT_EQ(w.find(ui::ProgressWindow::kBar)->value.number(), 100);
    }
    for (double b : bars) EXPECT_TRUE(b >= 0 && b <= 100) << b;
}

TEST_F(ReportSkeleton, CommaHeadingLinesAreRowsOfOneField)
{
    // Holds both characters that need care in a comma file: the comma forces quotes around the
    // field, and each inner quote is doubled. "Gym" has neither and is written bare.
    app.Misc.rec.NAME = "Smith, Jr. \"Classic\"";
    app.Misc.rec.LOCATION = "Gym";
    app.Misc.rec.DATE = "May 1, 2025";
    fs::create_directories(app.ProgramFolder / "export");
    ui.fileDialog("Select File").choose(app.ProgramFolder / "export" / "list.csv");
    core::WriteListOutput(app, records::OutputKind::CommaDelimited,
                          {.lines = [](core::ListOutput& out) {
                              // A whole line is one field, so its comma is quoted and does not
                              // start a second column. fields() below quotes each value by itself
                              // and puts bare commas between them.
                              out.line("Wt:  1,03");
                              out.fields({" 1,234", "A, B"});
                          }});
    // The name was chosen as list.csv but is written with the extension CSV, which matters where
    // file names are case-sensitive.
    std::ifstream in(app.ProgramFolder / "export" / "list.CSV");
    Lines written;
    for (std::string l; std::getline(in, l);) written.push_back(l);
    // Name, location and date come first, a row each, followed by the lines of the list. Blanks
    // inside and in front of a value are kept.
    EXPECT_EQ(written, Lines({"\"Smith, Jr. \"\"Classic\"\"\"", "Gym", "\"May 1, 2025\"", "\"Wt:  1,03\"",
                              "\" 1,234\",\"A, B\""}));
}

}  // namespace
