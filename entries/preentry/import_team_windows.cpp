#include "entries/preentry/import_team_windows.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/browse/team_abbreviation.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "entries/pictures/picture_choice.h"
#include "entries/preentry/pre_entry_list.h"
#include "entries/teams/team_form.h"

namespace entries {
namespace {

enum : ui::Id { kImportTeamList = 1, kImportTeamInsert, kImportTeamDelete, kSelect, kImportTeamClose };

const ui::WindowSpec kImportTeamsWindow{
    .caption = "Select Import Team ...",
    .controls = {
        ui::list(kImportTeamList, {ui::column("", 44, "s8"), ui::column("", 120, "s40")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kImportTeamInsert, "&Insert"),
        ui::button(kImportTeamDelete, "&Delete"),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kImportTeamClose, "Close"),
    },
    .statusZones = {-1}};

// Whether a pre-entry wrestler carries this abbreviation (in any letter case); a file that
// cannot be read is reported and counts as carrying, so nothing is blanked on a guess. The
// Imp_Wrs buffer and walking place are kept.
bool ImportWrestlersCarry(core::App& app, const std::string& abbreviation)
{
    const records::ImpWrestlerLayout kept = app.Imp_Wrs.rec;
    const kf::Place place = app.Imp_Wrs.savePlace();
    app.Imp_Wrs.clearBuffer();
    app.Imp_Wrs.rec.TEAM = abbreviation;
    const int e = app.Imp_Wrs.get(records::I_WRS_TEAMKEY);
    if (e != kf::Ok && e != kf::NotFound) {
        core::ShowRetrievalError(app, "Imp_Wrs");
    }
    app.Imp_Wrs.rec = kept;
    app.Imp_Wrs.restorePlace(place);
    return e != kf::NotFound;
}

// A blank abbreviation would drop the team out of the list for good, and leave the wrestlers
// that carry its old one with a blank team, which the wrestler form never saves and no move
// takes into a tournament; those wrestlers are named when there are some.
bool AbbreviationKept(core::App& app, core::UpdateForm& f, ui::Id id)
{
    if (id != team_form::kAbbrv || !app.Imp_Team.rec.ABBRV.blank()) return true;
    if (f.request() == core::ChangeRecord && !kf::clip(app.ImportTeamKeySnapshot).empty() &&
        ImportWrestlersCarry(app, app.ImportTeamKeySnapshot)) {
        app.rt.beep();
        app.rt.message("N O T I C E", "Team has associated wrestlers!|Its abbreviation cannot be blank.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    return core::TeamAbbreviationGiven(f, team_form::kAbbrv, app.Imp_Team.rec.ABBRV.view());
}

}  // namespace

void BrowseImportTeams(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kImportTeamsWindow);
    core::BrowseList list(call, w, {
        .file = app.Imp_Team,
        .key = records::IMT_TMABBRVKEY,
        .list = kImportTeamList,
        .row = [&] { return ui::Row{{app.Imp_Team.rec.ABBRV.str(), app.Imp_Team.rec.NAME.str()}}; },
        .locator = true,
        .buttons = {{kSelect, core::ChangeRecord, UpdateImportTeam},
                    {kImportTeamDelete, core::DeleteRecord, UpdateImportTeam},
                    {kImportTeamInsert, core::InsertRecord, UpdateImportTeam}},
        .menu = {kImportTeamInsert, kSelect, kImportTeamDelete},
    });
    RunPreEntryList(w, list, kImportTeamClose);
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
        .check = [&app](core::UpdateForm& f, ui::Id id) { return AbbreviationKept(app, f, id); },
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
