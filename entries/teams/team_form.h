// The window and the fields of "Update Team....", shared by the tournament's team form and
// its pre-entry twin, which differ only in the file they edit and where pictures are chosen.
#pragma once

#include "core/app/app.h"
#include "core/browse/form_field.h"
#include "ui/window_spec.h"

#include <vector>

namespace entries::team_form {

enum : ui::Id {
    kSheet = 1, kGeneralTab, kName, kAbbrv, kComment,
    kSchoolTab, kCity, kState, kEnrollment, kNickname, kColors, kSuperintendent, kPrincipal, kHeadCoach, kAsstCoach1,
    kAsstCoach2,
    kPhotosTab, kTeamPicButton, kTeamPic, kCoachPicButton, kCoachPic,
    kOk, kCancel,
};

extern const ui::WindowSpec Window;

// The fields of team record t; the picture boxes show the files its picture fields name.
std::vector<core::FormField> Fields(const core::App& app, records::TeamLayout& t);

}  // namespace entries::team_form
