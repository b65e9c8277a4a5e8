#include "printing/bout_lists/first_round_bouts.h"

#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "printing/bout_lists/bout_list_reports.h"
#include "results/points/win_loss_records.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"

#include <string>

namespace printing {
namespace {

using core::App;

// Writes the first-round list of the weight class in the Weights buffer.
class FirstRoundList {
public:
    FirstRoundList(SideReads& reads, core::ListOutput& out)
        : reads_(reads), out_(out), app_(reads.app()), weight_(app_.Weights.rec)
    {
    }

    bool write()
    {
        const std::string cls = weight_.CLASS.str();
        out_.group("Wt Class: " + Padded(cls, 5), cls);
        const int half = core::FormatBracketSize(app_) / 2;
        bool forced = false;
        for (int line = 1; line <= 2 * half && line <= int(weight_.FORCEBYE.count); ++line)
            forced = forced || weight_.FORCEBYE(line) != 0;
        if (!forced) {
            for (int m = 1; m <= half; ++m)
                if (!boutLines(m)) return false;
            return true;
        }
        out_.heading("Preliminary Round");
        for (int m = 1; m <= half; ++m)
            if (!byeBout(m) && !boutLines(m)) return false;
        out_.heading("2nd Round");
        // The two bouts of a pair feed one second-round bout.
        for (int m = 1; m <= half; m += 2) {
            // Bouts are paired as 1 and 2, 3 and 4. One bye gives the bye wrestler and the other
            // bout's winner, two byes give both wrestlers, and no bye gives nothing, not even the
            // empty line. The tests against half cover a bout without a partner, as in a bracket
            // of 2.
            const bool first = byeBout(m), second = m + 1 <= half && byeBout(m + 1);
            if (first && !second) {
                if (!byeLine(m, m) || (m + 1 <= half && !winnerLine(m + 1))) return false;
            } else if (second && !first) {
                // The bye is in the second bout, yet the number is still looked up through m, the
                // first bout of the pair.
                if (!byeLine(m + 1, m) || !winnerLine(m)) return false;
            } else if (first && second) {
                if (!byeLine(m, m) || !partnerLine(m + 1)) return false;
            } else {
                continue;
            }
            out_.line("");
        }
        return true;
    }

private:
    bool forcedBye(int line) const
    {
        return line >= 1 && line <= int(weight_.FORCEBYE.count) && weight_.FORCEBYE(line) != 0;
    }
    bool byeBout(int m) const { return forcedBye(2 * m - 1) || forcedBye(2 * m); }

    // Name, separator, team, year and record; a side without a wrestler shows its name alone.
    static std::string entryText(const SideEntry& e, const char* separator)
    {
        if (!e.isWrestler()) return e.name;
        std::string record = e.winsText() + "-" + e.lossesText();
        record.erase(record.find_last_not_of(' ') + 1);
        return e.name + separator + e.team + " " + e.year + " " + record;
    }
    static const char* separatorOf(const SideEntry& e) { return records::IsByeName(e.name) ? "" : ", "; }

    // The bout column differs by form, so callers pass both: boutLines gives 7 characters for
    // plain lines and 6 for the comma form.
    void sideLine(const std::string& field, const std::string& commaField, const SideEntry& e, const char* separator)
    {
        if (out_.commaForm())
            out_.fields({commaField, e.name, e.team, e.year, e.winsText(), e.lossesText()});
        else
            out_.line(field + entryText(e, separator));
    }

    bool slot(int match, int side) { return reads_.slot(weight_.CLASS.view(), match, side); }

    bool boutLines(int m)
    {
        for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
            if (!slot(m, side)) return false;
            const bool top = side == records::Side::Top;
            const kf::Long bout = app_.xRef.rec.BIGMATCH;
            const SideEntry e = reads_.entry(app_.xRef.rec.WRSNUM);
            // entry() returns a SideEntry even after a failed read, so the flag has to be tested
            // before the line is written.
            if (reads_.failed()) return false;
            sideLine(top ? Pictured("n6", bout) + " " : std::string(7, ' '),
                     top ? Pictured("n5", bout) + " " : std::string(6, ' '), e, separatorOf(e));
        }
        out_.line("");
        return true;
    }

    // The wrestler who goes straight to the second round from bye bout j: from the bottom slot
    // when the top line is the forced bye.
    bool byeWrestler(int j, SideEntry& e)
    {
        if (!slot(j, forcedBye(2 * j - 1) ? records::Side::Bottom : records::Side::Top)) return false;
        e = reads_.entry(app_.xRef.rec.WRSNUM);
        return !reads_.failed();
    }

    bool byeLine(int j, int m)
    {
        SideEntry e;
        if (!byeWrestler(j, e)) return false;
        // The second-round bout: where the winner of the pair's first bout goes.
        kf::Long second = 0;
        // WA(m, 1) is the match the winner goes to and WA(m, 2) the side; with a match of 0
        // nothing is read and the number stays 0. This slot read replaces the xRef buffer, so the
        // wrestler has to be taken from it first.
        if (weight_.WA(m, 1) != 0) {
            if (!slot(weight_.WA(m, 1), weight_.WA(m, 2))) return false;
            second = app_.xRef.rec.BIGMATCH;
        }
        const std::string field = Pictured("n6", second);
        sideLine(field + " ", field, e, separatorOf(e));
        return true;
    }

    bool partnerLine(int j)
    {
        SideEntry e;
        if (!byeWrestler(j, e)) return false;
        sideLine(std::string(6, ' '), std::string(5, ' '), e, ", ");
        return true;
    }

    bool winnerLine(int j)
    {
        if (!slot(j, records::Side::Top)) return false;
        out_.line("      Winner Match: " + Pictured("n6", app_.xRef.rec.BIGMATCH));
        return true;
    }

    SideReads& reads_;
    core::ListOutput& out_;
    App& app_;
    // A copy, so the class stays fixed while its list is written; the Weights buffer must hold it
    // at construction.
    const records::Weights weight_;
};

}  // namespace

void WriteFirstRoundLines(App& app, core::ListOutput& out, long scope)
{
    SideReads reads(app);
    // One SideReads serves the whole scope, so a failed read in one class also blocks reads for
    // the next.
    if (!ForEachWeightInScope(app, scope, [&] { return FirstRoundList(reads, out).write(); })) out.abandon();
}

void FirstRoundBoutsOutput(App& app, long scope)
{
    // The recount comes first because the lines print the won-lost counts; if it fails, there is
    // no output.
    if (!results::UpdateWinLossRecords(app)) return;
    core::FileUse slots(app, app.xRef), wrestlers(app, app.wrestlers), team(app, app.Team),
        weights(app, app.Weights);
    core::WriteListOutput(app, int(app.OutputChoice),
                          {.htmlTitle = "1st Round Bouts",
                           .emptyLineAfterHeading = true,
                           .lines = [&](core::ListOutput& out) { WriteFirstRoundLines(app, out, scope); },
                           .printerReport = PrintFirstRoundBoutsReport});
}

void PrintFirstRoundBouts(App& app)
{
    RunWeightPrintWindow(app, {.caption = "1st Round Bouts ...", .print = FirstRoundBoutsOutput});
}

}  // namespace printing
