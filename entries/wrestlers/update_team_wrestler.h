// The wrestler form of the entry by team, "Update Wrestlers ...".
#pragma once

#include "core/app/app.h"

namespace entries {

// Request 2 only, on the wrestler current in wrestlers. The wrestler keeps his team (the
// form has no team field and leaves the bracket slots alone); filling a bye passes the
// roster-change guard first. ResponseCode 1 saved, 2 cancelled.
void UpdateTeamWrestler(core::App& app);

}  // namespace entries
