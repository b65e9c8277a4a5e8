/*
 * Describes the tabbed team window and ties its controls to the fields of one team record. The
 * control ids are the only link between the two halves: an input added to the window also needs an
 * entry in the field list under the same id, or its value never reaches the record. The record is
 * passed in, so the same description serves any file with this layout.
 */
#include "entries/teams/team_form.h"

#include "entries/pictures/picture_choice.h"

namespace entries::team_form {

// The two groups have id 0 because no code addresses them; controls that are bound or tested for
// events need their own id from the header.
const ui::WindowSpec Window{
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
                // A spin box keeps the number within what the record holds.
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
            ui::tab(kPhotosTab, "&Photos", {
                ui::button(kTeamPicButton, "Select Team File Pic"),
                ui::image(kTeamPic),
                ui::button(kCoachPicButton, "Select Coach's Pic"),
                ui::image(kCoachPic),
            }),
        }),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    },
    .statusZones = {-1}};

// The picture entries capture app and t by reference, so both must outlive the returned list. They
// work out the file when called, so a picture chosen while the form is open shows without building
// the list again.
std::vector<core::FormField> Fields(const core::App& app, records::TeamLayout& t)
{
    return {
        {kName, t.NAME},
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
        {kAsstCoach2, t.ASSTCOACH(2)},
        {kTeamPic, [&app, &t] { return ui::Value(PictureFileShown(app, t.TEAMPICFILENAME)); }},
        {kCoachPic, [&app, &t] { return ui::Value(PictureFileShown(app, t.COACHPICFILENAME)); }},
    };
}

}  // namespace entries::team_form
