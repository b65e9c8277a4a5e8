// The roster program's state: what every procedure of the program receives. It holds a core
// App for the runtime, the keyed-file session, the kept error, the request and response codes
// and the printer, beside the program's own three files and globals; nothing lives in static
// variables, so a test builds a fresh state on a temporary folder.
#pragma once

#include "core/app/app.h"
#include "core/records/team_layout.h"
#include "core/records/tourney_id_layout.h"
#include "core/records/wrestler_layout.h"

#include <string>

namespace roster {

struct RosterState {
    explicit RosterState(ui::Runtime& runtime) : app(runtime) {}
    RosterState(const RosterState&) = delete;
    RosterState& operator=(const RosterState&) = delete;

    core::App app;

    // The three files, named by their labels; each name() is the file's name variable:
    // TourneyIdFileName ("roster.tps"), RosterTeamFileName and RosterWrestlerFileName (the
    // bound pair). Team and wrestlers are declared as the roster declares the exchanged pair.
    core::DataFile<records::TourneyId> Misc{app.session, records::TourneyIdFile};
    core::DataFile<records::TeamLayout> Team{app.session, records::RosterTeamFile};
    core::DataFile<records::WrestlerLayout> wrestlers{app.session, records::RosterWrestlerFile};

    long NavigationRequest = 0;  // no roster form asks its list to move on; lists clear it
    std::string ShownTourneyId;  // the identifier last put into the frame's title
    // The identifier whose pair Team and wrestlers are bound to; blank: none. MIS:NAME equals
    // it whenever the identifier list is not open.
    std::string BoundTourneyId;
    std::string SavedTeamAbbrv;  // the abbreviation when the team form opened for a change
    std::string IdFormHistory;   // the identifier the identifier form completed last (Ctrl+')
    kf::Byte AddAnotherWrestler = 0;
};

}  // namespace roster
