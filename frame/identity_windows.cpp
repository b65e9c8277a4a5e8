/*
 * Builds three small windows and shows each until it is closed. The splash and the about box share
 * their controls through identityBlock, while the update notice lists its own two lines. All three
 * pass their window to runUntilClosed with a test that picks the closing events, and then set
 * ResponseCode to RequestCancelled however the window ended.
 */
#include "frame/identity_windows.h"

#include "frame/program_identity.h"
#include "ui/window.h"

#include <iterator>

namespace krv7 {
namespace {

// The maker's lines take the ids from kMakerLine (5) upward, one each, and kClose starts at 20, so
// up to 15 lines fit before an id would be used twice in the about box.
enum { kIconLeft = 1, kIconRight, kTitle, kVersion, kMakerLine, kClose = 20, kUpdateLine, kUpdateAddress };

// The block in dialog units: the title and version between the two icons, the maker's lines
// under them.
constexpr int blockWidth = 220, lineHeight = 10, makerTop = 40;

std::vector<ui::ControlSpec> identityBlock(const core::App& app)
{
    std::vector<ui::ControlSpec> c{
        ui::image(kIconLeft, ProgramIconFile(app).string()).at(8, 6, 28, 26),
        ui::prompt(kTitle, "Korvath").bold().at(48, 8, 124, lineHeight),
        ui::image(kIconRight, ProgramIconFile(app).string()).at(blockWidth - 36, 6, 28, 26),
        // The version shows at most 14 characters.
        ui::prompt(kVersion, std::string(text::prefix(app.VersionText, 14))).at(48, 20, 124, lineHeight),
    };
    int id = kMakerLine, top = makerTop;
    for (const char* line : MakerLines) {
        c.push_back(ui::prompt(id++, line).at(8, top, blockWidth - 16, lineHeight));
        top += lineHeight;
    }
    return c;
}

// The first free row under the block, where AboutBox puts its button: three maker's lines, for
// example, would give 40 + 3 * 10 + 6 = 76.
constexpr int blockHeight = makerTop + lineHeight * int(std::size(MakerLines)) + 6;

// The closes test is the only way out of the loop, so each caller's test has to accept CloseWindow
// beside its own events.
void runUntilClosed(ui::Window& w, const std::function<bool(const ui::Event&)>& closes)
{
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        if (closes(e)) break;
    }
}

}  // namespace

void StartupSplash(core::App& app)
{
    // The timer counts hundredths of a second, so 200 is two seconds.
    ui::WindowSpec windowSpec{.caption = SplashCaption, .controls = identityBlock(app), .timer = 200,
                        .alerts = {ui::Key::MouseLeft, ui::Key::MouseLeft2, ui::Key::MouseRight},
                        .look = ui::WindowLook::Splash};
    ui::Window w(app.rt, windowSpec);
    runUntilClosed(w, [](const ui::Event& e) {
        return e.is(ui::EventKind::Timer) || e.alert(ui::Key::MouseLeft) || e.alert(ui::Key::MouseLeft2) ||
               e.alert(ui::Key::MouseRight) || e.is(ui::EventKind::CloseWindow);
    });
    app.ResponseCode = core::RequestCancelled;
}

void AboutBox(core::App& app)
{
    std::vector<ui::ControlSpec> controls = identityBlock(app);
    controls.push_back(ui::button(kClose, "&Close").defaultButton().at(blockWidth / 2 - 24, blockHeight, 48, 14));
    ui::Window w(app.rt, ui::WindowSpec{.caption = "About", .controls = controls});
    runUntilClosed(w, [](const ui::Event& e) { return e.accepted(kClose) || e.is(ui::EventKind::CloseWindow); });
    app.ResponseCode = core::RequestCancelled;
}

void UpdateInfoWindow(core::App& app)
{
    ui::WindowSpec windowSpec{.caption = UpdateInfoCaption,
                        .controls = {ui::prompt(kUpdateLine, "For program & format updates:").at(8, 8, 184, lineHeight),
                                     ui::prompt(kUpdateAddress, MakerWebAddress).at(8, 20, 184, lineHeight)},
                        .timer = 500,
                        .look = ui::WindowLook::Notice};
    ui::Window w(app.rt, windowSpec);
    runUntilClosed(w, [](const ui::Event& e) { return e.is(ui::EventKind::Timer) || e.is(ui::EventKind::CloseWindow); });
    app.ResponseCode = core::RequestCancelled;
}

}  // namespace krv7
