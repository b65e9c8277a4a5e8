// Windows driven through the scripted runtime: entries and their pictures, accepting every
// field, options, timers, stacked windows and the failures that describe a window.
#include "ui/progress_window.h"
#include "ui/scripted_runtime.h"
#include "ui/window.h"

#include "temp_folder.h"

#include <fstream>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The two radios take numbers 4 and 5 of their own but are never accepted singly. That is why a
// run through the fields goes from #3 to #6.
enum { kName = 1, kStart, kKind, kTeam, kOpen, kDeduct, kOk, kCancel };

// The order of the controls matters: accepting every field visits them from top to bottom, and the
// tests compare the events in that order.
const ui::WindowSpec kForm{
    .caption = "New Tourney ...",
    .controls = {
        ui::entry(kName, "Name:", "s10"),
        ui::entry(kStart, "Starting Match Number:", "n_6").value(1),
        ui::option(kKind, "Tourney format", {ui::radio(kTeam, "Team", 0), ui::radio(kOpen, "Open", 1)}).value(1),
        ui::spin(kDeduct, "Points", "n4.2", 0, 9.5, 0.5),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

// A form procedure in the system's style: Ok accepts every field; a blank name fails its
// check and selects the field again. Returns the events it saw.
std::vector<std::string> runForm(ui::Runtime& rt, bool* saved = nullptr)
{
    std::vector<std::string> seen;
    ui::Window w(rt, kForm);
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        seen.push_back(ui::describe(e));
        // The check counts only within an accept-all run, so leaving the name blank while moving
        // about is no error. Selecting a field during the run stops it, and Completed does not
        // come.
        if (e.accepted(kName) && e.duringAcceptAll && w.valueText(kName).empty()) {
            w.select(kName);
        } else if (e.accepted(kOk)) {
            // This starts the run without closing the form. The fields' Accepted events, and
            // Completed if no check fails, come through later waits in this same loop.
            w.acceptAll();
        } else if (e.is(ui::EventKind::Completed)) {
            // Only Completed marks the form as saved. Cancel and the close box leave the caller's
            // flag as it was, so the caller must set it to false first.
            if (saved) *saved = true;
            break;
        } else if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
    return seen;
}

TEST(ScriptedWindow, EntryRefusesWhatDoesNotFitItsPicture)
{
    ui::ScriptedRuntime ui;
    ui.window("New Tourney ...")
        .type("Starting Match Number:", "1234567")  // seven digits in n_6
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_EQ(w.focus, kStart);             // selected again
            EXPECT_EQ(w.find(kStart)->shown, "1");  // the old value redisplayed
        })
        .type("Starting Match Number:", "42")
        .press("Cancel");
    std::vector<std::string> events = runForm(ui);
    // Two attempts at the field give one Selected and one Accepted: the refused text is never
    // accepted, and the second attempt finds the field still selected.
    EXPECT_THAT(events, ElementsAre("OpenWindow", "Selected #2", "Accepted #2", "Selected #8", "Accepted #8"));
    EXPECT_EQ(ui.seen("New Tourney ...").find(kStart)->value.number(), 42);
    EXPECT_EQ(ui.beeps(), 1);
    // Empty leftovers show that every scripted action was used.
    EXPECT_EQ(ui.leftovers(), "");
}

TEST(ScriptedWindow, AcceptAllStopsWhereACheckFailsAndCompletesOnceAllPass)
{
    ui::ScriptedRuntime ui;
    // The first Ok meets the blank name, and runForm puts the focus back on it. The typing that
    // follows therefore gives Accepted #1 with no Selected #1 before it.
    ui.window("New Tourney ...")
        .press("Ok")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.focus, kName); })
        .type("Name:", "Spring Cup")
        .press("Ok");
    bool saved = false;
    std::vector<std::string> events = runForm(ui, &saved);
    EXPECT_TRUE(saved);
    // First Ok: only the name is accepted, its check fails and stops the run.
    // Second Ok: every field in screen order, then Completed.
    EXPECT_THAT(events, ElementsAre("OpenWindow", "Selected #7", "Accepted #7", "Accepted #1",  //
                                    "Accepted #1", "Selected #7", "Accepted #7", "Accepted #1", "Accepted #2",
                                    "Accepted #3", "Accepted #6", "Completed"));
    EXPECT_EQ(ui.seen("New Tourney ...").find(kName)->shown, "Spring Cup");
}

TEST(ScriptedWindow, TextLongerThanItsPictureIsRefused)
{
    ui::ScriptedRuntime ui;
    // These 22 characters do not fit s10. The text is refused whole, not cut to its first ten, so
    // the value stays empty.
    ui.window("New Tourney ...").type("Name:", "Spring Open Tournament").press("Cancel");
    runForm(ui);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(ui.seen("New Tourney ...").find(kName)->value.text(), "");
}

TEST(ScriptedWindow, OptionsStoreRadioValuesAndSpinsKeepTheirRange)
{
    ui::ScriptedRuntime ui;
    // Team stores 0 and Open stores 1, as declared, so the option starts on Open and ends on Team
    // with the value 0.
    ui.window("New Tourney ...")
        // The radio its declared value chooses shows from the start.
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(kKind)->shown, "Open"); })
        .choose("Tourney format", "Team")
        .type("Points", "9.5")
        .type("Points", "10")  // above the range: refused
        .press("Cancel");
    runForm(ui);
    const ui::WindowModel& w = ui.seen("New Tourney ...");
    EXPECT_EQ(w.find(kKind)->value.number(), 0);
    EXPECT_EQ(w.find(kKind)->shown, "Team");
    // The n4.2 picture shows 9.5 with two decimals. The refused 10 leaves this value in place.
    EXPECT_EQ(w.find(kDeduct)->shown, "9.50");
    // One beep for two entries: 9.5, the upper limit itself, is within the range, and 10 is not.
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(ScriptedWindow, DisabledRadiosAndButtonsCannotBeUsed)
{
    ui::ScriptedRuntime ui;
    // The text must match the whole radio: "Forfeit" is the disabled second one, while "Double
    // Forfeit" can still be chosen and would not fail.
    ui.window("Enter Match Results").choose("Forfeit");
    enum { kWinner = 1, kTop, kBottom, kDouble };
    ui::Window w(ui, {.caption = "Enter Match Results",
                      .controls = {ui::option(kWinner, "Select Winner",
                                              {ui::radio(kTop, ""), ui::radio(kBottom, ""), ui::radio(kDouble, "Double Forfeit")})}});
    // Radios declared without text get it here, before the window opens, and the script finds them
    // by this later text.
    w.setText(kTop, "WEST     Adams");
    w.setText(kBottom, "Forfeit");
    w.disable(kBottom);
    w.setValue(kWinner, 1);
    w.open();
    EXPECT_EQ(w.shown(kWinner), "WEST     Adams");  // positions: the first radio stores 1
    // OpenWindow comes before any scripted action, so the choice is not tried until the next wait.
    EXPECT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    try {
        w.waitEvent();
        FAIL() << "choosing a disabled radio must fail";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_THAT(f.what(), HasSubstr("disabled"));
        // The failure describes the window as well as the cause. The (2) is the value the radio
        // would store by its position, and #3 is its control number.
        EXPECT_THAT(f.what(), HasSubstr("radio #3 \"Forfeit\" (2) [disabled]"));
    }
}

TEST(ScriptedWindow, AnUnscriptedWindowFailsWithADescriptionOfIt)
{
    ui::ScriptedRuntime ui;
    try {
        runForm(ui);
        FAIL() << "an unscripted window must fail";
    } catch (const ui::ScriptFailure& f) {
        // The text is kept in a string because several parts of it are checked: the cause first,
        // then the controls with their numbers, pictures and values.
        std::string text = f.what();
        EXPECT_THAT(text, HasSubstr("\"New Tourney ...\" opened that the test did not script"));
        EXPECT_THAT(text, HasSubstr("entry #1 \"Name:\" @s10 = \"\""));
        EXPECT_THAT(text, HasSubstr("radio #4 \"Team\" (0)"));
        EXPECT_THAT(text, HasSubstr("button #7 \"Ok\""));
    }
    // The exception left runForm, whose window was destroyed on the way and took itself off the
    // list of open ones.
    EXPECT_TRUE(ui.openWindows().empty());
}

TEST(ScriptedWindow, AWaitWithNothingScriptedFailsInsteadOfHanging)
{
    ui::ScriptedRuntime ui;
    // After the name is accepted the form waits again. The script is used up, so that wait throws
    // where a real window would sit until someone acts.
    ui.window("New Tourney ...").type("Name:", "Spring");
    try {
        runForm(ui);
        FAIL() << "a wait with nothing scripted must fail";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_THAT(f.what(), HasSubstr("waits for the user but its script has no more actions"));
        // The description shows the window as it stood at the failure, with the typed name already
        // in its field.
        EXPECT_THAT(f.what(), HasSubstr("= \"Spring\""));
    }
}

TEST(ScriptedWindow, MisusingAWindowFailsTheTest)
{
    ui::ScriptedRuntime ui;
    ui::Window w(ui, kForm);
    // No control has the number 99, and on the next line a button holds no value. Both are refused
    // although the window was never opened.
    EXPECT_THROW(w.setValue(99, 1), ui::ScriptFailure);
    EXPECT_THROW(w.setValue(kOk, 1), ui::ScriptFailure);
}

TEST(ScriptedWindow, PostedEventsComeFirstAndImagesAreBlankWithoutTheirFile)
{
    testing_support::TempFolder temp;
    // The contents are no picture on purpose: the scripted runtime counts an image as missing by
    // its file's absence, not by whether it can be read.
    std::ofstream(temp / "logo.png") << "not really a picture";
    enum { kLogo = 1, kPhoto, kClose };
    ui::ScriptedRuntime ui;
    ui.window("Photos").press("Close");
    ui::Window w(ui, {.caption = "Photos",
                      .controls = {ui::image(kLogo, (temp / "logo.png").string()),
                                   ui::image(kPhoto, (temp / "missing.png").string()), ui::button(kClose, "Close")}});
    w.open();
    // Posted before the first wait, the event still comes after OpenWindow, but ahead of the
    // scripted press of Close.
    w.post(ui::EventKind::User, 0);
    EXPECT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    EXPECT_EQ(w.waitEvent().kind, ui::EventKind::User);
    EXPECT_TRUE(w.waitEvent().accepted(kClose));
    EXPECT_FALSE(w.model().find(kLogo)->imageMissing);
    EXPECT_TRUE(w.model().find(kPhoto)->imageMissing);
    // A new value makes the runtime look for the file again, so the missing mark goes away while
    // the window stays open.
    w.setValue(kPhoto, (temp / "logo.png").string());
    EXPECT_FALSE(w.model().find(kPhoto)->imageMissing);
}

TEST(ScriptedWindow, ImagesShowPrintedPagesThatOutliveTheirDocument)
{
    enum { kPage = 1, kClose };
    ui::ScriptedRuntime ui;
    ui.window("Preview").press("Close");
    {
        auto doc = std::make_shared<print::Document>();
        print::Page& page = doc->addPage();
        page.add(print::TextItem{{1000, 1000, 3000, 200}, "Bout", print::sans(10)});
        // This item stands at the same height as the one before it, 1000, and so joins it as the
        // line "Bout List". The next, at 1500, starts a second line.
        page.add(print::TextItem{{4000, 1000, 3000, 200}, "List", print::sans(10)});
        page.add(print::TextItem{{1000, 1500, 3000, 200}, "Page 1", print::sans(10)});
        ui::Window w(ui, {.caption = "Preview", .controls = {ui::image(kPage), ui::button(kClose, "Close")}});
        w.open();
        // The pointer refers to one page but shares ownership of the whole document. The page
        // therefore stays valid after doc goes out of scope, for as long as the window's model
        // keeps it.
        w.setPage(kPage, {std::shared_ptr<const print::Page>(doc, &doc->pages[0]), ui::PageFit::Zoom, 2});
        // Only an image can show a page; giving one to a button is a mistake in the program and
        // throws.
        EXPECT_THROW(w.setPage(kClose, {}), ui::ScriptFailure);
        while (!w.waitEvent().accepted(kClose)) {
        }
    }  // the document and the window are gone; what the window showed is kept
    const ui::WindowModel& seen = ui.seen("Preview");
    // Read after the block has ended, so a page that did not keep its document alive would be read
    // here after its release.
    EXPECT_EQ(seen.pageLines(kPage), (std::vector<std::string>{"Bout List", "Page 1"}));
    EXPECT_EQ(seen.find(kPage)->pageView.fit, ui::PageFit::Zoom);
    EXPECT_EQ(seen.find(kPage)->pageView.zoom, 2);
    EXPECT_THAT(seen.describe(), HasSubstr("page \"Bout List\" (2 lines)"));
    // Asking a control without a page for its lines gives an empty list, unlike setting a page on
    // it, which throws.
    EXPECT_TRUE(seen.pageLines(kClose).empty());
}

TEST(ScriptedRuntimePrinting, KeepsWhatWasPrintedOnWhichPrinterOrFailsAsScripted)
{
    ui::ScriptedRuntime ui;
    print::Document doc;
    doc.addPage().add(print::TextItem{{1000, 1000, 3000, 200}, "Bout List", print::sans(10)});
    // The failure is used up by one printout. The same call made again below succeeds, and
    // leftovers() ends up empty.
    ui.failNextPrint("The printer Office Laser is not available.");
    print::OutputResult failed = ui.printDocument(doc, {"Office Laser", 2});
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.message, "The printer Office Laser is not available.");
    // A printout that failed is not kept, so the successful one below is the first and only entry.
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_TRUE(ui.printDocument(doc, {"Office Laser", 2}));
    ASSERT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(ui.printed()[0].document.pages[0].readLines(), std::vector<std::string>{"Bout List"});
    EXPECT_EQ(ui.printed()[0].printer, (ui::PrinterSettings{"Office Laser", 2}));
    EXPECT_EQ(ui.leftovers(), "");
}

// The PDF file printer hands the document to the writer given, with its copies; the writer's
// failure is the printout's and nothing counts as printed.
TEST(ScriptedRuntimePrinting, APrintoutOnThePdfFilePrinterGoesToItsWriter)
{
    ui::ScriptedRuntime ui;
    ui.keepTranscript();
    print::Document doc;
    doc.title = "Brackets";
    doc.addPage().add(print::TextItem{{1000, 1000, 3000, 200}, "County Open", print::sans(10)});
    std::vector<std::string> written;
    // The writer captures this flag by reference, so one writer can fail the first printout and
    // let the second through.
    bool fails = true;
    ui.writePdfWith([&](const print::Document& d, const std::filesystem::path& file, int copies) {
        written.push_back(file.string() + " x" + std::to_string(copies) + " " + d.pages[0].readLines()[0]);
        return fails ? print::OutputResult::failure("The disk is full.") : print::OutputResult{};
    });
    // The file name alone sends the printout to the writer. The printer's name stays empty, which
    // is why the transcript says on "" for both PDF printouts.
    const ui::PrinterSettings pdf{.copies = 2, .pdfFile = "/f/b.pdf"};
    EXPECT_EQ(ui.printDocument(doc, pdf).message, "The disk is full.");
    EXPECT_TRUE(ui.printed().empty());
    fails = false;
    EXPECT_TRUE(ui.printDocument(doc, pdf));
    EXPECT_TRUE(ui.printDocument(doc, {"Office Laser", 1}));  // a printer is no file
    // The writer was called for the failed try and for the good one, each with two copies, but not
    // for the printout on Office Laser.
    EXPECT_EQ(written, (std::vector<std::string>{"/f/b.pdf x2 County Open", "/f/b.pdf x2 County Open"}));
    // The PDF that was written and the page on the printer count; the failed PDF does not.
    EXPECT_EQ(ui.printed().size(), 2u);
    EXPECT_EQ(ui.transcript(), (std::vector<std::string>{
                                   "print \"Brackets\", 1 pages on \"\" x2, first line \"County Open\" -> failed: The disk is full.",
                                   "print \"Brackets\", 1 pages on \"\" x2, first line \"County Open\" -> written to \"/f/b.pdf\"",
                                   "print \"Brackets\", 1 pages on \"Office Laser\" x1, first line \"County Open\" -> printed"}));
}

// A splash in the system's style: closes on its timer or on a click anywhere.
void runSplash(ui::Runtime& rt)
{
    // Times are in hundredths of a second, so the timer falls due after two seconds. The mouse
    // keys are alerted on the window itself, since the prompt takes no clicks of its own.
    ui::Window w(rt, {.caption = "Korvath",
                      .controls = {ui::prompt(0, "Korvath")},
                      .timer = 200,
                      .alerts = {ui::Key::MouseLeft, ui::Key::MouseLeft2, ui::Key::MouseRight}});
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::Timer) || e.is(ui::EventKind::AlertKey)) break;
    }
}

TEST(ScriptedTimers, RunOnlyWhenTheTestMovesTime)
{
    ui::ScriptedRuntime ui;
    // The clock stands still unless the script moves it, so the differences below are exact.
    long start = ui.clock().timeOfDay();
    ui.window("Korvath")
        .wait(150)  // not yet two seconds: no tick
        .inspect([&](const ui::WindowModel&) { EXPECT_EQ(ui.clock().timeOfDay(), start + 150); })
        .wait(100);  // the tick falls due at 200
    runSplash(ui);
    EXPECT_EQ(ui.clock().timeOfDay(), start + 200);
    // The timer needs 200: the first wait gives 150 and the second 50 of its 100. The tick then
    // closes the splash, and the unused 50 are reported as left over.
    EXPECT_EQ(ui.leftovers(), "window \"Korvath\": wait 50 hundredths\n");

    ui::ScriptedRuntime clicked;
    clicked.window("Korvath").click(ui::Key::MouseRight);
    runSplash(clicked);
    EXPECT_EQ(clicked.leftovers(), "");

    ui::ScriptedRuntime noTimer;
    // This form declares no timer, so a scripted tick has nothing to fire and fails the test.
    noTimer.window("New Tourney ...").tick();
    EXPECT_THROW(runForm(noTimer), ui::ScriptFailure);
}

TEST(ScriptedTimers, DriveAProgressWindowUntilItCloses)
{
    ui::ScriptedRuntime ui;
    // The script gives as many ticks as the window asks for, so the number counted below depends
    // on the work loop alone.
    ui.window("Generating Report").tickUntilClosed();
    ui::ProgressWindow progress(ui, "Generating Report", "0% Completed");
    progress.open();
    // With 25 records to a tick, the first tick reads 25 of 26 and shows 2500 / 26 = 96%. The
    // second reads the last one, shows 100% and leaves the loop.
    int records = 26, read = 0, ticks = 0;
    while (progress.nextTick()) {
        ++ticks;
        for (int i = 0; i < 25 && read < records; ++i) ++read;
        progress.setText(std::to_string(read * 100 / records) + "% Completed");
        if (read == records) break;
    }
    progress.close();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ui.seen("Generating Report").find(ui::ProgressWindow::kText)->shown, "100% Completed");
    EXPECT_EQ(ui.leftovers(), "");

    ui::ScriptedRuntime cancelled;
    // A cancelled window ends nextTick() with false after the one tick. cancelled() then tells the
    // caller why it ended.
    cancelled.window("Generating Report").tick().press("Cancel");
    ui::ProgressWindow p2(cancelled, "Generating Report", "0% Completed");
    p2.open();
    EXPECT_TRUE(p2.nextTick());
    EXPECT_FALSE(p2.nextTick());
    EXPECT_TRUE(p2.cancelled());
}

TEST(ScriptedWindows, StackAndTheLowerWindowGainsTheFocusAgain)
{
    ui::ScriptedRuntime ui;
    ui.window("Select Match").press("&Select").press("Close");
    ui.window("Enter Match Results").press("Cancel");
    std::vector<std::string> outer;
    {
        ui::Window w(ui, {.caption = "Select Match", .controls = {ui::button(1, "&Select"), ui::button(2, "Close")}});
        w.open();
        for (;;) {
            ui::Event e = w.waitEvent();
            outer.push_back(ui::describe(e));
            if (e.accepted(1)) {
                // The inner window lives in this block and closes at its end. Only then does the
                // outer loop wait again and get GainFocus.
                ui::Window inner(ui, {.caption = "Enter Match Results", .controls = {ui::button(1, "Cancel")}});
                inner.open();
                EXPECT_EQ(ui.topWindow(), &inner);
                while (!inner.waitEvent().accepted(1)) {
                }
            } else if (e.accepted(2)) {
                break;
            }
        }
    }
    // The first button has the focus from the start, so pressing it gives no Selected. Close does
    // not, so it is selected before it is accepted.
    EXPECT_THAT(outer, ElementsAre("OpenWindow", "Accepted #1", "GainFocus", "Selected #2", "Accepted #2"));
    EXPECT_THAT(ui.opened(), ElementsAre("Select Match", "Enter Match Results"));
}

TEST(ScriptedWindows, AHaltClosesEveryWindowOnTheWayOut)
{
    ui::ScriptedRuntime ui;
    ui.window("New Tourney ...").type("Name:", "x");
    // The halt leaves the procedure from any depth and runUntilHalt returns its message. The
    // window in the lambda is destroyed on the way out, so nothing stays open.
    std::optional<std::string> halted = ui.runUntilHalt([&] {
        ui::Window w(ui, kForm);
        w.open();
        while (!w.waitEvent().accepted(kName)) {
        }
        ui.halt("File Creation Error!");
    });
    EXPECT_EQ(halted, "File Creation Error!");
    EXPECT_TRUE(ui.openWindows().empty());
    EXPECT_EQ(ui.seen("New Tourney ...").find(kName)->shown, "x");
}

// What a transcript holds: the windows in the order they opened and closed, indented by the
// windows beneath, each with what it showed as it closed, and every answer given.
TEST(ScriptedTranscript, RecordsWindowsWithTheirValuesAndEveryAnswerInOrder)
{
    ui::ScriptedRuntime ui;
    // Asked for before anything opens, since a runtime keeps no transcript by itself.
    ui.keepTranscript();
    ui.window("Select Match").press("&Select").press("Close");
    ui.window("Enter Match Results").type("Name:", "Lee").press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok);
    ui.fileDialog("Select Text File").choose("/x/out.txt");
    ui.folderDialog("Backup To").cancel();
    {
        ui::Window w(ui, {.caption = "Select Match",
                          .controls = {ui::list(3, {ui::column("Match", 30, "n6"), ui::column("Wt", 24, "s5")}),
                                       ui::button(1, "&Select"), ui::button(2, "Close")},
                          .statusZones = {-1}});
        w.open();
        w.setRows(3, {ui::Row{{101, "103"}}, ui::Row{{102, "112"}}});
        // The selected row is the one marked with > when the list is written out at closing.
        w.setSelection(3, 2);
        w.setStatus(1, "2 bouts");
        for (;;) {
            ui::Event e = w.waitEvent();
            if (e.accepted(1)) {
                ui::Window inner(ui, {.caption = "Enter Match Results",
                                      .controls = {ui::entry(1, "Name:", "s10"), ui::button(2, "Cancel"),
                                                   ui::entry(3, "Hidden:", "s5").hidden()}});
                inner.open();
                while (!inner.waitEvent().accepted(2)) {
                }
                // The inner window has had its Cancel but is still open until the block ends. The
                // message and the beep are therefore indented beneath it and come before its close
                // line.
                ui.message("N O T I C E", "Saved.|Next bout?");
                ui.beep();
            } else if (e.accepted(2)) {
                break;
            }
        }
        // Both dialogs come after the loop but while the outer window is still open, so they stand
        // one level in. Saving makes the first a "save file dialog" in the transcript.
        ui.chooseFile({.title = "Select Text File", .save = true});
        ui.chooseFolder({.title = "Backup To"});
    }
    // Each window's values follow its close line. Buttons and the hidden entry are left out, and
    // the typed name shows as it was at the end.
    EXPECT_THAT(ui.transcript(), ElementsAre("open \"Select Match\"",
                                             "  open \"Enter Match Results\"",
                                             "    message \"N O T I C E\" \"Saved.|Next bout?\" -> OK",
                                             "    sound beep",
                                             "  close \"Enter Match Results\"",
                                             "    entry \"Name:\" = \"Lee\"",
                                             "  save file dialog \"Select Text File\" -> \"/x/out.txt\"",
                                             "  folder dialog \"Backup To\" -> cancel",
                                             "close \"Select Match\"",
                                             "  list #3:",
                                             "      1: 101 | 103",
                                             "    > 2: 102 | 112",
                                             "  status 1 = \"2 bouts\""));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST(ScriptedTranscript, IsKeptOnlyWhenAskedAndNotesWhatWentUnanswered)
{
    ui::ScriptedRuntime quiet;
    quiet.message("N O T I C E").answer(ui::Ok);
    // The message is answered as usual; without keepTranscript() it is simply not recorded.
    quiet.message("N O T I C E", "Saved.");
    EXPECT_TRUE(quiet.transcript().empty());

    ui::ScriptedRuntime ui;
    ui.keepTranscript();
    ui.message("N O T I C E").answer(ui::Yes);
    EXPECT_THROW(ui.message("N O T I C E", "Saved."), ui::ScriptFailure);  // the box has no Yes
    // No answer is scripted for this caption. Like the unusable one above, the message is written
    // to the transcript even though the call throws.
    EXPECT_THROW(ui.message("E R R O R", "Lost."), ui::ScriptFailure);
    // A note goes in word for word, for things done outside the runtime's own windows and dialogs.
    ui.note("shell opens \"docs/manual.html\"");
    EXPECT_THAT(ui.transcript(), ElementsAre("message \"N O T I C E\" \"Saved.\" -> Yes, which it does not have",
                                             "message \"E R R O R\" \"Lost.\" -> no answer",
                                             "shell opens \"docs/manual.html\""));
}

TEST(ScriptedTranscript, ChecksNameThemselvesInFailuresAndLeftovers)
{
    ui::ScriptedRuntime ui;
    // No window opens here, so the check never runs and stays in the leftovers. The second
    // argument names it there; without one, as below, it is just "inspect".
    ui.window("New Tourney ...").inspect([](const ui::WindowModel&) {}, "line 7: expect field \"Name:\" \"x\"");
    EXPECT_EQ(ui.leftovers(), "window \"New Tourney ...\": line 7: expect field \"Name:\" \"x\"\n");
    ui::ScriptedRuntime plain;
    plain.window("New Tourney ...").inspect([](const ui::WindowModel&) {});
    EXPECT_EQ(plain.leftovers(), "window \"New Tourney ...\": inspect\n");
}

TEST(ScriptedRandom, DrawsFollowTheSeed)
{
    // Every call builds a fresh runtime, so its twenty draws depend on the seed alone and not on
    // earlier draws.
    auto draws = [](std::optional<unsigned> seed) {
        ui::ScriptedRuntime ui;
        if (seed) ui.seedRandom(*seed);
        std::vector<long> out;
        for (int i = 0; i < 20; ++i) out.push_back(ui.random(1, 1000));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    // A runtime that was given no seed still draws the same numbers on every run, so scripts that
    // use chance can be repeated.
    EXPECT_EQ(draws(std::nullopt), draws(20240210));  // the fixed seed when none is given
}

}  // namespace
