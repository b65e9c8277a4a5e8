// QtRuntime: the runtime of the programs, on Qt 6 Widgets. Windows are dialogs stacked
// over the frame, each waiting in its own nested event loop; message boxes, file dialogs
// and the printer setup are Qt's.
//
//   int main(int argc, char** argv)
//   {
//       ui::qt::QtRuntime rt(argc, argv, "Korvath");
//       return ui::runProgram([&] { StartProgram(rt); });
//   }
#pragma once

#include "ui/clock.h"
#include "ui/runtime.h"

#include <QRect>

#include <map>
#include <memory>
#include <random>

class QApplication;
class QWidget;

namespace ui::qt {

class KeyGuard;

class QtRuntime : public Runtime {
public:
    // Makes the QApplication unless one exists already.
    QtRuntime(int& argc, char** argv, const std::string& programName = "Korvath");
    ~QtRuntime() override;

    Button message(const MessageBox& box) override;
    using Runtime::message;
    void sound(Sound s) override;
    std::optional<std::filesystem::path> chooseFile(const FileDialog& d) override;
    std::optional<std::filesystem::path> chooseFolder(const FolderDialog& d) override;
    std::optional<PrinterSettings> printerSetup(const PrinterSettings& current) override;
    print::OutputResult printDocument(const print::Document& document, const PrinterSettings& printer) override;
    const Clock& clock() const override { return testClock_ ? *testClock_ : clock_; }
    std::unique_ptr<Ticker> startTicker(int hundredths, std::function<void()> tick) override;
    long random(long low, long high) override;
    void misuse(const std::string& what) override;

    // A test's own clock in place of the computer's, until it sets nullptr again.
    void useClock(const Clock* clock) { testClock_ = clock; }

    // Tests that act the moment a window shows turn off what a window refuses in its first
    // moments after becoming active (the desktop's double-click time); a test that asserts a
    // key is held back there makes the moment certain with long first moments (milliseconds).
    // Either way no burst held back before goes on into the test's next keys.
    void guardFirstMoments(bool on, int milliseconds = 0);

    // The widget that shows a window (for screenshots); nullptr when it is not open.
    QWidget* widgetOf(const Window& w) const;

protected:
    void showHalt(const std::string& text) override;
    void setBusy(bool on) override;

private:
    friend class QtWindow;
    std::unique_ptr<WindowPeer> openPeer(Window& w) override;
    QWidget* topWidget() const;
    void forget(const Window& w) { shown_.erase(&w); }
    // Where the frame stands, stood last or will open: windows with no window under them (the
    // splash, the closing notice) are centred on it.
    QRect frameArea() const;
    void frameAt(const QRect& area) { frameArea_ = area; }

    int argc_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<KeyGuard> keyGuard_;
    SystemClock clock_;
    const Clock* testClock_ = nullptr;
    std::mt19937 generator_{std::random_device{}()};
    std::map<const Window*, QWidget*> shown_;
    QRect frameArea_;
};

}  // namespace ui::qt
