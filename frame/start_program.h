// The top of the tournament program: the start-up of the program's state, the preparing of
// the shared data files and the main frame.
#pragma once

#include "shell/shell.h"
#include "core/app/app.h"

namespace krv7 {

using records::BoutCardRecordPosition;

// The program entry: clears the program's state, runs the main body until the frame closes
// and returns the exit code, 0 in every case. The App comes with its runtime and its
// ShippedFolder set; the OnLine items open their pages through shell.
int StartProgram(core::App& app, shell::Shell& shell);

// The main body: the version texts, the program folder (the current folder) and the shared
// file names, the bout-card file and the format catalogue, then the frame.
void RunMainProgram(core::App& app, shell::Shell& shell);

// Makes sure the bout-card file holds a readable record: a file that is missing, is not a
// data file of its layout or has no readable record is made anew with the default record. A
// file that another program holds is left as it is. Shows no message; a repair that fails is
// tried again at the next start.
void CheckBoutCardFile(core::App& app);

}  // namespace krv7
