#include "printing/final_pairings/final_round_pairings.h"

#include "core/app/open_data_file.h"
#include "core/formats/place_bouts.h"
#include "printing/bout_lists/bout_list_reports.h"
#include "results/points/win_loss_records.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"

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

// A true second place's bout, wrestled after the championship, comes first.
constexpr core::PlaceFinal kSecondPlace{2, "2nd Place"};

}  // namespace

bool FinalRoundPairingsOfWeight(App& app, core::ListOutput& out)
{
    const records::Weights weight = app.Weights.rec;
    const std::string cls = weight.CLASS.str();
    SideReads reads(app);
    out.group("Wt Class: " + Padded(cls, 5), cls);
    // Each place's bout as the format's place slots name it; a place the format does not award
    // has no heading.
    std::vector<core::PlaceFinal> finals{kSecondPlace};
    finals.insert(finals.end(), core::PlaceFinals.begin(), core::PlaceFinals.end());
    for (const core::PlaceFinal& p : finals) {
        if (core::PlaceFinalLeftOut(app.Misc.rec, p.place)) continue;
        const int m = core::PlaceBout(weight, weight.SESSIONS, p.place);
        if (m == 0) continue;
        out.heading(std::string(p.title));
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
