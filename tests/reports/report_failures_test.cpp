// What the lists do when their files cannot be written or their spool cannot be made, and when
// the user cancels: nothing half-written, nothing printed, the user told.
#include "file_size_limit.h"
#include "html_check.h"
#include "reports_fixture.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/results_by_weight/results_by_weight.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

using namespace reports_test;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Written = std::vector<std::string>;
using namespace records::OutputKind;

// The tests call the output directly through run() instead of going through the selection window,
// so only the dialogs, messages and progress windows of the output itself need answers.
class ReportFailures : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildWrestled();
        fs::create_directories(app.ProgramFolder / "export");
        fs::create_directories(app.ProgramFolder / "web");
    }

    // Prints every class with the given output kind. Both values must be in app before the call,
    // because the output reads its scope and kind from there.
    void run(int kind)
    {
        app.RequestCode = core::PrintAll;
        app.OutputChoice = kind;
        reports::ResultsByWeightOutput(app);
    }

    fs::path exported(const std::string& name) const { return app.ProgramFolder / "export" / name; }
};

TEST_F(ReportFailures, AFullDiskOrAFolderChosenAsTheFileIsReportedAndTheOldFileStays)
{
    { std::ofstream(exported("results.txt")) << "old\n"; }
    // Messages are counted from here, so any shown while the tournament was built do not matter.
    const std::size_t before = ui.messages().size();
    ui.fileDialog("Select Text File").choose(exported("results.txt"));
    ui.window("Setting up Report");
    ui.message("File Write Error").answer(ui::Ok);
    {
        // The limit lasts for this block only, so the checks below run without it.
        FileSizeLimit full(512);
        run(TextFile);
    }
    EXPECT_EQ(FileLines(exported("results.txt")), Written{"old"});
    ASSERT_EQ(ui.messages().size(), before + 1);
    // The message must name the file that could not be written.
    EXPECT_NE(ui.messages().back().box.text.find(exported("results.txt").string()), std::string::npos);

    // The comma-delimited output changes the chosen extension to ".CSV", so picking folder.csv
    // leads it to this existing folder.
    fs::create_directories(exported("folder.CSV"));
    ui.fileDialog("Select File").choose(exported("folder.csv"));
    ui.message("File Write Error").answer(ui::Ok);
    run(CommaDelimited);
    EXPECT_TRUE(fs::is_directory(exported("folder.CSV")));
    // Nothing may be left inside the folder either, such as a partly written file.
    EXPECT_TRUE(fs::is_empty(exported("folder.CSV")));
    EXPECT_EQ(ui.messages().size(), before + 2);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportFailures, ACancelledDialogTouchesNoFile)
{
    { std::ofstream(exported("kept.txt")) << "old\n"; }
    // The remembered file name points at an existing file, so an output that went on after the
    // cancel with the old name would change its content.
    app.TextFileName = exported("kept.txt");
    // One run for each file kind; both text kinds open a dialog with the same title.
    for (const auto& [kind, title] : {std::pair{TextFile, "Select Text File"}, std::pair{TextFileAP, "Select Text File"},
                                      std::pair{CommaDelimited, "Select File"}, std::pair{Html, "Save HTML File"}}) {
        ui.fileDialog(title).cancel();
        run(kind);
    }
    EXPECT_EQ(FileLines(exported("kept.txt")), Written{"old"});
    // A directory iterator equals the end iterator when the folder is empty, so this checks that
    // no page was written.
    EXPECT_EQ(fs::directory_iterator(app.ProgramFolder / "web"), fs::directory_iterator());
    // The cancel has to end the run before the progress window opens.
    EXPECT_TRUE(ui.opened().size() > 0 && ui.opened().back() != "Setting up Report");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportFailures, CancelInGeneratingReportPrintsNothingAndRemovesTheSpool)
{
    ui.window("Setting up Report");
    ui.window("Generating Report").press("Cancel");
    run(Printer);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_FALSE(fs::exists(app.ShowBrackets.name()));
    // The use count is back at zero, so each use of the spool was given up again, also on the
    // cancelled path.
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ReportFailures, ASpoolHeldByAnotherProgramIsReportedAndNothingPrints)
{
    // The spool must exist before the fork, because the child opens it and does not create it.
    ASSERT_EQ(app.ShowBrackets.create(), kf::Ok);
    // One pipe for each direction: the child reports that it holds the file, and the parent later
    // tells it to let go.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses a session and a file object of its own, so it counts as another program
        // rather than sharing the parent's open file.
        kf::Session s;
        kf::KeyedFile<records::ShowBrackets> held(s, records::ShowBracketsFile);
        held.setName(app.ShowBrackets.name());
        char c = held.open() == kf::Ok ? 'o' : 'x';
        if (::write(toParent[1], &c, 1) != 1) ::_exit(2);
        // Blocks until the parent has finished its runs, which keeps the file held during both.
        // The child leaves through _exit so that it neither runs the rest of the tests nor flushes
        // buffers copied from the parent.
        if (::read(toChild[0], &c, 1) != 1) ::_exit(3);
        held.close();
        ::_exit(0);
    }
    char c = 0;
    // Waits until the child has the file open; without this the runs below could start before the
    // spool is held.
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    const std::size_t before = ui.messages().size();
    // Two answers, one for each of the two printer kinds.
    ui.message("File Access Error").answer(ui::Ok, 2);
    for (int kind : {Printer, PrinterAP}) run(kind);
    // Releases the child, which then closes the file and exits; waitpid collects it.
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.messages().size(), before + 2);
    // A run that cannot make its spool must stop before the preview.
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), "Report Preview"), 0);
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
}

}  // namespace
