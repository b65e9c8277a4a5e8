// The lines of the team summary, the same reads for every output kind.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

#include "ui/progress_window.h"

#include <string>

namespace reports {

// CLIP(name), the score and, when not zero, the deductions and the adjustment, each after
// `gap` and "Ded: " / "Adj: ". Every value is written whole, two decimals, a leading minus
// sign when negative: the score in at least 7 characters, the others in at least 5.
std::string SummaryTeamLine(const records::TeamLayout& team, std::string_view gap);

// Writes the teams of PrintScope `scope` (1 every team in abbreviation order, 2 the team in
// the Team buffer), each with its wrestlers but the byes: every one in "Printer", the team
// scorers elsewhere. `progress` shows the team and wrestler being read. A failed read is
// reported (message 35) and ends the output without result.
void WriteTeamSummaryLines(core::App& app, core::ListOutput& out, long scope, ui::ProgressWindow& progress);

}  // namespace reports
