// The web site's home page (the logo and the team standings) and its photos page.
#pragma once

#include "core/app/app.h"

namespace reports {

// "home.htm" to TextFileName: the tournament's logo when it has one, then every team in score
// order with its place by the team ranking rule; a team tied with the one above it shows no
// place but "(tie)". False when the page was not written (reported).
bool WebHomePage(core::App& app);

// "pht.htm" to TextFileName: this tournament's photos with their captions, or "No Photos
// Available". Each picture is linked by its file's name as stored (StoredPictureAddress).
bool WebPhotosPage(core::App& app);

// The address of a stored picture (the logo, a photo): a name as the picture dialogs keep it
// (relative to web/images) under "images/", a full path as stored; percent-encoded either way,
// its letter case and every dot kept.
std::string StoredPictureAddress(std::string_view stored);

}  // namespace reports
