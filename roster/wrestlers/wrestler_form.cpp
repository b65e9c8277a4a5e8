#include "roster/wrestlers/wrestler_form.h"

#include "core/app/open_data_file.h"
#include "core/browse/update_form.h"
#include "roster/records/roster_record_routines.h"
#include "text/stored_text.h"

namespace roster {
namespace {

enum : ui::Id {
    kWrestlerFormTeam = 1, kWrestlerFormName, kWeight, kWrestlerFormYear, kWrestlerFormComment, kScorer, kWon, kLost,
    kAddAnother, kWrestlerFormOk, kWrestlerFormCancel,
};

// Name, weight and year are free text: "103", "103a" and blank are all weights a coach may type.
// A wrestler has a name, though: krv7 imports none without one.
const ui::WindowSpec kUpdateWrestlerWindow{
    .caption = "Update Wrestler",
    .controls = {
        ui::string(kWrestlerFormTeam, "Team:", "s40"),
        ui::entry(kWrestlerFormName, "Name:", "s22").tip("last name"),
        ui::entry(kWeight, "Weight:", "s5").tip("Weight class"),
        ui::entry(kWrestlerFormYear, "Year:", "s4"),
        ui::entry(kWrestlerFormComment, "Comment:", "s25"),
        ui::check(kScorer, "Scorer").tip("team scorer?"),
        // One byte each: a count the record cannot hold is refused, never wrapped.
        ui::spin(kWon, "Won:", "n3", 0, 255),
        ui::spin(kLost, "Lost:", "n3", 0, 255),
        ui::check(kAddAnother, "Add another wrestler?"),
        ui::button(kWrestlerFormOk, "Ok").defaultButton(),
        ui::button(kWrestlerFormCancel, "Cancel"),
    }};

class WrestlerForm {
public:
    explicit WrestlerForm(RosterState& s) : s_(s), team_(s.app, s.Team), wrestlers_(s.app, s.wrestlers) {}

    void run()
    {
        records::WrestlerLayout& w = s_.wrestlers.rec;
        core::UpdateForm form(
            s_.app,
            {
                .window = kUpdateWrestlerWindow,
                .file = s_.wrestlers,
                .fields = {{kWrestlerFormTeam, [this] { return ui::Value(s_.Team.rec.NAME.str()); }},
                           {kWrestlerFormName, w.NAME},
                           {kWeight, w.WEIGHT},
                           {kWrestlerFormYear, w.YEAR},
                           {kWrestlerFormComment, w.COMMENT},
                           {kScorer, w.SCORER},
                           {kWon, w.WINLOSE(1, 1)},
                           {kLost, w.WINLOSE(2, 1)},
                           {kAddAnother, s_.AddAnotherWrestler}},
                .ok = kWrestlerFormOk,
                .cancel = kWrestlerFormCancel,
                .save =
                    [this](core::App&, kf::Byte) {
                        ui::BusyCursor busy(s_.app.rt);
                        return RosterAppUpdateWrestlerRecord(s_, 0);
                    },
                .remove = [this](core::App&) { return RosterAppDeleteWrestlerRecord(s_); },
                .asksOnInsertCancel = true,
                .prime = [this](core::UpdateForm& f) { return prime(f); },
                .opened =
                    [](core::UpdateForm& f) { f.window().setVisible(kAddAnother, f.request() == core::InsertRecord); },
                .check = [this](core::UpdateForm&, ui::Id id) { return id != kWrestlerFormName || named(); },
                .event =
                    [this](core::UpdateForm&, const ui::Event& e) {
                        // Cancel ends a series of new wrestlers, and so does Esc, a coach's Cancel;
                        // the close box does not.
                        if (e.accepted(kWrestlerFormCancel) || e.escaped()) s_.AddAnotherWrestler = 0;
                        return false;
                    },
            });
        form.run();
    }

private:
    bool prime(core::UpdateForm& f)
    {
        if (f.request() != core::InsertRecord) return true;
        // A wrestler with no team would be out of every team's list.
        if (s_.Team.rec.ABBRV.blank()) {
            s_.AddAnotherWrestler = 0;
            s_.app.rt.beep();
            s_.app.rt.message("N O T I C E", "Choose a team with an abbreviation before adding its wrestlers.",
                              ui::Icon::Exclamation, ui::Ok, ui::Ok);
            return false;
        }
        s_.wrestlers.rec.TEAM = s_.Team.rec.ABBRV.str();
        s_.wrestlers.rec.SCORER = 1;
        return true;
    }

    bool named()
    {
        // What krv7's import would store of the name, which refuses a wrestler without one.
        if (!text::storedText(s_.wrestlers.rec.NAME.view()).empty()) return true;
        s_.app.rt.beep();
        s_.app.rt.message("N O T I C E", "A wrestler needs a name.", ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }

    RosterState& s_;
    core::FileUse team_;
    core::FileUse wrestlers_;
};

}  // namespace

void RosterAppWrestlerForm(RosterState& s)
{
    WrestlerForm(s).run();
}

}  // namespace roster
