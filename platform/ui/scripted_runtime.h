// ScriptedRuntime: the runtime for tests. Windows run without a screen; a test scripts,
// per window caption, what the user does, answers message boxes and dialogs, moves timers
// by hand, and reads back what each window showed.
//
//   ui::ScriptedRuntime ui;
//   ui.window("New Tourney ...")
//       .type("Name:", "Spring Open")         // a field by its label, or by id
//       .choose("Tourney format", "Team")     // a radio of an option
//       .inspect([](const ui::WindowModel& w) { EXPECT_TRUE(w.isUsable(kOk)); })
//       .press("Ok");
//   ui.message("Notice!").answer(ui::Ok);
//   ui.fileDialog("Select Text File").choose(temp / "out.txt");
//   NewTourney(app);                          // app runs on ui
//   EXPECT_EQ(ui.seen("New Tourney ...").find(kName)->shown, "Spring Open");
//   EXPECT_EQ(ui.leftovers(), "");
//
// A window whose caption has no script, a window that waits when its script is used up, a
// message box or dialog without an answer, or an action the user could not do (pressing a
// disabled button, choosing a greyed pop-up item) throws ScriptFailure describing the
// window; GoogleTest reports it as the test's failure. Nothing waits for real time: timers
// run only on tick(), wait() and tickUntilClosed(), and wait() moves the test clock too,
// running the runtime's tickers (startTicker) as they fall due.
#pragma once

#include "print/document.h"
#include "ui/clock.h"
#include "ui/event.h"
#include "ui/runtime.h"
#include "ui/window_model.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class ScriptFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedRuntime;
class ScriptedTicker;

// The actions scripted for the windows with one caption, taken in order over every opening
// of such a window.
class WindowScript {
public:
    WindowScript& type(Target field, std::string text);    // then leaves the field: Accepted
    WindowScript& choose(Target radio);                    // by the radio's id or text
    WindowScript& choose(Target option, std::string radioText);
    WindowScript& check(Target box, bool on = true);
    WindowScript& press(Target button);
    WindowScript& focus(Target control);                   // Tab or a click: Selected
    WindowScript& selectRow(Target list, int row);         // a click on row (1-based)
    WindowScript& doubleClick(Target list, int row);       // the row, then MouseLeft2
    WindowScript& rightClick(Target control, int row = 0); // the row (lists), then MouseRight
    WindowScript& click(Key mouse = Key::MouseLeft);       // on the window itself
    // A key on a control: Up, Down, PageUp, PageDown, CtrlPageUp, CtrlPageDown move or scroll
    // a list; other keys give AlertKey when alerted.
    WindowScript& key(Target control, Key k);
    WindowScript& key(Key k);                              // on the control with the focus
    WindowScript& typeChar(Target control, char32_t c);    // Key::Printable
    WindowScript& scroll(Target list, EventKind kind);     // the list's scroll bar
    WindowScript& drag(Target list, int thumb);            // thumb to 0..100
    WindowScript& chooseItem(Target dropOrCombo, std::string item);
    WindowScript& showTab(Target tab);
    WindowScript& menu(Target item);                       // id or "File > Print Setup..."
    WindowScript& closeBox();
    WindowScript& tick(int times = 1);                     // the window's timer elapses
    WindowScript& wait(long hundredths);                   // time passes: timer ticks and clock
    WindowScript& tickUntilClosed(int limit = 10000);      // timer ticks until the window closes
    WindowScript& resize(int width, int height);
    WindowScript& setLines(Target list, int lines);        // the list now shows this many rows
    WindowScript& popup(int choice);                       // answer the next pop-up menu
    WindowScript& popup(std::string itemText);
    WindowScript& dismissPopup();
    // A check of the window as it is when the action comes up; `what` names it in failures
    // and leftovers.
    WindowScript& inspect(std::function<void(const WindowModel&)> check, std::string what = "inspect");

    bool empty() const { return actions_.empty(); }
    std::string describe() const;

private:
    friend class ScriptedRuntime;
    friend class ScriptedPeer;
    struct Action {
        enum class Kind {
            Type, Choose, ChooseText, Check, Press, Focus, SelectRow, DoubleClick, RightClick, Click, Key,
            Scroll, Drag, ChooseItem, ShowTab, Menu, CloseBox, Tick, Wait, TickUntilClosed, Resize, Lines,
            Popup, Inspect,
        };
        Kind kind = Kind::Inspect;
        Target target{};
        std::string text{};
        long number = 0;
        long number2 = 0;
        Key key = Key::None;
        char32_t character = 0;
        std::function<void(const WindowModel&)> check{};
        long progress = 0;  // ticks given so far by Tick, Wait and TickUntilClosed
        std::string describe() const;
    };
    WindowScript& add(Action a);
    std::deque<Action> actions_;
};

// Answers for the message boxes with one caption, in order.
class MessageScript {
public:
    MessageScript& answer(Button b, int times = 1);

private:
    friend class ScriptedRuntime;
    std::deque<Button> answers_;
};

// Answers for the file or folder dialogs with one title, in order.
class DialogScript {
public:
    DialogScript& choose(std::filesystem::path p);
    DialogScript& cancel();

private:
    friend class ScriptedRuntime;
    std::deque<std::optional<std::filesystem::path>> answers_;
};

struct ShownMessage {
    MessageBox box;
    Button answer = NoButton;
};
struct ShownFileDialog {
    FileDialog request;
    std::optional<std::filesystem::path> answer;
};

class ScriptedRuntime : public Runtime {
public:
    // The test clock starts on Saturday 10 February 2024 at 9:00.
    ScriptedRuntime();
    ~ScriptedRuntime() override;

    WindowScript& window(const std::string& caption);
    MessageScript& message(const std::string& caption);
    DialogScript& fileDialog(const std::string& title);
    DialogScript& folderDialog(const std::string& title);
    // The next printer setup returns these settings (nothing: the user cancelled).
    void answerPrinterSetup(std::optional<PrinterSettings> answer);
    // A printout on the PDF file printer (settings with a pdfFile) is written by `writer` when
    // one is given; without, it is only noted, as any printout.
    using PdfWriter = std::function<print::OutputResult(const print::Document&, const std::filesystem::path&, int copies)>;
    void writePdfWith(PdfWriter writer) { pdfWriter_ = std::move(writer); }
    // The next printDocument fails with this message (once).
    void failNextPrint(std::string message);
    // The next draws of random(); each must lie in the asked range. Without them draws
    // come from a generator with a fixed seed.
    void scriptRandom(std::vector<long> draws);
    // Draws that are not scripted come from a generator with this seed (20240210 unless set).
    void seedRandom(unsigned seed) { generator_.seed(seed); }
    TestClock& testClock() { return clock_; }

    // From now on keep a transcript: a line per window opened and closed (the values it
    // showed when it closed follow), message box, file and folder dialog, printer setup,
    // printout, sound and halt, with the answer given, in order and indented by the windows
    // open beneath. It holds nothing the test did not set: the clock is the test clock.
    void keepTranscript() { keepsTranscript_ = true; }
    const std::vector<std::string>& transcript() const { return transcript_; }
    // Each transcript line is also handed to `sink` the moment it is added, so that a run
    // killed midway has told what it had shown (the kill test reads it).
    void streamTranscript(std::function<void(const std::string&)> sink) { transcriptSink_ = std::move(sink); }
    // A line of the test's own in the transcript (what the shell was asked to open, ...).
    void note(const std::string& line) { noteAt(line, 0); }

    // What happened.
    const std::vector<std::string>& opened() const { return opened_; }  // captions, in order
    // The window with this caption as it was when it last closed (or is now, while open).
    const WindowModel& seen(const std::string& caption) const;
    bool wasSeen(const std::string& caption) const;
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownFileDialog>& fileDialogs() const { return fileDialogs_; }
    const std::vector<FolderDialog>& folderDialogs() const { return folderDialogs_; }
    const std::vector<Sound>& sounds() const { return sounds_; }
    // Documents sent to the printer, with the printer they went to.
    struct Printed {
        print::Document document;
        PrinterSettings printer;
    };
    const std::vector<Printed>& printed() const { return printed_; }
    int beeps() const;
    bool isBusy() const { return busyDepth_ > 0; }
    int busyTimes() const { return busyTimes_; }
    const std::vector<std::string>& halts() const { return halts_; }
    const std::vector<std::string>& misuses() const { return misuses_; }
    // Scripted actions and answers never used, one per line; "" when all were used.
    std::string leftovers() const;
    // Runs body; returns the halt text when it halted, nothing when it returned.
    std::optional<std::string> runUntilHalt(const std::function<void()>& body);

    // Runtime
    Button message(const MessageBox& box) override;
    using Runtime::message;
    void sound(Sound s) override;
    std::optional<std::filesystem::path> chooseFile(const FileDialog& d) override;
    std::optional<std::filesystem::path> chooseFolder(const FolderDialog& d) override;
    std::optional<PrinterSettings> printerSetup(const PrinterSettings& current) override;
    print::OutputResult printDocument(const print::Document& document, const PrinterSettings& printer) override;
    const Clock& clock() const override { return clock_; }
    std::unique_ptr<Ticker> startTicker(int hundredths, std::function<void()> tick) override;
    long random(long low, long high) override;
    void misuse(const std::string& what) override;

protected:
    void showHalt(const std::string& text) override;
    void setBusy(bool on) override;

private:
    friend class ScriptedPeer;
    friend class ScriptedTicker;
    std::unique_ptr<WindowPeer> openPeer(Window& w) override;
    // A wait of a window's script: the test clock moves, and the tickers tick as they fall due.
    void passTime(long hundredths);
    WindowScript* scriptFor(const std::string& caption);
    void recordClosed(const std::string& caption, const WindowModel& m);
    [[noreturn]] void fail(const std::string& what, const WindowModel* m) const;
    // A transcript line at the depth of the windows open now, less `under`.
    void noteAt(const std::string& line, int under);

    TestClock clock_;
    std::vector<ScriptedTicker*> tickers_;
    std::map<std::string, WindowScript> windows_;
    std::map<std::string, MessageScript> messageAnswers_;
    std::map<std::string, DialogScript> fileAnswers_;
    std::map<std::string, DialogScript> folderAnswers_;
    std::deque<std::optional<PrinterSettings>> printerAnswers_;
    std::deque<long> randomDraws_;
    std::mt19937 generator_{20240210};

    std::vector<std::string> opened_;
    std::map<std::string, WindowModel> seen_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownFileDialog> fileDialogs_;
    std::vector<FolderDialog> folderDialogs_;
    std::vector<Sound> sounds_;
    std::vector<Printed> printed_;
    std::deque<std::string> printFailures_;
    std::vector<std::string> halts_;
    std::vector<std::string> misuses_;
    int busyDepth_ = 0;
    int busyTimes_ = 0;
    bool keepsTranscript_ = false;
    std::vector<std::string> transcript_;
    std::function<void(const std::string&)> transcriptSink_;
    PdfWriter pdfWriter_;
};

}  // namespace ui
