#include "printing/final_pairings/final_round_pairings.h"

#include "core/app/open_data_file.h"
#include "printing/bout_lists/bout_list_reports.h"
#include "results/points/win_loss_records.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"

#include <optional>
#include <vector>
#include <string>

namespace printing {
namespace {

using core::App;

// The side line of the text form: four blanks, then the name, the year in parentheses, the
// team's name and the record; a side without a wrestler shows its name alone.
std::string sideText(const SideEntry& e)
{
    if (!e.isWrestler()) return "    " + e.name;
    const std::string year = e.year.empty() ? "" : "(" + e.year + ")";
    std::string record = e.winsText() + "-" + e.lossesText();
    record.erase(record.find_last_not_of(' ') + 1);
    return "    " + e.name + " " + year + ",  " + e.team + " " + record;
}

std::vector<std::string> sideFields(const SideEntry& e)
{
    if (!e.isWrestler()) return {" ", e.name};
    return {" ", e.name, Padded(e.year, 4), e.team, e.winsText(), e.lossesText()};
}

bool PairingLines(SideReads& reads, core::ListOutput& out, std::string_view cls, int m)
{
    App& app = reads.app();
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (!reads.slot(cls, m, side)) return false;
        const SideEntry e = reads.entry(app.xRef.rec.WRSNUM);
        if (reads.failed()) return false;
        if (out.commaForm())
            out.fields(sideFields(e));
        else
            out.line(sideText(e));
    }
    if (!out.commaForm()) out.line("");
    return true;
}

// The heading of the match k places from the end of the final session; nothing when the
// tournament leaves that place bout out.
std::optional<std::string> PlaceHeading(const records::Misc& misc, int k)
{
    switch (k) {
    case 0: return "Championship";
    case 1: return "Consolation";
    case 2: return misc.SKIP5TH != 0 ? std::nullopt : std::optional<std::string>("5th Place");
    case 3: return misc.SKIP7TH != 0 ? std::nullopt : std::optional<std::string>("7th Place");
    default: return "";
    }
}

}  // namespace

bool FinalRoundPairingsOfWeight(App& app, core::ListOutput& out)
{
    const records::Weights weight = app.Weights.rec;
    const std::string cls = weight.CLASS.str();
    SideReads reads(app);
    out.group("Wt Class: " + Padded(cls, 5), cls);
    const int last = weight.SESSIONS;
    if (last < 1 || last > int(weight.SSNNAME.count)) return true;
    int final = last;
    if (weight.STARTSTOP(last, 1) == weight.STARTSTOP(last, 2)) {
        out.heading("2nd Place");
        if (!PairingLines(reads, out, cls, weight.STARTSTOP(last, 1))) return false;
        if (last == 1) return true;
        final = last - 1;
    }
    const int first = weight.STARTSTOP(final, 1), end = weight.STARTSTOP(final, 2);
    if (first < 0) return true;
    for (int m = end; m >= first; --m) {
        const std::optional<std::string> heading = PlaceHeading(app.Misc.rec, end - m);
        if (!heading) continue;
        out.heading(*heading);
        if (!PairingLines(reads, out, cls, m)) return false;
    }
    return true;
}

void FinalRoundPairingsOutput(App& app, long scope)
{
    if (!results::UpdateWinLossRecords(app)) return;
    core::FileUse slots(app, app.xRef), wrestlers(app, app.wrestlers), team(app, app.Team),
        weights(app, app.Weights);
    core::WriteListOutput(
        app, int(app.OutputChoice),
        {.htmlTitle = "Final Round Pairings",
         .emptyLineAfterHeading = true,
         .lines =
             [&](core::ListOutput& out) {
                 if (!ForEachWeightInScope(app, scope, [&] { return FinalRoundPairingsOfWeight(app, out); }))
                     out.abandon();
             },
         .printerReport = PrintFinalRoundBoutsReport});
}

void PrintFinalRoundPairings(App& app)
{
    RunWeightPrintWindow(app, {.caption = "Final Round Pairings ...", .print = FinalRoundPairingsOutput});
}

}  // namespace printing
