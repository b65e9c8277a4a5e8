// The report of a spooled list (the "Printer" output of every list family): the spool read in
// SHO:SHOWKEY order behind the progress window "Generating Report", a batch of records a timer
// tick, then the pages in the preview and on the printer when the user chooses Print there.
// A family gives only its layout, over whole spool records:
//
//   SpoolReport report({print::letterPortrait, {500, 1200, 7000, 9300}}, "Results by Weight Class");
//   report.groupOn([](const records::ShowBrackets& r) { return std::to_string(r.PAGEBREAK); });
//   report.detail(167).text({0, 0, 6600, 167}, print::fixed(8), print::Align::Left,
//                           [](const records::ShowBrackets& r) { return r.BIG_LINE.str(); });
//   PrintFamilyReport(app, report);
#pragma once

#include "core/app/app.h"
#include "core/records/show_brackets_layout.h"
#include "print/report.h"

#include <cstddef>

namespace core {

using SpoolReport = print::Report<records::ShowBrackets>;

struct FamilyReportRun {
    std::size_t perTick = 25;  // spool records printed per timer tick
};

// Holds ShowBrackets through its use counter (the spool the output holds stays open), sends
// "QUICKSCAN=on" around the read, shows the percentage read (at most 100) when it changes. A
// failed read shows message 35 for "ShowBrackets", a read that cannot be placed on the key
// message 36; then, as after Cancel or for a spool without lines, nothing is previewed.
// ResponseCode := 1 when the pages reached the preview, else 2.
void PrintFamilyReport(App& app, SpoolReport& report, const FamilyReportRun& run = {});

}  // namespace core
