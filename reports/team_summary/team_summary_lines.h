// The lines of the team summary, the same reads for every output kind.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

#include "ui/progress_window.h"

#include <string>

namespace reports {

// Writes the teams of PrintScope `scope` (1 every team in abbreviation order, 2 the team in
// the Team buffer), each with its wrestlers but the byes: every one in "Printer", the team
// scorers elsewhere. `progress` shows the team and wrestler being read. A failed read is
// reported (message 35) and ends the output without result.
void WriteTeamSummaryLines(core::App& app, core::ListOutput& out, long scope, ui::ProgressWindow& progress);

}  // namespace reports
