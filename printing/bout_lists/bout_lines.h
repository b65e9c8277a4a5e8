// The lines of one queued bout in the bout lists by bout range and by round: one line per
// side, then an empty line.
//
// Plain form: the bout text (bout number in "n6", a blank, the weight class in 5 characters;
// 12 blanks on the bottom side's line), a blank, the name, ", " (two blanks after a wrestler
// named "Bye"), the team's name, a blank, the year, a blank and the record "n3-n3":
//
//        12 125   Ann Lee, Central High 10  12-  3
//                 Bea Cruz, North  9   8-  4
//
// Comma form: the bout text, the name, the team's name, the year, the wins and the losses.
#pragma once

#include "core/output/list_output.h"
#include "printing/bout_lists/side_entry.h"

namespace printing {

// The bout in the Results buffer; its slots are read by (RTL:WTCLASS, RTL:MCH, side).
// False when a read failed (reported).
bool WriteBoutLines(SideReads& reads, core::ListOutput& out);

}  // namespace printing
