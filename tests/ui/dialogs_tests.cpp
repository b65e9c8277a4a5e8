// Message boxes, dialogs, pop-up menu texts and the halt, through the scripted runtime.
#include "temp_folder.h"
#include "ui/dialogs.h"
#include "ui/scripted_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Items are split at "|". A leading "-" or "+" is a mark and not part of the text, "~" greys the
// item, and "-" alone is a separator. So "+-Page Width" gives a checked "Page Width", while the
// "&" of "&Delete" stays in the text.
TEST(PopupItems, ReadGreyedCheckedAndSeparators)
{
    std::vector<ui::PopupItem> items = ui::popupItems("-No Zoom|-|+-Page Width|~&Delete");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "No Zoom");
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, "Page Width");
    EXPECT_TRUE(items[2].checked);
    EXPECT_EQ(items[3].text, "&Delete");
    EXPECT_TRUE(items[3].greyed);
    EXPECT_TRUE(ui::popupItems("").empty());
}

// The pieces alternate between description and masks, so four pieces make two pairs. A mask piece
// is split again at ";".
TEST(FilterPairs, SplitDescriptionsAndMasks)
{
    std::vector<ui::FilterPair> pairs = ui::filterPairs("Text File|*.txt|Formats|*.tps;*.cus");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Text File");
    EXPECT_EQ(pairs[0].masks, std::vector<std::string>{"*.txt"});
    EXPECT_EQ(pairs[1].masks, (std::vector<std::string>{"*.tps", "*.cus"}));
}

TEST(ScriptedMessages, ReturnTheScriptedButtonsInOrderAndRecordWhatWasShown)
{
    ui::ScriptedRuntime ui;
    // Both answers wait under one title and are used up one per box, first in, first out.
    ui.message("Update Cancelled").answer(ui::Cancel).answer(ui::Yes);
    ui::MessageBox box{"Update Cancelled", "Do you want to save the changes to this record?", ui::Icon::Question,
                       ui::Yes | ui::No | ui::Cancel, ui::No};
    // The scripted button wins over the box's default, which is No here and is only recorded.
    EXPECT_EQ(ui.message(box), ui::Cancel);
    EXPECT_EQ(ui.message(box), ui::Yes);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].box.text, "Do you want to save the changes to this record?");
    EXPECT_EQ(ui.messages()[0].box.defaultButton, ui::No);
    EXPECT_EQ(ui.messages()[1].answer, ui::Yes);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST(ScriptedMessages, FailOnAMissingAnswerOrAButtonTheBoxLacks)
{
    ui::ScriptedRuntime ui;
    // Nothing is scripted for this title, so the call must throw. The message has to name both the
    // title and the text, so that a failing test shows which box was unexpected.
    try {
        ui.message("Notice!", "Format has 'Force Byes'|Tourney converted to OPEN");
        FAIL() << "an unanswered message box must fail";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_THAT(f.what(), HasSubstr("\"Notice!\""));
        EXPECT_THAT(f.what(), HasSubstr("Force Byes"));
    }
    // This box offers OK alone, so a scripted Cancel is refused instead of being returned.
    ui.message("Notice!").answer(ui::Cancel);
    EXPECT_THROW(ui.message("Notice!", "only OK here"), ui::ScriptFailure);
}

TEST(ScriptedDialogs, AnswerFileAndFolderDialogsByTitle)
{
    testing_support::TempFolder temp;
    ui::ScriptedRuntime ui;
    // The first request for this title gets the path and the second is cancelled, which reaches
    // the caller as nullopt.
    ui.fileDialog("Select Text File").choose(temp / "out.txt").cancel();
    ui.folderDialog("Backup Folder").choose(temp.path());
    ui::FileDialog d{"Select Text File", "Text File|*.txt|All Files|*.*", temp / "export", "", true};
    EXPECT_EQ(ui.chooseFile(d), temp / "out.txt");
    EXPECT_EQ(ui.chooseFile(d), std::nullopt);
    EXPECT_EQ(ui.chooseFolder({"Backup Folder", temp.path()}), temp.path());
    // The folder request is not counted among the file dialogs.
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_TRUE(ui.fileDialogs()[0].request.save);
    EXPECT_EQ(ui.fileDialogs()[0].request.folder, temp / "export");
    EXPECT_THROW(ui.chooseFile({"Select File", "", temp.path(), "", false}), ui::ScriptFailure);
}

TEST(ScriptedDialogs, AnswerThePrinterSetupWithSettingsOrCancel)
{
    ui::ScriptedRuntime ui;
    ui.answerPrinterSetup(ui::PrinterSettings{"Office Laser", 2});
    ui.answerPrinterSetup(std::nullopt);
    EXPECT_EQ(ui.printerSetup({}), (ui::PrinterSettings{"Office Laser", 2}));
    EXPECT_EQ(ui.printerSetup({"Office Laser", 2}), std::nullopt);
    // Both answers are used up by now, and a further request fails instead of counting as a
    // cancel.
    EXPECT_THROW(ui.printerSetup({}), ui::ScriptFailure);
}

TEST(ScriptedHalt, ShowsItsTextAndEndsTheRun)
{
    ui::ScriptedRuntime ui;
    bool after = false;
    // halt() does not return to its caller: control leaves the lambda at once, so `after` stays
    // false and the text comes back as the result.
    std::optional<std::string> halted = ui.runUntilHalt([&] {
        ui.halt("Disk Error");
        after = true;
    });
    EXPECT_EQ(halted, "Disk Error");
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.halts(), std::vector<std::string>{"Disk Error"});
    // A body that ends normally gives nullopt, which tells it apart from a halt.
    EXPECT_EQ(ui.runUntilHalt([] {}), std::nullopt);
    EXPECT_EQ(ui::runProgram([&] { ui.halt("Invalid File!"); }), 0);
}

TEST(ScriptedRandom, GivesScriptedDrawsThenStaysInRange)
{
    ui::ScriptedRuntime ui;
    ui.scriptRandom({3, 1});
    EXPECT_EQ(ui.random(1, 4), 3);
    EXPECT_EQ(ui.random(1, 4), 1);
    // With the script used up, draws come from the requested range, both ends included. Repeating
    // the draw 200 times makes a value outside it likely to show.
    for (int i = 0; i < 200; ++i) {
        long v = ui.random(5, 7);
        ASSERT_TRUE(v >= 5 && v <= 7);
    }
    // A scripted draw must fit the range asked for, so 9 fails for 1 to 4.
    ui.scriptRandom({9});
    EXPECT_THROW(ui.random(1, 4), ui::ScriptFailure);
}

}  // namespace
