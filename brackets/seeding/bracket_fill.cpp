/*
 * Turns the entries of one weight class into a filled first round, inside nested transactions that
 * succeed or fail together. Entries without a number first get random ones above the seeds, then
 * the numbered entries follow the seed table onto bracket lines. The in-memory g.Brk table carries
 * the result between steps: column 1 holds an entry's position in Seeds, column 2 the kind of
 * line. Bye balancing only rearranges that table, so it has to run after the assignment and before
 * the slots are written. The chart is redrawn last, from the same table.
 */
#include "brackets/seeding/bracket_fill.h"

#include "brackets/seeding/layout_trim.h"
#include "brackets/seeding/mark_weight_seeded.h"
#include "brackets/seeding/seed_chart.h"
#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "tourney/weights/format_copy.h"

#include <algorithm>
#include <vector>

namespace brackets {
namespace {

// Both columns move together, so a line's kind keeps matching the entry position beside it.
void swapLines(SeedingGlobals& g, int a, int b)
{
    core::SwapLongs(g.Brk(a, 1), g.Brk(b, 1));
    core::SwapLongs(g.Brk(a, 2), g.Brk(b, 2));
}

// The unnumbered entries, in record order (not key order), in a random order: each takes
// the place of a random one in turn.
bool drawUnseeded(core::App& app, const SeedingTable& table)
{
    // Positions are gathered before any record is changed, so the renumbering cannot disturb the
    // walk.
    std::vector<long> draw;
    app.Seeds.clearBuffer();
    static_cast<void>(app.Seeds.set());  // the walk's next() reports a file it cannot walk
    int e;
    while ((e = app.Seeds.next()) == kf::Ok)
        if (app.Seeds.rec.KEYNUM == 0) draw.push_back(long(app.Seeds.position()));
    if (e != kf::NoRecord) return ReadFailed(app, app.Seeds);
    // Counts seeded and unseeded entries together, and refuses before the first number is written.
    if (!EntriesFit(app, table, int(app.Seeds.records()))) return false;
    const long u = long(draw.size());
    for (long i = 1; i <= u; ++i) core::SwapLongs(draw[std::size_t(i - 1)], draw[std::size_t(app.rt.random(1, u) - 1)]);
    for (long i = 1; i <= u; ++i) {
        if (app.Seeds.getAt(draw[std::size_t(i - 1)]) != kf::Ok) return ReadFailed(app, app.Seeds);
        // The third entry drawn gets DrawnNumber + 3. AssignSeedsToLines tells drawn from seeded
        // by that border, and the sum has to fit in a byte.
        app.Seeds.rec.KEYNUM = kf::Byte(DrawnNumber + i);
        app.Seeds.rec.POSN = 0;
        if (app.Seeds.put() != kf::Ok) return WriteFailed(app, app.Seeds);
    }
    app.Seeds.clearBuffer();
    return true;
}

// Every bracket line of the chart with its final occupant.
bool redrawChart(core::App& app, const SeedingGlobals& g, int lines)
{
    auto& line = app.ShowBrackets;
    for (int p = 1; p <= lines; ++p) {
        if (GetChartLine(app, ChartLineOf(p)) != kf::Ok) return ReadFailed(app, line);
        switch (g.Brk(p, 2)) {
        case LineKind::ForcedBye: line.rec.LINE(1) = ChartForcedBye(app); break;
        case LineKind::Seeded:
        case LineKind::Drawn:
            if (app.Seeds.getAt(g.Brk(p, 1)) != kf::Ok) return ReadFailed(app, app.Seeds);
            line.rec.LINE(15) = app.Seeds.rec.TEAM.view();
            // PAGEBREAK carries the wrestler's PTR, the same value the first-round slot receives
            // as WRSNUM.
            line.rec.PAGEBREAK = kf::Short(app.Seeds.rec.PTR);
            line.rec.LINE(1) = ChartPlacement(app.Seeds.rec.NAME.view(), app.Seeds.rec.TEAM.view());
            break;
        default:
            line.rec.PAGEBREAK = 0;
            line.rec.LINE(15).clear();
            line.rec.LINE(1) = ChartEmptyLine(app);
            break;
        }
        if (line.put() != kf::Ok) return WriteFailed(app, line);
    }
    return true;
}

}  // namespace

bool FinishAutoSeed(core::App& app, SeedingGlobals& g)
{
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), tourney(app, app.Misc);
    // The fill works on a copy, so a failed transaction leaves the caller's g as it was.
    SeedingGlobals filled = g;
    const bool stored = RunSeedingTransaction(
        app, {&app.Weights, &app.xRef, &app.Misc, &app.Seeds, &app.ShowBrackets}, [&] {
            const std::optional<SeedingTable> table = SeedingTableOf(app);
            // The draw must come before the fill, which places only entries that already have a
            // number.
            return table && drawUnseeded(app, *table) && FinishWeightSeeding(app, filled) &&
                   redrawChart(app, filled, core::FormatBracketSize(app));
        });
    if (stored) g = filled;
    return stored;
}

bool FinishWeightSeeding(core::App& app, SeedingGlobals& g)
{
    ui::BusyCursor busy(app.rt);
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), tourney(app, app.Misc);
    return RunSeedingTransaction(app, {&app.Weights, &app.xRef, &app.Misc, &app.Seeds}, [&] {
        // An earlier trim, and any change of the weight's copy since, give way to the format.
        if (!tourney::ApplyFormatToWeight(app)) return false;
        if (app.Weights.put() != kf::Ok) return WriteFailed(app, app.Weights);
        const std::optional<SeedingTable> table = BuildSeedLineTable(app);
        if (!table || !AssignSeedsToLines(app, g, *table)) return false;
        const bool randomByes = app.Misc.rec.RANDOMIZEBYES != 0;
        if (randomByes) BalanceByeHalves(app, g, 1, table->lines);
        // Swaps stay within groups of four lines, so the balance reached between larger halves is
        // kept. Sizes 12 and 24 pass the test, 16 does not.
        if (randomByes && app.Weights.rec.SIZE % 12 == 0) RandomizeByeGroups(app, g, table->lines);
        if (!WriteFirstRoundXrefs(app, g, table->lines)) return false;
        if (app.Misc.rec.SHOWBYES == 0 || app.Misc.rec.SKIP5TH != 0 || app.Misc.rec.SKIP7TH != 0)
            if (!TrimBracketLayout(app)) return false;
        // The mark comes last, so a class is marked only once its slots and layout are written.
        return MarkWeightSeeded(app);
    });
}

std::optional<SeedingTable> BuildSeedLineTable(core::App& app)
{
    std::optional<SeedingTable> table = SeedingTableOf(app);
    // A bracket size without a seed order shows up as an empty list; the caller gets no value and
    // need not tell the user again.
    if (table && table->seedLines.empty()) {
        NoSeedTableNotice(app, false, table->lines);
        table.reset();
    }
    return table;
}

bool AssignSeedsToLines(core::App& app, SeedingGlobals& g, const SeedingTable& table)
{
    const int n = table.lines;
    g.Brk.clear();
    for (int line = 1; line <= n; ++line)
        if (IsForcedBye(app, line)) g.Brk(line, 2) = LineKind::ForcedBye;
    const int numbered = int(app.Seeds.records(records::SD_KEYKEY));
    if (!EntriesFit(app, table, numbered)) return false;

    app.Seeds.clearBuffer();
    static_cast<void>(app.Seeds.set(records::SD_KEYKEY));  // the walk's next() reports a file it cannot walk
    int i = 0;
    int e;
    while ((e = app.Seeds.next()) == kf::Ok) {
        do ++i;
        while (i <= n && IsForcedBye(app, table.seedLines[std::size_t(i - 1)]));
        if (i > n) {  // never past the table
            // The count passed is at least one above the open lines, so the refusal is reported
            // even if the numbered count alone would fit.
            EntriesFit(app, table, std::max(numbered, table.openLines + 1));
            return false;
        }
        const int line = table.seedLines[std::size_t(i - 1)];
        g.Brk(line, 1) = long(app.Seeds.position());
        g.Brk(line, 2) = app.Seeds.rec.KEYNUM <= DrawnNumber ? LineKind::Seeded : LineKind::Drawn;
    }
    return e == kf::NoRecord || ReadFailed(app, app.Seeds);
}

void BalanceByeHalves(core::App& app, SeedingGlobals& g, int lo, int hi)
{
    const int mid = (lo + hi) / 2;
    int counter[3] = {0, 0, 0};  // [1] byes of the lower half, [2] of the upper half
    bool flagged[65][3] = {};
    for (int c = lo; c <= mid; ++c) {
        const int m = lo + hi - c;
        const long kc = g.Brk(c, 2), km = g.Brk(m, 2);
        if (kc == LineKind::ForcedBye) ++counter[1];
        if (km == LineKind::ForcedBye) ++counter[2];
        // Seeded lines and forced byes stay put here, so only a pair of one empty and one drawn
        // line can trade. An empty line opposite a seed is neither counted nor moved.
        const auto fixed = [](long k) { return k == LineKind::Seeded || k == LineKind::ForcedBye; };
        if (!fixed(kc) && !fixed(km)) {
            if (kc == LineKind::Empty && km == LineKind::Drawn) {
                ++counter[1];
                flagged[c][1] = true;
            } else if (kc == LineKind::Drawn && km == LineKind::Empty) {
                ++counter[2];
                flagged[c][2] = true;
            }
        }
    }
    // The counters are not recounted: at most one half gives byes away, each flagged pair
    // moving with an even chance.
    for (int h = 1; h <= 2; ++h) {
        // Only the half with strictly more byes gives. With 3 against 1 the lower half may move
        // its flagged byes across; with 2 against 2 neither half does.
        if (counter[h] < counter[3 - h] + 1) continue;
        for (int f = lo; f <= mid; ++f)
            if (flagged[f][h] && app.rt.random(1, 2) != 1) swapLines(g, f, lo + hi - f);
    }
    // Splitting ends at four lines: 1 to 8 becomes 1 to 4 and 5 to 8, whose own halves of two
    // lines are left alone.
    if (mid - lo > 2) BalanceByeHalves(app, g, lo, mid);
    if (hi - (mid + 1) > 2) BalanceByeHalves(app, g, mid + 1, hi);
}

void RandomizeByeGroups(core::App& app, SeedingGlobals& g, int lines)
{
    for (int group = 1; group <= app.Weights.rec.SIZE / 3 && 4 * group <= lines; ++group)
        ShuffleQuadGroup(app, g, 4 * group - 3);
}

void ShuffleQuadGroup(core::App& app, SeedingGlobals& g, int first)
{
    std::vector<int> noted;
    for (int line = first; line <= first + 3; ++line) {
        const long kind = g.Brk(line, 2);
        if (kind == LineKind::Empty) return;  // a group with an empty line keeps its order
        // With at most three lines noted, the fourth line of a group without a forced bye stays
        // where it is. Seeded lines are noted like drawn ones.
        if (kind != LineKind::ForcedBye && noted.size() < 3) noted.push_back(line);
    }
    // Only the lines noted take part: a group with two forced byes shuffles its two.
    const long count = long(noted.size());
    if (count < 2) return;
    for (long i = 1; i <= count; ++i)
        swapLines(g, noted[std::size_t(i - 1)], noted[std::size_t(app.rt.random(1, count) - 1)]);
}

bool WriteFirstRoundXrefs(core::App& app, const SeedingGlobals& g, int lines)
{
    for (int line = 1; line <= lines; ++line) {
        if (GetFirstRoundSlot(app, line) != kf::Ok) return ReadFailed(app, app.xRef);
        records::XRef& slot = app.xRef.rec;
        // The slot starts out as a bye, which covers empty lines and forced byes alike. A kind
        // above zero means that column 1 holds a Seeds position to read, and the entry then
        // replaces the bye.
        slot.WRSNUM = records::SlotWrestler::ByeMarker;
        slot.TEAM.clear();
        if (g.Brk(line, 2) > 0) {
            if (app.Seeds.getAt(g.Brk(line, 1)) != kf::Ok) return ReadFailed(app, app.Seeds);
            slot.WRSNUM = app.Seeds.rec.PTR;
            slot.TEAM = app.Seeds.rec.TEAM;
        }
        if (app.xRef.put() != kf::Ok) return WriteFailed(app, app.xRef);
    }
    return true;
}

}  // namespace brackets
