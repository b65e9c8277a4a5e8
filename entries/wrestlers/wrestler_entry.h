// What the two wrestler forms (by weight and by team) share: opening a form on a bye through
// the roster-change guard, the checks of the name, and the notice after filling a bye of a
// seeded weight class.
#pragma once

#include "core/app/app.h"
#include "core/browse/update_form.h"

#include <string>

namespace entries {

class WrestlerEntry {
public:
    // clearTeam: whether a wrestler turned into a bye from this form loses his team.
    WrestlerEntry(core::App& app, kf::Byte clearTeam) : app_(app), clearTeam_(clearTeam) {}

    // The opening steps on the wrestler in the buffer, his weight class current: a bye is
    // opened only past the guard, with an empty name. False: the form ends cancelled.
    bool open();
    // The name as it stood when the form opened.
    const std::string& keptName() const { return keptName_; }
    // The guard asked and the user agreed: saving marks the weight class for reseeding.
    bool reseedOnSave() const { return reseedOnSave_; }

    // The name was accepted. "BYE" typed over a wrestler turns him into a bye at once (the
    // form then ends cancelled) or, refused, brings his name back; "BYE" over a bye leaves
    // the line empty (the form ends cancelled); a blank name is refused. False: the name is
    // selected again.
    bool nameAccepted(core::UpdateForm& form);

    // After the save of a filled bye that forces a reseed.
    void tourneySeededNotice();

private:
    core::App& app_;
    kf::Byte clearTeam_;
    bool wasBye_ = false;
    bool reseedOnSave_ = false;
    std::string keptName_;
};

}  // namespace entries
