#include "entries/teams/update_team.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/team_abbreviation.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "entries/pictures/picture_choice.h"
#include "entries/saves/entry_saves.h"
#include "entries/teams/team_form.h"

namespace entries {
namespace {

using namespace team_form;

// Whether a wrestler carries this abbreviation (in any letter case); a file that cannot be read
// is reported and counts as carrying, so nothing is blanked or deleted on a guess. The
// wrestlers buffer and walking place are kept.
bool WrestlersCarry(core::App& app, const std::string& abbreviation)
{
    const records::WrestlerLayout kept = app.wrestlers.rec;
    const kf::Place place = app.wrestlers.savePlace();
    app.wrestlers.clearBuffer();
    app.wrestlers.rec.TEAM = abbreviation;
    const int e = app.wrestlers.get(records::WRS_TEAMKEY);
    if (e != kf::Ok && e != kf::NotFound) {
        core::ShowRetrievalError(app, "wrestlers");
    }
    app.wrestlers.rec = kept;
    app.wrestlers.restorePlace(place);
    return e != kf::NotFound;
}

class UpdateTeamForm {
public:
    explicit UpdateTeamForm(core::App& a) : app(a), misc_(a, a.Misc), slots_(a, a.xRef), wrestlers_(a, a.wrestlers) {}

    void run()
    {
        core::UpdateForm form(app, {
            .window = team_form::Window,
            .file = app.Team,
            .fields = Fields(app, app.Team.rec),
            .ok = kOk,
            .cancel = kCancel,
            .save = SaveTeamEntry,
            .remove = core::DeleteTeamRecord,
            .snapshot = core::SnapTeamKey,
            .keyNames = {{&records::TM_TMABBRVKEY, "TM:TmAbbrvKey"}},
            .prime = [this](core::UpdateForm& f) { return prime(f); },
            .check = [this](core::UpdateForm& f, ui::Id id) { return check(f, id); },
            .event = [this](core::UpdateForm& f, const ui::Event& e) { return event(f, e); },
        });
        form.run();
    }

private:
    bool prime(core::UpdateForm& f)
    {
        if (f.request() == core::DeleteRecord && WrestlersCarry(app, app.Team.rec.ABBRV.str())) {
            app.rt.sound(ui::Sound::Asterisk);
            app.rt.message("Cannot Delete", "Team has associated wrestlers!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
            return false;
        }
        if (f.request() == core::InsertRecord) {
            // The rest of the buffer is what the caller left: the wrestler form's "&Add Team"
            // starts from the last team it read, whose score is not the new team's.
            app.Team.rec.ABBRV.clear();
            records::ClearTeamScoring(app.Team.rec);
        }
        return true;
    }

    // A blank abbreviation would drop the team, and the wrestlers that carry its old one, out of
    // every list that follows the abbreviation; the wrestlers are named when there are some.
    bool check(core::UpdateForm& f, ui::Id id)
    {
        if (id != kAbbrv || !app.Team.rec.ABBRV.blank()) return true;
        if (f.request() == core::ChangeRecord && !kf::clip(app.TeamKeySnapshot).empty() &&
            WrestlersCarry(app, app.TeamKeySnapshot)) {
            app.rt.beep();
            app.rt.message("N O T I C E", "Team has associated wrestlers!|Its abbreviation cannot be blank.",
                           ui::Icon::Exclamation, ui::Ok, ui::Ok);
            return false;
        }
        return core::TeamAbbreviationGiven(f, kAbbrv, app.Team.rec.ABBRV.view());
    }

    bool event(core::UpdateForm&, const ui::Event& e)
    {
        if (e.accepted(kTeamPicButton)) {
            ChoosePictureFile(app, "Team File Pic", "JPEG|*.jpg", app.Team.rec.TEAMPICFILENAME);
            return true;
        }
        if (e.accepted(kCoachPicButton)) {
            ChoosePictureFile(app, "Select Coach Pic", "JPEG|*.jpg", app.Team.rec.COACHPICFILENAME);
            return true;
        }
        return false;
    }

    core::App& app;
    core::FileUse misc_;
    core::FileUse slots_;
    core::FileUse wrestlers_;
};

}  // namespace

void UpdateTeam(core::App& app)
{
    const bool teamTourney = app.Misc.rec.OPENTRNY == records::TourneyKind::TeamTourney;
    if (teamTourney && (app.RequestCode == core::InsertRecord || app.RequestCode == core::DeleteRecord)) {
        core::Handshake call(app);  // the teams of a team tournament are the builder's: ends cancelled
        return;
    }
    UpdateTeamForm(app).run();
}

}  // namespace entries
