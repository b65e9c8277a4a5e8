// The results of one weight class or of all of them, match by match: who won, who lost, how
// and, with team scores kept, the winner's points; through the six outputs of a list.
#pragma once

#include "core/app/app.h"

#include <string_view>

namespace reports {

// The window "Results by Weight": the weight classes in weight-number order.
void ResultsByWeightWindow(core::App& app);

// The dispatcher: the output of OutputChoice. It recalculates nothing: each line's points come
// from the match as it is read. RequestCode: 1 every weight class, 2 the one in the buffer.
void ResultsByWeightOutput(core::App& app);

void ResultsByWeightToPrinter(core::App& app);
void ResultsByWeightToHtml(core::App& app);
void ResultsByWeightTextOutput(core::App& app);
void ResultsByWeightApPrintOutput(core::App& app);
void ResultsByWeightApTextOutput(core::App& app);
void ResultsByWeightToCsv(core::App& app);

// The report of the spooled lines under `title`; the score sheets by weight class pass theirs.
void PrintResultsByWeightReport(core::App& app, std::string_view title);

}  // namespace reports
