// The window "Wrestlers from Import": the pre-entry wrestlers beside the bracket lines of the
// current weight class, with "&Move >" and "< &Return" between them.
#pragma once

#include "core/app/app.h"

namespace entries {

// The caller has the weight class current in Weights. Ends with ResponseCode 2.
void WrestlersFromImport(core::App& app);

}  // namespace entries
