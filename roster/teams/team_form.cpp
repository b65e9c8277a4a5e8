/*
 * Edits one team through core::UpdateForm, with the window's entries tied to the fields of
 * s.Team.rec. run() describes the form and starts it; the callbacks it supplies prime a new
 * record, check the abbreviation, and pass the snapshot, save and delete to the roster's record
 * routines. They all work through the same RosterState, so the Team buffer and the request code
 * must be set before RosterAppTeamForm is called.
 */
#include "roster/teams/team_form.h"

#include "core/app/open_data_file.h"
#include "core/browse/team_abbreviation.h"
#include "core/browse/update_form.h"
#include "roster/records/roster_record_routines.h"

namespace roster {
namespace {

// Numbering starts at 1 because the two groups in the window, which no code addresses, are given
// 0.
enum : ui::Id {
    kSheet = 1, kGeneralTab, kName, kAbbrv, kComment,
    kSchoolTab, kCity, kState, kEnrollment, kNickname, kColors, kSuperintendent, kPrincipal, kHeadCoach, kAsstCoach1,
    kAsstCoach2,
    kOk, kCancel, kAction,
};

// Each entry's id appears again in the field list in run(), and that pairing alone ties a control
// to its record field. The two "Asst:" entries look alike on the screen, so only their ids keep
// the first and second assistant apart.
const ui::WindowSpec kUpdateTeamWindow{
    .caption = "Update Team....",
    .controls = {
        ui::sheet(kSheet, {
            ui::tab(kGeneralTab, "&General", {
                ui::entry(kName, "Name:", "s40"),
                ui::entry(kAbbrv, "Abbrv:", "s8"),
                ui::memo(kComment, "Comment:"),
            }),
            ui::tab(kSchoolTab, "&School", {
                ui::entry(kCity, "City:", "s30"),
                ui::entry(kState, "State:", "s2"),
                // A whole number the record holds: 0 to 32767.
                ui::spin(kEnrollment, "Enrollment:", "n5", 0, 32767),
                ui::entry(kNickname, "Nickname:", "s15"),
                ui::entry(kColors, "Colors:", "s15"),
                ui::group(0, "Administration", {
                    ui::entry(kSuperintendent, "Supt:", "s25"),
                    ui::entry(kPrincipal, "Prin:", "s25"),
                }),
                ui::group(0, "Coaches", {
                    ui::entry(kHeadCoach, "Head:", "s25"),
                    ui::entry(kAsstCoach1, "Asst:", "s25"),
                    ui::entry(kAsstCoach2, "Asst:", "s25"),
                }),
            }),
        }),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
        ui::string(kAction, "", "s40"),
    }};

// Holds a FileUse on the wrestlers as well as the teams, since a changed abbreviation or a deleted
// team reaches the wrestlers' records too.
class TeamForm {
public:
    explicit TeamForm(RosterState& s) : s_(s), misc_(s.app, s.Misc), team_(s.app, s.Team), wrestlers_(s.app, s.wrestlers) {}

    void run()
    {
        // A reference to the file's own buffer, not a copy: the entries are bound to the same
        // storage that prime sets and check() reads.
        records::TeamLayout& t = s_.Team.rec;
        core::UpdateForm form(s_.app, {
            .window = kUpdateTeamWindow,
            .file = s_.Team,
            .fields = {{kName, t.NAME},
                       {kAbbrv, t.ABBRV},
                       {kComment, t.COMMENT},
                       {kCity, t.CITY},
                       {kState, t.STATE},
                       {kEnrollment, t.ENROLLMENT},
                       {kNickname, t.NICKNAME},
                       {kColors, t.COLORS},
                       {kSuperintendent, t.SUPERINTENDENT},
                       {kPrincipal, t.PRINCIPAL},
                       {kHeadCoach, t.HEADCOACH},
                       {kAsstCoach1, t.ASSTCOACH(1)},
                       {kAsstCoach2, t.ASSTCOACH(2)}},
            .ok = kOk,
            .cancel = kCancel,
            .save =
                [this](core::App&, kf::Byte) {
                    // Lasts until the update routine on the next line has returned, on success and
                    // failure alike.
                    ui::BusyCursor busy(s_.app.rt);
                    return RosterAppUpdateTeamRecord(s_, 0);
                },
            .remove = [this](core::App&) { return RosterAppDeleteTeamRecord(s_); },
            .snapshot = [this](core::App&) { RosterAppSnapTeamKey(s_); },
            .asksOnInsertCancel = true,
            .actionText = kAction,
            .keyNames = {{&records::TM_TMABBRVKEY, "TM:TmAbbrvKey"}},
            .prime =
                [this](core::UpdateForm& f) {
                    // Only an insert starts with a blank abbreviation and a zero score; a change
                    // or delete keeps what the buffer holds. SCORE has no control in the window,
                    // so the coach could not see or correct a value left there from another team.
                    if (f.request() == core::InsertRecord) {
                        s_.Team.rec.ABBRV.clear();
                        s_.Team.rec.SCORE.set(0);
                    }
                    return true;
                },
            .check = [this](core::UpdateForm& f, ui::Id id) { return check(f, id); },
        });
        form.run();
    }

private:
    // Controls other than the abbreviation pass at once, without the call: kName gives true from
    // the left side alone. For kAbbrv the answer is that of TeamAbbreviationGiven.
    bool check(core::UpdateForm& f, ui::Id id)
    {
        return id != kAbbrv || core::TeamAbbreviationGiven(f, kAbbrv, s_.Team.rec.ABBRV.view());
    }

    RosterState& s_;
    core::FileUse misc_;
    core::FileUse team_;
    core::FileUse wrestlers_;
};

}  // namespace

void RosterAppTeamForm(RosterState& s)
{
    // The temporary lives to the end of this statement, so its file uses span the whole of run().
    TeamForm(s).run();
}

}  // namespace roster
