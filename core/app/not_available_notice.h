// The notice of a command whose procedure is not built in this version.
#pragma once

#include "core/app/app.h"

#include <string>

namespace core {

// "N O T I C E": `what` (the command as its menu or button names it, without the
// accelerator mark: "Change Formats", "Print Roster") followed by " is not available in
// this version."
void ShowNotAvailableNotice(App& app, const std::string& what);

}  // namespace core
