// The web site's home page (the logo and the team standings) and its photos page.
#pragma once

#include "core/app/app.h"

namespace reports {

// "home.htm" to TextFileName: the tournament's logo when it has one, then every team in score
// order with its place by the team ranking rule; a team tied with the one above it shows no
// place but "(tie)". False when the page was not written (reported).
bool WebHomePage(core::App& app);

// "pht.htm" to TextFileName: this tournament's photos with their captions, or "No Photos
// Available". The pictures are referred to in the "images" folder of the web folder.
bool WebPhotosPage(core::App& app);

// The logo's address: a name as the logo dialog keeps it (relative to web/images) under
// "images/", a full path as stored; percent-encoded either way.
std::string LogoAddress(std::string_view stored);

}  // namespace reports
