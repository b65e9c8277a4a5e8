// Choosing output files: the dialog starts in the program's export folder, the extension
// replaces what follows the first dot of the file part only, cancelling leaves no name.
#include "app_fixture.h"
#include "core/output/output_file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using OutputFileDialogs = AppTest;

// Scripts a chosen path, runs the selection and compares the whole of app.TextFileName with the
// expected path. In bouts.2024.final.txt all from the first dot goes, giving bouts.txt, while the
// dots in my.reports/v1.2 stay because they belong to folders. A name without a dot just gains the
// extension, and a long one must not be cut.
TEST_F(OutputFileDialogs, TheChosenNameTakesTheExtensionInPlaceOfItsFirstDot)
{
    // Paths in a case are relative; the loop puts the program folder in front of both.
    struct Case {
        const char* dialogTitle;
        std::function<void(core::App&)> select;
        std::string chosen;    // under the program folder
        std::string expected;  // TextFileName, under the program folder
    };
    const auto text = [](core::App& a) { core::SelectTextFile(a); };
    const auto csv = [](core::App& a) { core::SelectCsvFile(a); };
    const Case cases[] = {
        {"Select Text File", text, "export/bouts.2024.final.txt", "export/bouts.txt"},
        {"Select Text File", text, "export/bouts", "export/bouts.txt"},
        {"Select Text File", text, "my.reports/v1.2/list.TXT", "my.reports/v1.2/list.txt"},
        {"Select Text File", text, "export/a-very-long-file-name-that-goes-well-beyond-sixty-five-characters-in-all.txt",
         "export/a-very-long-file-name-that-goes-well-beyond-sixty-five-characters-in-all.txt"},
        {"Select File", csv, "export/team.scores.csv", "export/team.CSV"},
        {"Select File", csv, "export/wrestlers", "export/wrestlers.CSV"},
        {"Select File", csv, "old.exports/roster", "old.exports/roster.CSV"},
    };
    // Taken once before the loop, so a change of working folder by any selection shows up in that
    // case.
    const fs::path before = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ui.fileDialog(c.dialogTitle).choose(app.ProgramFolder / c.chosen);
        c.select(app);
        EXPECT_EQ(app.TextFileName, app.ProgramFolder / c.expected);
        EXPECT_EQ(fs::current_path(), before);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OutputFileDialogs, TheDialogsStartInTheExportFolderAsSaveDialogs)
{
    // Both answers are scripted first. The requests are recorded in the order of the calls, so
    // index 0 is the text dialog and index 1 the comma one.
    ui.fileDialog("Select Text File").choose(app.ProgramFolder / "export" / "a.txt");
    ui.fileDialog("Select File").choose(app.ProgramFolder / "export" / "a.csv");
    core::SelectTextFile(app);
    core::SelectCsvFile(app);
    // Stops the test before the indexing below if a dialog was not opened.
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    const ui::FileDialog& text = ui.fileDialogs()[0].request;
    EXPECT_EQ(text.filter, "Text File|*.txt|All Files|*.*");
    EXPECT_EQ(text.folder, app.ProgramFolder / "export");
    EXPECT_TRUE(text.save);
    const ui::FileDialog& csv = ui.fileDialogs()[1].request;
    EXPECT_EQ(csv.filter, "Comma Delimited|*.CSV|All Files|*.*");
    EXPECT_EQ(csv.folder, app.ProgramFolder / "export");

    // Any subfolder, and an open dialog without flag 1.
    ui.fileDialog("Import").choose(app.ProgramFolder / "backup" / "t.TPS");
    // The last argument holds flags: 2 does not contain 1, so the request has save false. The
    // chosen path is the return value here.
    EXPECT_EQ(core::FileDialogInSubfolder(app, "backup", "Data|*.TPS", "Import", 2), app.ProgramFolder / "backup" / "t.TPS");
    EXPECT_EQ(ui.fileDialogs().back().request.folder, app.ProgramFolder / "backup");
    EXPECT_FALSE(ui.fileDialogs().back().request.save);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OutputFileDialogs, CancellingLeavesNoNameEvenWhenOneWasThere)
{
    ui.fileDialog("Select Text File").cancel();
    ui.fileDialog("Select File").cancel();
    ui.fileDialog("Import").cancel();
    // A name is put there first, since an empty result would prove nothing if it had been empty
    // all along.
    app.TextFileName = app.ProgramFolder / "export" / "old.txt";
    core::SelectTextFile(app);
    EXPECT_TRUE(app.TextFileName.empty());
    app.TextFileName = app.ProgramFolder / "export" / "old.CSV";
    core::SelectCsvFile(app);
    EXPECT_TRUE(app.TextFileName.empty());
    // This function reports cancelling by returning an empty path, which callers must check before
    // using it.
    EXPECT_TRUE(core::FileDialogInSubfolder(app, "export", "All Files|*.*", "Import", 0).empty());
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
