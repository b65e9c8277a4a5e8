// The open tournament's photos: the list "Select Photos ..." and the form that inserts,
// changes or deletes one photo, for the photo page of the tournament's web site.
#pragma once

#include "core/app/app.h"

#include <string>
#include <string_view>

namespace entries {

// The photos whose tournament number is the open tournament's, by base name. Needs the open
// tournament's Misc record in the buffer. Ends with ResponseCode 2.
void BrowsePhotos(core::App& app);

// RequestCode 1 (insert, for the open tournament), 2 (change) or 3 (delete) of the current
// photo; ResponseCode 1 completed, 2 cancelled. Cancel and the close box drop changes without
// a question; a change that another station made first is shown with message 38.
void UpdatePhoto(core::App& app);

// The name the photo list shows and orders a picture by: the file part of the picture's name
// (after its last "/") less its extension (what follows its last ".", unless that holds a
// blank), cut to 40 characters. "/srv/krv7/web/images/FINALS.JPG" and "FINALS.JPG" give
// "FINALS", "St.Marys.jpg" gives "St.Marys".
std::string PhotoBaseName(std::string_view pictureFileName);

}  // namespace entries
