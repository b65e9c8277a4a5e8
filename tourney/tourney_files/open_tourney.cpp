#include "tourney/tourney_files/open_tourney.h"

#include "core/browse/browse_list.h"
#include "core/saves/record_saves.h"
#include "tourney/backup/backup_files.h"
#include "tourney/tourney_files/delete_tourney.h"

#include <string>
#include <vector>

namespace tourney {
namespace {

enum : ui::Id { kList = 1, kSelect, kOpenCancel, kDelete };

const ui::WindowSpec kSelectTournamentWindow{
    .caption = "Select Tournament",
    .controls = {
        ui::list(kList, {ui::column("Name", 200, "s60"), ui::column("Date", 100, "s30")})
            .lines(10)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kOpenCancel, "Cancel"),
        ui::button(kDelete, "&Delete"),
    }};

// No tournament is open: the buffer is cleared, so MIS:STATUS is 0.
void closeTourney(core::App& app)
{
    app.Misc.clearBuffer();
    app.Misc.rec.NAME = "Untitled";
    app.OpenTourneyPointer = 0;
}

// The highlighted tournament (current in Misc) becomes the open one.
void openTourney(core::App& app)
{
    app.OpenTourneyPointer = long(app.Misc.position());
    core::SetTourneyFileNames(app, app.Misc.rec.TOURNEYNUM);
    // A failed stamp was reported by the save; the tournament opens all the same.
    if (app.Misc.rec.VERSIONNUM(1) != app.DataVersion) StampDataVersion(app);
    // Shown as open for setup; the stored record keeps its status until it is next saved.
    if (app.Misc.rec.STATUS == records::TourneyStatus::UnOpened)
        app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
}

// The files of the highlighted tournament (current in Misc) that are not in the data folder:
// lost by an older version's interrupted New Tourney or Change Formats, or deleted by hand.
std::vector<std::string> missingFiles(core::App& app)
{
    std::vector<std::string> missing;
    for (const char* stem : {"wt", "tm", "xr", "rtl", "wrs"})
        if (const auto f = core::TourneyFilePath(app, stem, app.Misc.rec.TOURNEYNUM); !kf::Session::exists(f))
            missing.push_back(f.filename().string());
    return missing;
}

// A tournament with files missing cannot be opened: the user is told which, and may delete it.
bool deleteAsked(core::App& app, const std::vector<std::string>& missing)
{
    std::string names;
    for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
    app.rt.beep();
    return app.rt.message("Files Missing",
                          "This tournament cannot be opened: its files|" + names +
                              "|are missing from the data folder.||Do you want to delete it?",
                          ui::Icon::Exclamation, ui::Yes | ui::No, ui::No) == ui::Yes;
}

// From here on the tournament being deleted counts as closed, whether or not it is deleted.
void deleteHighlighted(core::App& app)
{
    app.OpenTourneyPointer = long(app.Misc.position());
    core::SetTourneyFileNames(app, app.Misc.rec.TOURNEYNUM);
    app.Misc.rec.STATUS = records::TourneyStatus::UnOpened;
    ConfirmDeleteTourney(app);
}

}  // namespace

kf::Byte StampDataVersion(core::App& app)
{
    const kf::Long stamp = app.Misc.rec.VERSIONNUM(1);
    if (stamp < 0 || stamp >= app.DataVersion) return core::RecordSaved;
    app.Misc.rec.VERSIONNUM(1) = app.DataVersion;
    return core::UpdateMiscRecord(app, 0);
}

void OpenTourney(core::App& app)
{
    app.RequestCode = core::SelectRecord;
    core::Handshake call(app);
    // Leaving by the close box puts back what was open, unless a deletion closed it.
    const records::Misc before = app.Misc.rec;
    bool deleting = false;
    // With none open, the list starts at the first tournament.
    if (app.OpenTourneyPointer == 0) app.Misc.clearBuffer();
    ui::Window w(app.rt, kSelectTournamentWindow);
    core::BrowseList list(call, w, {
        .file = app.Misc,
        .key = records::MIS_MISCKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Misc.rec.NAME.str(), app.Misc.rec.DATE.str()}}; },
        .buttons = {{kSelect, core::ChangeRecord, {}},
                    {kDelete, core::DeleteRecord,
                     [&](core::App& a) {
                         deleting = true;
                         deleteHighlighted(a);
                     }}},
        .menu = {kSelect},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kSelect)) {
            if (!list.makeCurrent()) continue;
            if (const std::vector<std::string> missing = missingFiles(app); !missing.empty()) {
                // Files a cut-off restore is still to put in place are not lost: the tournament
                // is never offered for deletion then.
                if (!FinishInterruptedRestore(app)) break;
                if (deleteAsked(app, missing)) list.press(kDelete);
                continue;
            }
            openTourney(app);
            call.response = core::RequestCompleted;
            break;
        }
        if (e.accepted(kOpenCancel)) {
            closeTourney(app);
            break;
        }
        if (e.is(ui::EventKind::CloseWindow)) {
            if (deleting) {
                closeTourney(app);
            } else {
                app.Misc.rec = before;
            }
            break;
        }
    }
}

}  // namespace tourney
