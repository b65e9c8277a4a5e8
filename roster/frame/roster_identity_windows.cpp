/*
 * Builds the splash and the about box from one shared block of controls, then runs each window in
 * its own event loop until it is dismissed. The block's height follows from the number of maker
 * lines, and the about box places its button by that height. Both windows leave RequestCancelled
 * as the response.
 */
#include "roster/frame/roster_identity_windows.h"

#include "core/app/maker_identity.h"
#include "ui/window.h"

#include <iterator>

namespace roster {
namespace {

// The maker lines take consecutive ids from kMakerLine, now 5 to 9. kClose at 20 leaves room for
// fifteen lines before the ids would collide.
enum { kIconLeft = 1, kIconRight, kYear, kProduct, kMakerLine, kClose = 20 };

constexpr int blockWidth = 220, lineHeight = 10, makerTop = 40;

// The lines under the icons, as wide as the window. The program has no help menu: its manual
// is a page shipped beside it.
constexpr const char* rosterMakerLines[] = {
    "Roster entry for the teams' coaches",
    core::MakerName,
    core::MakerProject,
    "User's manual: docs/roster.html beside the program",
    core::MakerWebAddress,
};

// The publisher block: the year and the product between the two icons, the author's and the
// maker's lines under them.
std::vector<ui::ControlSpec> identityBlock(const RosterState& s)
{
    const std::string icon = core::ProgramIconFile(s.app).string();
    // The right icon starts at 220 - 36 = 184 and ends at 212, leaving the same margin of 8 as the
    // left one.
    std::vector<ui::ControlSpec> c{
        ui::image(kIconLeft, icon).at(8, 6, 28, 26),
        ui::prompt(kYear, "2024").at(48, 8, 124, lineHeight),
        ui::prompt(kProduct, RosterProduct).bold().at(48, 20, 124, lineHeight),
        ui::image(kIconRight, icon).at(blockWidth - 36, 6, 28, 26),
    };
    // The five lines stand at tops 40, 50, 60, 70 and 80.
    int id = kMakerLine, top = makerTop;
    for (const char* line : rosterMakerLines) {
        c.push_back(ui::prompt(id++, line).at(8, top, blockWidth - 16, lineHeight));
        top += lineHeight;
    }
    return c;
}

// With five lines this is 40 + 50 + 6 = 96, so a line added to the array moves the about box's
// button down by itself.
constexpr int blockHeight = makerTop + lineHeight * int(std::size(rosterMakerLines)) + 6;

}  // namespace

void RosterAppSplash(RosterState& s)
{
    // The timer counts hundredths of a second, and its first tick closes the splash. The mouse
    // keys are listed as alerts because the loop tests for them that way.
    const ui::WindowSpec splash{.caption = RosterSplashCaption,
                              .controls = identityBlock(s),
                              .timer = 200,
                              .alerts = {ui::Key::MouseLeft, ui::Key::MouseLeft2, ui::Key::MouseRight},
                              .look = ui::WindowLook::Splash};
    ui::Window w(s.app.rt, splash);
    w.open();
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::Timer) || e.alert(ui::Key::MouseLeft) || e.alert(ui::Key::MouseLeft2) ||
            e.alert(ui::Key::MouseRight) || e.is(ui::EventKind::CloseWindow))
            break;
    }
    s.app.ResponseCode = core::RequestCancelled;
}

void RosterAppAbout(RosterState& s)
{
    std::vector<ui::ControlSpec> controls = identityBlock(s);
    // Centred: 110 - 24 = 86 is the left edge of a button 48 wide.
    controls.push_back(ui::button(kClose, "&Close").defaultButton().at(blockWidth / 2 - 24, blockHeight, 48, 14));
    ui::Window w(s.app.rt, ui::WindowSpec{.caption = "About", .controls = controls});
    w.open();
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
    s.app.ResponseCode = core::RequestCancelled;
}

}  // namespace roster
