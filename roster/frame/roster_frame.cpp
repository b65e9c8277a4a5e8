#include "roster/frame/roster_frame.h"

#include "core/app/maker_identity.h"
#include "core/app/not_available_notice.h"
#include "core/app/status_clock.h"
#include "roster/frame/roster_frame_menu.h"
#include "roster/frame/roster_identity_windows.h"

namespace roster {
namespace {

// Zone 1 shows the highlighted item's tip, 3 the date, 4 the time.
ui::WindowSpec frameWindow(const RosterState& s)
{
    return {.caption = RosterFrameCaption,
            .menus = RosterFrameMenuSpecs(),
            .statusZones = {-1, 40, 150, 48},
            .timer = 100,
            .icon = core::ProgramIconFile(s.app).string(),
            .frame = true};
}

// The title shows the identifier chosen when "Tourney &Info" last returned.
void titleCheck(RosterState& s, ui::Window& frame)
{
    if (s.Misc.rec.NAME == s.ShownTourneyId) return;
    frame.setCaption(std::string(RosterFrameCaption) + " [" + s.Misc.rec.NAME.str() + "]");
    s.ShownTourneyId = s.Misc.rec.NAME.str();
}

// Runs a chosen item with what the frame does around it; false when the item closes the frame.
bool runMenuItem(RosterState& s, ui::Window& frame, const RosterMenuEntry& item)
{
    switch (item.framing) {
    case RosterFraming::Exit: return false;
    case RosterFraming::PrintSetup:
        if (std::optional<ui::PrinterSettings> chosen = s.app.rt.printerSetup(s.app.Printer)) s.app.Printer = *chosen;
        return true;
    default: break;
    }
    if (item.run)
        item.run(s);
    else
        core::ShowNotAvailableNotice(s.app, RosterMenuItemName(item.id));
    if (item.framing == RosterFraming::TourneyInfo) titleCheck(s, frame);
    return true;
}

}  // namespace

void ApplyRosterMenuStates(RosterState& s, ui::Window& frame)
{
    const bool chosen = !s.Misc.rec.NAME.blank();
    for (const RosterMenuEntry& e : RosterFrameMenu())
        if (e.needsTourneyId) frame.setEnabled(e.id, chosen);
}

void RosterAppFrame(RosterState& s)
{
    s.app.RequestCode = 0;
    s.app.ResponseCode = 0;
    RosterAppSplash(s);

    ui::Window frame(s.app.rt, frameWindow(s));
    frame.open();
    if (frame.timer() < 1 || frame.timer() > 100) frame.setTimer(100);
    core::FillFrameClock(frame, s.app.rt.clock());
    // The frame's loop waits while a window from the menu runs its own: the runtime keeps the
    // clock going meanwhile.
    std::unique_ptr<ui::Ticker> clock =
        s.app.rt.startTicker(frame.timer(), [&s, &frame] { core::FillFrameClock(frame, s.app.rt.clock()); });

    for (bool open = true; open;) {
        ApplyRosterMenuStates(s, frame);
        const ui::Event e = frame.waitEvent();
        if (e.is(ui::EventKind::Timer)) {
            core::FillFrameClock(frame, s.app.rt.clock());
        } else if (e.is(ui::EventKind::CloseWindow)) {
            open = false;
        } else if (e.is(ui::EventKind::MenuChosen) && frame.model().isMenuUsable(e.control)) {
            // A key may reach an item that is disabled: it is ignored.
            if (const RosterMenuEntry* item = FindRosterMenuEntry(e.control)) open = runMenuItem(s, frame, *item);
        }
    }
    clock.reset();
    frame.close();
    s.app.ResponseCode = core::RequestCancelled;
}

}  // namespace roster
