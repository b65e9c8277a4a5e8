// The two small windows of the print preview: jump to a page, change the thumbnail grid.
#include "core/output/print_preview.h"

#include "ui/window.h"

#include <algorithm>

namespace core {
namespace {

// Each window numbers its own controls from 1, so the two sets of ids overlap and must not be
// mixed.
enum { kJumpPage = 1, kJump, kCancel };
enum { kDisplayGroup = 1, kAcross, kDown, kOk };

}  // namespace

int PreviewJumpToPage(App& app, int currentPage, int pages)
{
    // With no pages the range would run from 1 to 0, and std::clamp needs a low bound that is not
    // above the high one.
    pages = std::max(1, pages);
    const int start = std::clamp(currentPage, 1, pages);
    ui::WindowSpec windowSpec{
        .caption = "Jump to a Report Page",
        .controls = {
            ui::spin(kJumpPage, "&Page:", "n5", 1, pages).clampToRange().value(start).tip("Select a page of the report"),
            ui::button(kJump, "&Jump").defaultButton().tip("Jump to the selected page"),
            ui::button(kCancel, "Cancel").tip("Cancel this selection"),
        }};
    ui::Window w(app.rt, windowSpec);
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        if (e.accepted(kJump)) return std::clamp(int(w.number(kJumpPage)), 1, pages);
        // Cancelling hands back the caller's own number, not the clamped start value.
        if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) return currentPage;
    }
}

void PreviewChangeDisplay(App& app, int& across, int& down)
{
    ui::WindowSpec windowSpec{
        .caption = "Change the Report Display",
        .controls = {
            ui::group(kDisplayGroup, "Pages Displayed",
                      {ui::spin(kAcross, "Across", "n2", 1, 10).clampToRange().value(std::clamp(across, 1, 10)),
                       ui::spin(kDown, "Down", "n2", 1, 10).clampToRange().value(std::clamp(down, 1, 10))}),
            ui::button(kOk, "&Ok").defaultButton(),
        }};
    ui::Window w(app.rt, windowSpec);
    w.open();
    for (;;) {
        // The first OK or close starts acceptAll and the loop goes on until Completed arrives; the
        // isAcceptingAll test keeps a second click from starting it again.
        ui::Event e = w.waitEvent();
        // However it closes, the window keeps the counts it shows, typed ones included.
        if ((e.accepted(kOk) || e.is(ui::EventKind::CloseWindow)) && !w.isAcceptingAll()) w.acceptAll();
        else if (e.is(ui::EventKind::Completed)) break;
    }
    // The caller's counts are written only here, after the loop, so they stay as they were while
    // the window is open.
    across = std::clamp(int(w.number(kAcross)), 1, 10);
    down = std::clamp(int(w.number(kDown)), 1, 10);
}

}  // namespace core
