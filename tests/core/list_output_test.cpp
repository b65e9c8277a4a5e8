// The roads of a list's output: what each kind writes around the lines (an empty list above
// all), cancelled dialogs, files that cannot be written, and a spool left by an earlier run.
#include "app_fixture.h"
#include "file_size_limit.h"
#include "html_check.h"
#include "core/output/list_output.h"
#include "core/records/output_kind.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
using namespace records::OutputKind;

// Sets up a named tournament and its output folders, then sends each list through
// core::WriteListOutput by way of run(). A test first scripts the dialogs and message answers in
// ui, then calls run() with a callback that writes the lines, and last compares the files on disk.
// For the printer the callback in run() copies the spool into spooled, because the spool file is
// gone once the output returns.
class ListOutputTest : public AppTest {
protected:
    ListOutputTest()
    {
        // These three values come back as the first three lines of the text and comma files, in
        // this order, so they must change together with kHeading.
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.LOCATION = "Central Gym";
        app.Misc.rec.DATE = "March 2";
        // Only these two folders are made. The write failure test relies on a folder named gone
        // not being there.
        fs::create_directories(app.ProgramFolder / "export");
        fs::create_directories(app.ProgramFolder / "web");
    }

    // Runs one output of `lines`; the "Printer" report takes the spooled lines.
    void run(int kind, const std::function<void(core::ListOutput&)>& lines, bool emptyLine = false)
    {
        core::WriteListOutput(app, kind,
                              {.htmlTitle = "Bout List",
                               .emptyLineAfterHeading = emptyLine,
                               .lines = lines,
                               .printerReport = [this](core::App& a) {
                                   // Counting the calls tells a report that ran with no lines from
                                   // a report that never ran; spooled is empty in both cases.
                                   ++reports;
                                   // A test may call run() several times, so only the lines of the
                                   // latest report are kept.
                                   spooled.clear();
                                   // Starts at the beginning of the SHO_SHOWKEY order, so spooled
                                   // holds the lines in key order, each as WTCLASS, a bar and
                                   // BIG_LINE.
                                   EXPECT_EQ(a.ShowBrackets.set(records::SHO_SHOWKEY), kf::Ok);
                                   while (a.ShowBrackets.next() == kf::Ok)
                                       spooled.push_back(a.ShowBrackets.rec.WTCLASS.str() + "|" +
                                                         a.ShowBrackets.rec.BIG_LINE.str());
                               }});
    }

    fs::path path(const std::string& name) const { return app.ProgramFolder / name; }

    int reports = 0;
    Lines spooled;
};

const Lines kHeading{"Spring Open", "Central Gym", "March 2"};

TEST_F(ListOutputTest, AnEmptyListWritesWhatEachKindPutsAroundItsLines)
{
    const auto none = [](core::ListOutput&) {};

    // With no lines at all the report is still called once, over an empty spool.
    run(Printer, none);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(spooled.empty());

    // Both windows are scripted before the run that opens them. The preview page must hold the
    // three heading lines and nothing else.
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.pageLines(24), kHeading); })
        .press("Exit");
    run(PrinterAP, none);

    const struct {
        int kind;
        const char* title;
        const char* chosen;
        // The name written can differ from the one chosen: list.csv becomes list.CSV, which is
        // another file where case counts.
        const char* written;
    } files[] = {
        {TextFile, "Select Text File", "export/list.txt", "export/list.txt"},
        {TextFileAP, "Select Text File", "export/ap.txt", "export/ap.txt"},
        {CommaDelimited, "Select File", "export/list.csv", "export/list.CSV"},
    };
    for (const auto& f : files) {
        ui.fileDialog(f.title).choose(path(f.chosen));
        run(f.kind, none);
        EXPECT_EQ(FileLines(path(f.written)), kHeading) << f.written;
    }
    ui.fileDialog("Save HTML File").choose(path("web/list.html"));
    run(Html, none);
    const Lines page = FileLines(path("web/list.htm"));
    // front() and back() on an empty vector are undefined, so the test stops here if the page has
    // no lines.
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front(), "<!DOCTYPE html>");
    EXPECT_EQ(page.back(), "</body></html>");
    EXPECT_EQ(TidyWarnings(path("web/list.htm")), "");

    // After both printer kinds the spool file must be deleted and its use count back at zero.
    EXPECT_FALSE(fs::exists(app.ShowBrackets.name()));
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ListOutputTest, EachKindCarriesTheLinesHeadingsAndGroups)
{
    const auto lines = [](core::ListOutput& out) {
        // The first argument is the text that files show, the second the value spooled in WTCLASS.
        // On the printer the group therefore adds no line of its own but marks those after it, as
        // in "125|Preliminary Round".
        out.group("Wt Class: 125", "125");
        out.heading("Preliminary Round");
        // One callback serves all the kinds; only the comma form takes separate fields, the others
        // one ready line.
        if (out.commaForm())
            out.fields({"     1 ", "Smith, Jones", "A \"B\""});
        else
            out.line("     1 Ann <b> Lee");
        out.line("");
    };
    run(Printer, lines);
    EXPECT_EQ(spooled, (Lines{"125|Preliminary Round", "125|     1 Ann <b> Lee", "125|"}));

    ui.fileDialog("Select Text File").choose(path("export/t.txt"));
    // The true asks for the empty line between "March 2" and "Wt Class: 125". The comma run below
    // leaves it out, and its group follows the date directly.
    run(TextFile, lines, true);
    EXPECT_EQ(FileLines(path("export/t.txt")), (Lines{"Spring Open", "Central Gym", "March 2", "", "Wt Class: 125",
                                                       "Preliminary Round", "     1 Ann <b> Lee", ""}));
    ui.fileDialog("Select File").choose(path("export/c.csv"));
    run(CommaDelimited, lines);
    // A field is quoted only where it needs it: the comma puts quotes around Smith, Jones, the
    // quotes in A "B" are doubled, and "     1 " keeps its spaces without quotes.
    EXPECT_EQ(FileLines(path("export/c.CSV")), (Lines{"Spring Open", "Central Gym", "March 2", "Wt Class: 125",
                                                       "Preliminary Round", "     1 ,\"Smith, Jones\",\"A \"\"B\"\"\"",
                                                       ""}));
    ui.fileDialog("Save HTML File").choose(path("web/h.htm"));
    run(Html, lines);
    const Lines page = FileLines(path("web/h.htm"));
    EXPECT_NE(std::find(page.begin(), page.end(), "<h3>Preliminary Round</h3>"), page.end());
    // The page drops the five leading spaces and escapes the angle brackets, so a name cannot be
    // read as a tag.
    EXPECT_NE(std::find(page.begin(), page.end(), "1 Ann &lt;b&gt; Lee<br>"), page.end());
    EXPECT_NE(std::find(page.begin(), page.end(), "<table class=\"bar\"><tr><td>&nbsp;Wt Class: 125</td></tr></table>"),
              page.end());
    EXPECT_EQ(TidyWarnings(path("web/h.htm")), "");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ListOutputTest, ACancelledDialogWritesNothingAndTouchesNoFile)
{
    { std::ofstream(path("export/list.txt")) << "old\n"; }
    ui.fileDialog("Select Text File").cancel();
    ui.fileDialog("Select File").cancel();
    ui.fileDialog("Save HTML File").cancel();
    bool asked = false;
    // The flag shows that the dialog comes before the lines: once it is cancelled, the callback is
    // not called.
    for (int kind : {TextFile, CommaDelimited, Html}) run(kind, [&](core::ListOutput&) { asked = true; });
    EXPECT_FALSE(asked);
    EXPECT_EQ(FileLines(path("export/list.txt")), Lines{"old"});
    // An iterator over an empty folder equals the end iterator, so this holds only if nothing was
    // created in web.
    EXPECT_EQ(fs::directory_iterator(path("web")), fs::directory_iterator());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ListOutputTest, AFileThatCannotBeWrittenIsReportedAndAnOldOneStaysAsItWas)
{
    { std::ofstream(path("export/list.txt")) << "old\n"; }
    const auto many = [](core::ListOutput& out) {
        // Each line takes at least 37 bytes with its line end, so 2000 of them come to over 74,000
        // bytes, far past the 4096 allowed below.
        for (int i = 0; i < 2000; ++i) out.line("a line of the list that takes room " + std::to_string(i));
    };

    // The disk fills while the lines are written.
    ui.fileDialog("Select Text File").choose(path("export/list.txt"));
    ui.message("File Write Error").answer(ui::Ok);
    {
        // The inner block ends the limit's life before the checks and the later runs.
        FileSizeLimit full(4096);
        run(TextFile, many);
    }
    // The failure comes after part of the list was produced, yet the old content must still be
    // whole.
    EXPECT_EQ(FileLines(path("export/list.txt")), Lines{"old"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("writing " + path("export/list.txt").string()), std::string::npos)
        << ui.messages()[0].box.text;
    EXPECT_NE(ui.messages()[0].box.text.find("(27)"), std::string::npos) << ui.messages()[0].box.text;

    // The folder cannot take the file at all (gone; for other users, also read-only).
    ui.fileDialog("Select File").choose(path("gone/list.csv"));
    ui.message("File Write Error").answer(ui::Ok);
    run(CommaDelimited, many);
    // The output must not create the missing folder to make the write succeed.
    EXPECT_FALSE(fs::exists(path("gone")));
    // Root is not bound by permission bits, so the write would succeed and the scripted message
    // would not come.
    if (::geteuid() != 0) {
        fs::permissions(path("export"), fs::perms::owner_read | fs::perms::owner_exec);
        ui.fileDialog("Select Text File").choose(path("export/list.txt"));
        ui.message("File Write Error").answer(ui::Ok);
        run(TextFile, many);
        // Write permission is given back at once, so that the folder's contents can be changed or
        // removed again.
        fs::permissions(path("export"), fs::perms::owner_all);
        EXPECT_EQ(FileLines(path("export/list.txt")), Lines{"old"});
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ListOutputTest, ASpoolLeftByAnEarlierRunIsReplacedNotPrintedWithTheNewLines)
{
    // A crashed run left its spool, and something holds it open.
    ASSERT_EQ(app.ShowBrackets.create(), kf::Ok);
    ASSERT_EQ(app.ShowBrackets.open(), kf::Ok);
    // Stands for a holder that never let go: the count is already 1 when the output begins.
    app.ShowBrackets.useCount = 1;
    app.ShowBrackets.rec.NUM = 1;
    app.ShowBrackets.rec.BIG_LINE = "stale line";
    ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);

    run(Printer, [](core::ListOutput& out) { out.line("new line"); });
    // No group was set, so the part before the bar is empty. A kept spool would also show "|stale
    // line".
    EXPECT_EQ(spooled, Lines{"|new line"});
    EXPECT_FALSE(fs::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ListOutputTest, AListCutShortByAFailedReadWritesNothing)
{
    { std::ofstream(path("export/list.txt")) << "old\n"; }
    ui.fileDialog("Select Text File").choose(path("export/list.txt"));
    run(TextFile, [](core::ListOutput& out) {
        out.line("half");
        out.abandon();
    });
    EXPECT_EQ(FileLines(path("export/list.txt")), Lines{"old"});
    // Abandoning differs from an empty list: there the report runs once, here it must not run at
    // all.
    run(Printer, [](core::ListOutput& out) { out.abandon(); });
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
