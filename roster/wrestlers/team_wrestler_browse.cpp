#include "roster/wrestlers/team_wrestler_browse.h"

#include "core/app/open_data_file.h"
#include "roster/lists/roster_list_window.h"
#include "roster/wrestlers/wrestler_form.h"

namespace roster {
namespace {

enum : ui::Id {
    kTeam = 1, kWrestlerBrowseInsert, kWrestlerBrowseChange, kWrestlerBrowseDelete, kWrestlerBrowseClose,
    kWrestlerBrowseList,
};

const ui::WindowSpec kSelectWrestlerWindow{
    .caption = "Select Wrestler ...",
    .controls = {
        ui::string(kTeam, "Team:", "s40"),
        ui::button(kWrestlerBrowseInsert, "&Insert"),
        ui::button(kWrestlerBrowseChange, "&Change").defaultButton(),
        ui::button(kWrestlerBrowseDelete, "&Delete"),
        ui::button(kWrestlerBrowseClose, "Close"),
        ui::list(kWrestlerBrowseList, {ui::column("", 28, "s5"), ui::column("", 80, "s22")})
            .noHeadings()
            .tip("Browsing Records")
            .lines(12)
            .pageLoaded()
            .alert(EditingListKeys),
    }};

// New wrestlers one after the other while "Add another wrestler?" stays ticked; the list is
// read again by the last form's outcome.
void insertWrestlers(RosterState& s)
{
    for (;;) {
        RosterAppWrestlerForm(s);
        if (s.AddAnotherWrestler == 0) return;
        s.wrestlers.clearBuffer();
        s.wrestlers.rec.TEAM = s.Team.rec.ABBRV.str();
        s.app.RequestCode = core::InsertRecord;
    }
}

}  // namespace

void RosterAppTeamWrestlerBrowse(RosterState& s)
{
    core::FileUse team(s.app, s.Team);
    s.AddAnotherWrestler = 0;
    const std::string abbreviation = s.Team.rec.ABBRV.str();
    RosterListWindow w(s, kSelectWrestlerWindow,
                       {
                           .file = s.wrestlers,
                           .key = records::WRS_TEAMKEY,
                           .list = kWrestlerBrowseList,
                           .row = [&s] { return ui::Row{{s.wrestlers.rec.WEIGHT.str(), s.wrestlers.rec.NAME.str()}}; },
                           // Exactly the team's wrestlers, whatever letter case they store its abbreviation in.
                           .range = [&s] { return s.Team.rec.ABBRV.str(); },
                           .thumb = core::ThumbKind::TextSteps,
                           .stepClasses = 1,
                           .buttons = {FormButton(s, kWrestlerBrowseChange, core::ChangeRecord, RosterAppWrestlerForm),
                                       FormButton(s, kWrestlerBrowseDelete, core::DeleteRecord, RosterAppWrestlerForm),
                                       FormButton(s, kWrestlerBrowseInsert, core::InsertRecord, insertWrestlers)},
                           .menu = {kWrestlerBrowseInsert, kWrestlerBrowseChange, kWrestlerBrowseDelete},
                       },
                       kWrestlerBrowseInsert, kWrestlerBrowseClose);
    ui::Window& window = w.window();
    core::BrowseList& list = w.list();
    window.setValue(kTeam, s.Team.rec.NAME.str());
    // Every row carries the team's abbreviation: its first letter steps one row down, a
    // character before it goes to the team's first wrestler, one after it to the last page.
    w.run({.before = [&](const ui::Event& e) {
        if (e.control != kWrestlerBrowseList || !e.alert(ui::Key::Printable)) return false;
        if (list.empty() || e.character <= U' ' || e.character >= 0x7f) return true;
        const std::string typed = kf::upper(std::string(1, char(e.character)));
        const std::string team = kf::upper(abbreviation);
        if (typed == team.substr(0, 1))
            window.post(ui::EventKind::ScrollDown, kWrestlerBrowseList);
        else if (typed < team)
            list.firstPage();
        else
            list.lastPage();
        return true;
    }});
}

}  // namespace roster
