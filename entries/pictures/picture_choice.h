// The pictures of teams, wrestlers and photos. A tournament's pictures are chosen in its
// picture folder (web/images of the program folder), where a picture is kept by its name, so
// the program folder can move. Pre-entry pictures are chosen in the program folder's images
// folder and kept by their full name, which still finds them once the team or wrestler is
// taken into a tournament.
#pragma once

#include "core/app/app.h"

#include <string>

namespace entries {

// The file dialog with this title and filter, starting at the field's picture. A chosen file
// goes into the field; one whose name does not fit the field is refused with a notice and the
// field keeps its picture. True when the field changed.
bool ChoosePictureFile(core::App& app, const std::string& title, const std::string& filter, kf::Str<65>& field);

// The same for a pre-entry picture.
bool ChoosePreEntryPicture(core::App& app, const std::string& title, const std::string& filter, kf::Str<65>& field);

// The file a stored picture name points to; blank for a blank name.
std::string PictureFileShown(const core::App& app, const kf::Str<65>& field);

}  // namespace entries
