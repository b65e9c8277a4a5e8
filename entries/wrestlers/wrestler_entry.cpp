/*
 * Decides how a bye may be opened for filling and what a typed name leads to. open() must run
 * before nameAccepted(), which depends on the flag and the kept name it sets.
 */
#include "entries/wrestlers/wrestler_entry.h"

#include "entries/guard/roster_change_guard.h"

namespace entries {

bool WrestlerEntry::open()
{
    wasBye_ = false;
    reseedOnSave_ = false;
    kf::Str<22>& name = app_.wrestlers.rec.NAME;
    if (records::IsByeName(name.view())) {
        wasBye_ = true;
        switch (CheckWeightChangeAllowed(app_)) {
        case ChangeRefused: return false;
        case ChangeMustReseed: reseedOnSave_ = true; break;
        default: name.clear(); break;
        }
    }
    // Also reached after ChangeMustReseed, which leaves the name in place above, so both allowed
    // paths open with an empty name.
    if (records::IsByeName(name.view())) name.clear();
    keptName_ = name.str();
    return true;
}

bool WrestlerEntry::nameAccepted(core::UpdateForm& form)
{
    kf::Str<22>& name = app_.wrestlers.rec.NAME;
    if (records::IsByeName(name.view())) {
        // The file still holds the bye, since only the buffer was cleared, so cancelling is enough
        // and no guard is asked again.
        if (wasBye_) {
            form.end(core::RequestCancelled);
            return true;
        }
        if (MakeWrestlerBye(app_, clearTeam_) != ChangeRefused) {
            form.end(core::RequestCancelled);  // saved as a bye already
            return true;
        }
        name = keptName_;
        return false;
    }
    if (!name.blank()) return true;
    app_.rt.beep();
    app_.rt.message("N O T I C E", "A wrestler needs a name.|Type BYE to empty this bracket line.",
                    ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

void WrestlerEntry::tourneySeededNotice()
{
    app_.rt.message("Tourney Seeded", "Wrestler added after seeding|You must reseed this weight!", ui::Icon::Exclamation,
                    ui::Ok, ui::Ok);
}

}  // namespace entries
