#include "entries/preentry/import_team_windows.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "entries/pictures/picture_choice.h"
#include "entries/teams/team_form.h"

namespace entries {
namespace {

enum : ui::Id { kList = 1, kInsert, kDelete, kSelect, kClose };

const ui::WindowSpec kImportTeamsWindow{
    .caption = "Select Import Team ...",
    .controls = {
        ui::list(kList, {ui::column("", 44, "s8"), ui::column("", 120, "s40")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kInsert, "&Insert"),
        ui::button(kDelete, "&Delete"),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kClose, "Close"),
    },
    .statusZones = {-1}};

}  // namespace

void BrowseImportTeams(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kImportTeamsWindow);
    core::BrowseList list(call, w, {
        .file = app.Imp_Team,
        .key = records::IMT_TMABBRVKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Imp_Team.rec.ABBRV.str(), app.Imp_Team.rec.NAME.str()}}; },
        .locator = true,
        .buttons = {{kSelect, core::ChangeRecord, UpdateImportTeam},
                    {kDelete, core::DeleteRecord, UpdateImportTeam},
                    {kInsert, core::InsertRecord, UpdateImportTeam}},
        .menu = {kInsert, kSelect, kDelete},
    });
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void UpdateImportTeam(core::App& app)
{
    using namespace team_form;
    core::FileUse importWrestlers(app, app.Imp_Wrs);
    core::UpdateForm form(app, {
        .window = team_form::Window,
        .file = app.Imp_Team,
        .fields = Fields(app, app.Imp_Team.rec),
        .ok = kOk,
        .cancel = kCancel,
        .save = core::UpdateImportTeamRecord,
        .remove = core::DeleteImportTeamRecord,
        .snapshot = core::SnapImportTeamKey,
        .asksOnInsertCancel = true,
        .keyNames = {{&records::IMT_TMABBRVKEY, "IMT:TMABBRVKEY"}},
        .prime = [&app](core::UpdateForm& f) {
            // The rest of the buffer is what the caller left: the wrestler form's "&Add Team"
            // starts a new team from the one its team field names.
            if (f.request() == core::InsertRecord) {
                app.Imp_Team.rec.ABBRV.clear();
                app.Imp_Team.rec.SCORE = {};
            }
            return true;
        },
        .event = [&app](core::UpdateForm&, const ui::Event& e) {
            if (e.accepted(kTeamPicButton)) {
                ChoosePreEntryPicture(app, "Team File Pic", "JPEG|*.jpg", app.Imp_Team.rec.TEAMPICFILENAME);
                return true;
            }
            if (e.accepted(kCoachPicButton)) {
                ChoosePreEntryPicture(app, "Select Coach Pic", "JPEG|*.jpg", app.Imp_Team.rec.COACHPICFILENAME);
                return true;
            }
            return false;
        },
    });
    form.run();
}

}  // namespace entries
