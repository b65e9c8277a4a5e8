#include "frame/main_frame.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/status_clock.h"
#include "frame/frame_menu.h"
#include "frame/identity_windows.h"
#include "frame/menu_states.h"
#include "frame/program_identity.h"
#include "frame/start_program.h"
#include "tourney/backup/backup_files.h"

namespace krv7 {

namespace {

// Zone 1 shows the highlighted item's tip (the runtime puts it there), 3 the date, 4 the time.
ui::WindowSpec frameWindow(const core::App& app)
{
    return {.caption = FrameCaption,
            .menus = FrameMenuSpecs(),
            .statusZones = {-1, 40, 150, 48},
            .timer = 100,
            .icon = ProgramIconFile(app).string(),
            .frame = true};
}

void runProcedure(core::App& app, const FrameMenuEntry& item)
{
    item.run(app);
}

// Tourney Info may save a new status itself (a changed bracket option forces a reseed and
// sets status 1): the menus then follow the status it stored. Otherwise they keep the frame's
// own, which for a tournament stored with status 0 (shown as 1 once opened) is not the stored one.
kf::Byte statusAfterTourneyInfo(core::App& app, kf::Byte storedBefore, kf::Byte remembered)
{
    const records::Misc shown = app.Misc.rec;
    kf::Byte status = remembered;
    if (app.Misc.getAt(app.OpenTourneyPointer) == kf::Ok && app.Misc.rec.STATUS != storedBefore)
        status = app.Misc.rec.STATUS;
    app.Misc.rec = shown;
    return status;
}

// The record a framed form edits; a file that cannot be opened or read is reported and the
// form is not run, so it never edits a record that is not there.
bool readForForm(core::App& app, kf::FileBase& file, long position, const char* label)
{
    if ((file.isOpen() || file.open(kf::Standard) == kf::Ok) && file.getAt(position) == kf::Ok) return true;
    core::ShowRetrievalError(app, label);
    return false;
}

void runTourneyInfo(core::App& app, ui::Window& frame, const FrameMenuEntry& item)
{
    app.RequestCode = core::ChangeRecord;
    const kf::Byte remembered = app.Misc.rec.STATUS;
    {
        core::FileUse misc(app, app.Misc, core::FileUse::Directly);
        if (!readForForm(app, app.Misc, app.OpenTourneyPointer, "Misc")) {
            app.Misc.rec.STATUS = remembered;
            return;
        }
        app.ShownTourneyName = app.Misc.rec.NAME.str();
        const kf::Byte storedBefore = app.Misc.rec.STATUS;
        runProcedure(app, item);
        app.Misc.rec.STATUS = statusAfterTourneyInfo(app, storedBefore, remembered);
    }
    TitleCheck(app, frame);
}

void runScoring(core::App& app, const FrameMenuEntry& item)
{
    app.RequestCode = core::ChangeRecord;
    const kf::Byte remembered = app.Misc.rec.STATUS;
    core::FileUse misc(app, app.Misc, core::FileUse::Directly);
    const bool read = readForForm(app, app.Misc, app.OpenTourneyPointer, "Misc");
    app.Misc.rec.STATUS = remembered;
    if (read) runProcedure(app, item);
}

void runBoutCard(core::App& app, const FrameMenuEntry& item)
{
    app.RequestCode = core::ChangeRecord;
    app.BoutCard.useCount = 1;
    if (readForForm(app, app.BoutCard, BoutCardRecordPosition, "BoutCard")) runProcedure(app, item);
    app.BoutCard.close();
    app.BoutCard.useCount = 0;
}

// The blank cards print from a scratch file holding one blank record; a scratch file that
// cannot be made is reported as the outputs report their spool, and nothing prints.
void runBlankCard(core::App& app, const FrameMenuEntry& item)
{
    app.ShowBrackets.clearBuffer();
    if (app.ShowBrackets.create() == kf::Ok && app.ShowBrackets.open(kf::Standard) == kf::Ok &&
        app.ShowBrackets.add() == kf::Ok) {
        app.ShowBrackets.useCount = 1;
        runProcedure(app, item);
    } else {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.ShowBrackets.name().string());
    }
    app.ShowBrackets.close();
    // A scratch file left behind does no harm: the next use creates it anew.
    static_cast<void>(app.session.remove(app.ShowBrackets.name()));
    app.ShowBrackets.useCount = 0;
}

// The notice that names the page and why it could not be opened.
void tellNotOpened(core::App& app, const std::string& page, const shell::OpenResult& failed)
{
    std::string text = "The page " + page + "|could not be opened: " + failed.error + ".";
    if (!failed.missingPackage.empty())
        text += "|Install the package " + failed.missingPackage + " (as root: apt-get install " +
                failed.missingPackage + ").";
    app.rt.message("N O T I C E", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// The page's program runs on its own and the frame goes on at once; a failure its opener
// reports when it ends, later, is told then, over whatever window is open.
void openPage(core::App& app, shell::Shell& shell, const FrameMenuEntry& item)
{
    const std::string page = ShippedPage(app, item.page).string();
    const shell::OpenResult started = shell.open(page, [&app, page](const shell::OpenResult& ended) {
        if (!ended.ok) tellNotOpened(app, page, ended);
    });
    if (!started.ok) tellNotOpened(app, page, started);
}

// Runs a chosen item with what the frame does around it; false when the item closes the frame.
bool runMenuItem(core::App& app, shell::Shell& shell, ui::Window& frame, const FrameMenuEntry& item)
{
    // Every item but these reads the data folder, which must first be whole.
    if (item.framing != Framing::Exit && item.framing != Framing::PrintSetup && item.framing != Framing::OpenPage &&
        !tourney::FinishInterruptedRestore(app)) {
        TitleCheck(app, frame);
        return true;
    }
    switch (item.framing) {
    case Framing::Exit: return false;
    case Framing::PrintSetup:
        if (std::optional<ui::PrinterSettings> chosen = app.rt.printerSetup(app.Printer)) app.Printer = *chosen;
        break;
    case Framing::OpenPage: openPage(app, shell, item); break;
    case Framing::TourneyInfo: runTourneyInfo(app, frame, item); break;
    case Framing::Scoring: runScoring(app, item); break;
    case Framing::BoutCard: runBoutCard(app, item); break;
    case Framing::BlankCard: runBlankCard(app, item); break;
    case Framing::DisplayBrackets:
        runProcedure(app, item);
        app.BracketDisplayMode = 1;
        break;
    case Framing::PrintBrackets:
        runProcedure(app, item);
        app.BracketDisplayMode = 0;
        break;
    case Framing::TitleCheck:
        runProcedure(app, item);
        TitleCheck(app, frame);
        break;
    case Framing::None: runProcedure(app, item); break;
    }
    return true;
}

}  // namespace

void MainFrame(core::App& app, shell::Shell& shell)
{
    app.RequestCode = 0;
    app.ResponseCode = 0;
    StartupSplash(app);

    ui::Window frame(app.rt, frameWindow(app));
    frame.open();
    if (frame.timer() < 1 || frame.timer() > 100) frame.setTimer(100);
    core::FillFrameClock(frame, app.rt.clock());
    // The frame's loop, and with it its timer event, waits while a procedure from the menu runs its
    // own window (Select Match is open most of a tournament day): the runtime keeps the clock going.
    std::unique_ptr<ui::Ticker> clock =
        app.rt.startTicker(frame.timer(), [&app, &frame] { core::FillFrameClock(frame, app.rt.clock()); });

    for (bool open = true; open;) {
        ApplyMenuStates(frame, app.Misc.rec.STATUS);
        const ui::Event e = frame.waitEvent();
        if (e.is(ui::EventKind::Timer)) {
            core::FillFrameClock(frame, app.rt.clock());
        } else if (e.is(ui::EventKind::CloseWindow)) {
            open = false;
        } else if (e.is(ui::EventKind::MenuChosen) && frame.model().isMenuUsable(e.control)) {
            // A shortcut key may reach an item that the status hides or disables: it is ignored.
            if (const FrameMenuEntry* item = FindFrameMenuEntry(e.control))
                open = runMenuItem(app, shell, frame, *item);
        }
    }

    // Nothing is asked and no file is touched on the way out.
    clock.reset();
    frame.close();
    UpdateInfoWindow(app);
    app.ResponseCode = core::RequestCancelled;
}

void TitleCheck(core::App& app, ui::Window& frame)
{
    if (app.Misc.rec.NAME == app.ShownTourneyName) return;
    frame.setCaption("Korvath [" + app.Misc.rec.NAME.str() + "]");
    app.ShownTourneyName = app.Misc.rec.NAME.str();
}

}  // namespace krv7
