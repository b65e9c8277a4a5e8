// Running krv7 from a script: the transcript and its independence of where and when the run
// happens, the failures that name what the window has, the checks that say what was shown
// instead, and the reading of text and PDF outputs.
#include "script_run.h"

#include "print/qt/pdf_output.h"
#include "temp_folder.h"

#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace krv7script;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr const char* kNewTourney = R"s(
menu "File > New Tourney"
window "New Tourney ..."
  type "Name:" "Spring Open"
  type "Date:" "March 2"
  choose "Seniors (8)"
  press Ok
window "Creating Tourney ..."
window "Tournament Verification ..."
  press Verified
)s";

class ScriptRunTest : public testing_support::InTempFolder {
protected:
    // The folder is not emptied first, so runs whose files could affect one another are given
    // different folder names.
    RunOutcome run(const std::string& text, const std::string& folder = "program")
    {
        const Script s = ReadScript(text);
        // A script that cannot be read fails the test here, so its errors are not mistaken for a
        // failure of the program.
        EXPECT_THAT(s.errors, IsEmpty());
        std::filesystem::create_directories(temp / folder);
        return RunScript(s, {.folder = temp / folder, .shipped = KRV7_FOLDER, .transcript = true});
    }
};

}  // namespace

TEST_F(ScriptRunTest, ARunGivesTheSameTranscriptWhereverItRuns)
{
    // The clock line fixes the date and time the program shows, whatever the day of the run. The
    // answer backup is a relative path, taken from the run's folder.
    const std::string script = "clock 2024-03-02 08:30\n" + std::string(kNewTourney) + R"s(
frame
  menu "File > Backup/Restore > Backup"
folder "Select Backup Location" backup
window "Backing up files ..."
message "Backed Up" OK
frame
  expect message "Backed Up" "Tourney Backed up to {folder}/backup"
  menu "File > Exit"
)s";
    const std::filesystem::path before = std::filesystem::current_path();
    const RunOutcome first = run(script, "one");
    EXPECT_TRUE(first.passed) << first.failure;
    // The working directory belongs to the whole process, so a run has to put it back for the
    // tests that follow.
    EXPECT_EQ(std::filesystem::current_path(), before);
    // This folder lies at another depth, so a path left unreplaced in the transcript would make
    // the two runs differ.
    const RunOutcome second = run(script, "two/deeper");
    EXPECT_TRUE(second.passed) << second.failure;
    EXPECT_EQ(first.transcript, second.transcript);

    EXPECT_EQ(first.transcript.front(), "open \"Korvath\"");
    EXPECT_THAT(first.transcript, Contains("  image #1 = \"{shipped}/WRS.png\""));
    EXPECT_THAT(first.transcript, Contains("  message \"Backed Up\" \"Tourney Backed up to {folder}/backup\" -> OK"));
    EXPECT_THAT(first.transcript, Contains("  status 3 = \"Saturday, March 2, 2024\""));
    EXPECT_THAT(first.transcript, Contains("  status 4 = \"8:30 AM\""));
    EXPECT_EQ(first.transcript.back(), "close \"Korvath ...\"");
    // This looks at the disk itself, since the transcript tells only what the program said it did.
    EXPECT_TRUE(std::filesystem::exists(temp / "one/backup/misc.TPS"));
}

TEST_F(ScriptRunTest, AFailureNamesWhatTheWindowHas)
{
    struct Case {
        const char* what;
        std::string script;
        // Each of these must be somewhere in the failure; their order is not checked.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"an unknown menu path",
         "menu \"File > New Tourny\"\n",
         {"The window \"Korvath [Untitled]\" has no menu item \"File > New Tourny\".", "    item \"&New Tourney\"",
          "  menu \"&Setup\""}},
        {"an unknown control label",
         "menu \"File > New Tourney\"\nwindow \"New Tourney ...\"\n  type \"Nme:\" x\n",
         {"The window \"New Tourney ...\" has no control \"Nme:\"", "  entry #1 \"Name:\" @s60 = \"\""}},
        {"an unknown caption",
         "menu \"File > New Tourney\"\nwindow \"New Tournament\"\n  press Cancel\nframe\n  menu \"File > Exit\"\n",
         {"A window \"New Tourney ...\" opened that the test did not script.", "  entry #1 \"Name:\"",
          "Still to come in the script:", "window \"New Tournament\": press \"Cancel\""}},
        {"an unanswered message",
         "menu \"File > New Tourney\"\nwindow \"New Tourney ...\"\n  press \"Delete\"\n",
         {"A message box \"Confirm Delete\" saying \"You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.\" appeared "
          "that the test did not answer."}},
        {"a script that ends before the program",
         "menu \"File > About\"\nwindow About\n  press Close\n",
         {"The window \"Korvath [Untitled]\" waits for the user but its script has no more actions."}},
        {"a script that goes on after the program ended",
         "menu \"File > Exit\"\nmessage \"N O T I C E\" OK\nwindow About\n  expect caption About\n",
         {"The program ended before the script was used up. Not used:", "window \"About\": line 4: expect caption About",
          "message \"N O T I C E\": answer OK", "Windows opened, in order:\n  \"Korvath\"\n  \"Korvath [Untitled]\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome out = run(c.script);
        EXPECT_FALSE(out.passed);
        for (const std::string& said : c.says) EXPECT_THAT(out.failure, HasSubstr(said));
    }
}

TEST_F(ScriptRunTest, AFailedCheckSaysItsLineAndWhatWasShownInstead)
{
    struct Case {
        const char* what;
        std::string check;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"a caption", "  expect caption \"Korvath [Fall Open]\"",
         {"line 2: expect caption \"Korvath [Fall Open]\"\nfailed: the caption is \"Korvath [Untitled]\".",
          "window \"Korvath [Untitled]\""}},
        {"a message", "  expect message \"N O T I C E\" \"Saved.\"", {"failed: no message appeared since the last one checked."}},
        {"a file", "  expect file data/wt001.TPS", {"line 2: expect file data/wt001.TPS\nfailed: data/wt001.TPS does not exist."}},
        {"no file", "  expect no-file data/formats.tps", {"failed: data/formats.tps exists."}},
        {"a line", "  expect line export/out.txt \"Spring Open\"", {"failed: export/out.txt does not exist."}},
        {"a printout", "  expect printed \"Spring Open\"", {"failed: nothing was printed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome out = run("frame\n" + c.check + "\n  menu \"File > Exit\"\n", std::string("check-") + c.what);
        EXPECT_FALSE(out.passed);
        for (const std::string& said : c.says) EXPECT_THAT(out.failure, HasSubstr(said));
    }

    const RunOutcome field = run(std::string(kNewTourney) + R"s(
frame
  menu "Setup > Tourney Info"
window "Tourney Info ..."
  expect field #1 "Fall Open"
  press Cancel
frame
  menu "File > Exit"
)s",
                                 "field");
    EXPECT_THAT(field.failure, HasSubstr("line 15: expect field #1 \"Fall Open\"\nfailed: #1 shows \"Spring Open\"."));
    EXPECT_THAT(field.failure, HasSubstr("window \"Tourney Info ...\""));

    // A row is written with its columns joined by " | ", here name and date.
    const RunOutcome row = run(std::string(kNewTourney) + R"s(
frame
  menu "File > Open Tourney"
window "Select Tournament"
  expect row "Fall Open | March 2"
  press Cancel
frame
  menu "File > Exit"
)s",
                               "row");
    EXPECT_THAT(row.failure, HasSubstr("failed: no list of the window shows it; the window holds no such line. Its "
                                       "lines:\n  \"Spring Open | March 2\""));
}

TEST_F(ScriptRunTest, MessagesAreCheckedInTheOrderTheyCame)
{
    // Both boxes open while the New Tourney window is still in use, yet their answers stand after
    // its block. The boxes have the same title and text, so only their number tells whether a
    // check uses up the message it matched.
    const std::string twoNotices = R"s(
menu "File > New Tourney"
window "New Tourney ..."
  press "Delete"
  type "Name:" "Spring Open"
  press "Delete"
  press Cancel
message "Confirm Delete" Cancel
message "Confirm Delete" Cancel
frame
  expect message "Confirm Delete" "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record."
  expect message "Confirm Delete" "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record."
)s";
    const RunOutcome both = run(twoNotices + "  menu \"File > Exit\"\n", "both");
    EXPECT_TRUE(both.passed) << both.failure;

    const RunOutcome third = run(twoNotices + "  expect message \"Confirm Delete\" \"You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.\"\n"
                                              "  menu \"File > Exit\"\n",
                                 "third");
    EXPECT_THAT(third.failure, HasSubstr("line 13: expect message"));
    EXPECT_THAT(third.failure, HasSubstr("failed: no message appeared since the last one checked."));

    // Here a message did appear, but with other words, so the failure lists it instead of saying
    // that none came.
    const RunOutcome other = run(R"s(
menu "File > New Tourney"
window "New Tourney ..."
  press "Delete"
  press Cancel
message "Confirm Delete" Cancel
frame
  expect message "Confirm Delete" "Saved."
  menu "File > Exit"
)s",
                                 "other");
    EXPECT_THAT(other.failure, HasSubstr("failed: the messages since the last one checked:\n  \"Confirm Delete\" "
                                         "\"You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.\""));
}

namespace {

// One GUI application for the whole binary, on the offscreen platform: PDFs need fonts.
void startGui()
{
    // Qt allows one application object at a time, so a further call has to return here.
    if (QGuiApplication::instance()) return;
    // A platform set from outside is kept; offscreen needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc and goes on using argv, so these are static: plain locals would
    // be gone once this function returns.
    static int argc = 1;
    static char name[] = "krv7_script_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the process ends
}

}  // namespace

TEST_F(ScriptRunTest, TextAndPdfOutputsAreReadLineByLine)
{
    ui::ScriptedRuntime rt;
    const RunPlace place(rt, temp.path(), temp / "shipped");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(temp / "out.txt") << "Bout List  \r\nSaved to " << (temp / "export").string() << "\n  103: Lee\n";
    // CheckLine gives nothing when the line is found and the text of the failure when it is not.
    EXPECT_EQ(CheckLine(place, "out.txt", "Bout List"), std::nullopt);  // trailing blanks and CR do not count
    EXPECT_EQ(CheckLine(place, temp / "out.txt", "Saved to {folder}/export"), std::nullopt);
    EXPECT_EQ(CheckLine(place, "out.txt", "  103: Lee"), std::nullopt);
    // Leading blanks do count, and a line has to match whole: this text is part of the third line
    // but is refused.
    EXPECT_EQ(CheckLine(place, "out.txt", "103: Lee"),
              "out.txt holds no such line. Its lines:\n  \"Bout List\"\n  \"Saved to {folder}/export\"\n  \"  103: Lee\"");

    // The text file checks have already run; without the tool, GTEST_SKIP returns and leaves out
    // the PDF half.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    startGui();
    print::Document doc;
    print::Page& page = doc.addPage();
    page.add(print::TextItem{{1000, 1000, 3000, 200}, "Spring Open", print::sans(12)});
    // This item and the next share the second coordinate 1500, so they sit on one row and are read
    // back as the single line "103: Lee".
    page.add(print::TextItem{{1000, 1500, 1000, 200}, "103:", print::sans(10)});
    page.add(print::TextItem{{2500, 1500, 1500, 200}, "Lee", print::sans(10)});
    // A second page shows that reading goes on past the first.
    doc.addPage().add(print::TextItem{{1000, 1000, 3000, 200}, "Page two", print::sans(10)});
    // Asserted because the checks below have nothing to read without the file. The upper-case
    // ending must be taken for a PDF too.
    ASSERT_TRUE(print::writePdf(doc, temp / "out.PDF"));
    EXPECT_EQ(CheckLine(place, "out.PDF", "Spring Open"), std::nullopt);
    EXPECT_EQ(CheckLine(place, "out.PDF", "103: Lee"), std::nullopt);  // runs of blanks read as one
    EXPECT_EQ(CheckLine(place, "out.PDF", "Page two"), std::nullopt);
    std::filesystem::copy_file(temp / "out.PDF", temp / "Lee's bouts.pdf");  // a name the shell must not split
    EXPECT_EQ(CheckLine(place, "Lee's bouts.pdf", "103: Lee"), std::nullopt);
    // If the line were wrongly found, value_or would give an empty text and the match would fail
    // cleanly.
    EXPECT_THAT(CheckLine(place, "out.PDF", "Fall Open").value_or(""), HasSubstr("holds no such line"));
    // The ending makes this a PDF whatever it contains, and a failed conversion is reported as
    // that, not as a missing line.
    std::ofstream(temp / "broken.pdf") << "not a PDF";
    EXPECT_THAT(CheckLine(place, "broken.pdf", "x").value_or(""), HasSubstr("pdftotext could not read"));
}
