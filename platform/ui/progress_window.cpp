/*
 * Describes a small window from the caller's options, then hands the work loop one timer tick at a
 * time until Cancel or the close box ends it.
 */
#include "ui/progress_window.h"

namespace ui {
namespace {

WindowSpec progressSpec(std::string caption, std::string text, const ProgressWindow::Options& o)
{
    WindowSpec windowSpec;
    windowSpec.caption = std::move(caption);
    windowSpec.timer = 1;  // as often as the backend can: the work itself sets the pace
    // The default textWidth of 30 gives the picture "s30", a line of 30 characters.
    windowSpec.controls.push_back(string(ProgressWindow::kText, "", "s" + std::to_string(o.textWidth)).value(Value(std::move(text))));
    if (o.bar) windowSpec.controls.push_back(progress(ProgressWindow::kBar, 0, 100));
    if (o.cancel) windowSpec.controls.push_back(button(ProgressWindow::kCancel, "Cancel"));
    return windowSpec;
}

}  // namespace

ProgressWindow::ProgressWindow(Runtime& rt, std::string caption, std::string text)
    : ProgressWindow(rt, std::move(caption), std::move(text), Options{})
{
}

ProgressWindow::ProgressWindow(Runtime& rt, std::string caption, std::string text, Options options)
    : window_(rt, progressSpec(std::move(caption), std::move(text), options))
{
}

bool ProgressWindow::nextTick()
{
    // A window that is not open ends the loop without waiting, and cancelled() does not change.
    if (cancelled_ || !window_.isOpen()) return false;
    for (;;) {
        Event e = window_.waitEvent();
        // Events other than a tick or a cancel are dropped and the wait goes on.
        if (e.is(EventKind::Timer)) return true;
        if (e.accepted(kCancel) || e.is(EventKind::CloseWindow)) {
            cancelled_ = true;
            return false;
        }
    }
}

}  // namespace ui
