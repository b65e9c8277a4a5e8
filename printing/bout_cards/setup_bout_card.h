// The form "Setup Bout Card ...": how bout cards look. The frame's Setup > Bout Card.
#pragma once

#include "core/app/app.h"

namespace printing {

// Edits the BoutCard record in its buffer (the frame has read it, with the file open): name
// placement, page, message, comments, names only and the custom positions. Leaving Custom
// asks before every position is set to 0.00. Reset Defaults replaces the file with one holding
// the default record (a failure is reported and leaves the file and the form as they were);
// Print Sample writes the settings shown with the sample card data and previews the sample of
// the layout (kept in the file after a Cancel). Ok saves with UpdateBoutCardRecord when the
// record differs from the one the form opened with; Cancel asks "Update Cancelled" then.
// Takes RequestCode (2); ResponseCode := 1 for a completed Ok, else 2.
void SetupBoutCard(core::App& app);

}  // namespace printing
