#include "roster/frame/roster_app_start.h"

#include "roster/frame/roster_frame.h"
#include "roster/records/roster_record_routines.h"
#include "keyedfile/leftovers.h"
#include "roster/tourney_ids/pair_change.h"
#include "roster/tourney_ids/tourney_pair.h"

#include <system_error>

namespace roster {

int RosterAppStart(RosterState& s)
{
    // The runtime is built into the program: there is no version to check.
    RosterAppInitGlobals(s);
    RosterAppInitRecordRoutines(s);
    RosterAppMain(s);
    return 0;
}

void RosterAppInitGlobals(RosterState& s)
{
    s.ShownTourneyId.clear();
    s.app.RequestCode = 0;
    s.app.ResponseCode = 0;
    s.NavigationRequest = 0;
    s.IdFormHistory.clear();
    s.AddAnotherWrestler = 0;
    s.wrestlers.clearBuffer();
    s.Misc.clearBuffer();
    s.Team.clearBuffer();
    s.Misc.setName("roster.tps");
    s.Team.setName("team-tm.tps");
    s.wrestlers.setName("wrs-wr.tps");
    s.BoundTourneyId.clear();
}

void RosterAppMain(RosterState& s)
{
    std::error_code ec;
    s.app.ProgramFolder = std::filesystem::current_path(ec);
    if (ec) s.app.rt.halt("The current folder cannot be read: " + ec.message());
    s.Misc.setName(s.app.ProgramFolder / "roster.tps");
    UnbindTourneyPair(s);
    s.ShownTourneyId.clear();
    // Not tested here: a file that cannot be made is reported by the first procedure that opens it.
    if (!kf::Session::exists(s.Misc.name())) static_cast<void>(s.Misc.create());
    // What a run cut off left: a copy's temporary files, a change of an identifier's pair.
    static_cast<void>(kf::RemoveLeftovers(s.app.session, s.app.ProgramFolder));
    FinishMarkedPairChange(s);
    s.Misc.rec.NAME.clear();
    RosterAppFrame(s);
}

}  // namespace roster
