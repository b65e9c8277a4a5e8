// "&Transfer Files": copies the bound identifier's pair of files into a folder the coach
// chooses (removable media, a shared folder), from which krv7 imports them.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// Both files are copied or neither: an older pair in the folder is kept until both copies
// are whole, then replaced, whatever the letter case of its names. The program folder itself
// is refused. "Files Transferred to:" is said only when the copy is done.
void TransferFiles(RosterState& s);

}  // namespace roster
