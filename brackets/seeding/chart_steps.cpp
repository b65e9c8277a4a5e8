/*
 * Moves a seeding chart forward and back one number at a time and commits a complete one to the
 * first-round slots. SeedingGlobals keeps the next number to place, which changes only after a
 * step's transaction has been stored. Both charts share the same step code and differ in how Steps
 * turns a number into a bracket line and how far markers go. A placed line stores the entry's
 * number and pick-list place beside its wrestler and team, so undo and clear can restore the entry
 * and the commit can fill the slots from the chart.
 */
#include "brackets/seeding/chart_steps.h"

#include "brackets/seeding/layout_trim.h"
#include "brackets/seeding/mark_weight_seeded.h"
#include "brackets/seeding/seed_chart.h"
#include "brackets/seeding/seeding_io.h"
#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "tourney/weights/format_copy.h"

#include <algorithm>
#include <vector>

namespace brackets {
namespace {

// How a chart's numbers map to its lines.
struct Steps {
    bool seedSteps = true;
    int n = 0;                     // bracket lines
    std::span<const int> seedLines;
    int bound = 0;                 // the highest number that gets a marker

    int lineOf(int number) const { return seedSteps ? seedLines[std::size_t(number - 1)] : number; }
    bool forced(const core::App& app, int number) const { return IsForcedBye(app, lineOf(number)); }
    // Also false for n + 1, the value reached when the chart is full, which keeps callers from
    // looking up a line that does not exist. With n at 16 and bound at 8, number 9 has no marker.
    bool marked(int number) const { return number <= std::min(bound, n); }
};

std::optional<Steps> seedSteps(core::App& app, const SeedingGlobals& g)
{
    Steps s;
    s.n = core::FormatBracketSize(app);
    s.seedLines = SeedPositionTable(s.n);
    if (s.seedLines.empty()) {
        NoSeedTableNotice(app, false, s.n);
        return std::nullopt;
    }
    s.bound = g.SeedEntryCount;
    return s;
}

Steps positionSteps(core::App& app, int limit)
{
    Steps s;
    s.seedSteps = false;
    // The position chart takes at most 64 numbers, even if the format has more lines.
    s.n = std::min<int>(core::FormatBracketSize(app), 64);
    s.bound = limit;
    return s;
}

// Replaces the visible text only; the number, wrestler and team kept on the line stay.
bool writeChartText(core::App& app, int line, const std::string& text)
{
    if (GetChartLine(app, ChartLineOf(line)) != kf::Ok) return ReadFailed(app, app.ShowBrackets);
    app.ShowBrackets.rec.LINE(1) = text;
    return app.ShowBrackets.put() == kf::Ok || WriteFailed(app, app.ShowBrackets);
}

bool set(core::App& app, SeedingGlobals& g, const Steps& s)
{
    const int number = g.NextChartNumber;
    // Noted before the transaction, which reads the entry again so that the KEYNUM test sees the
    // stored record. Zero means there is no current entry to place.
    const kf::FileBase::Position entry = app.Seeds.position();
    if (number > s.n || number < g.FirstChartNumber || entry == 0) return false;
    int next = number;
    const bool stored = RunSeedingTransaction(app, {&app.Seeds, &app.ShowBrackets}, [&] {
        if (app.Seeds.getAt(entry) != kf::Ok) return ReadFailed(app, app.Seeds);
        if (app.Seeds.rec.KEYNUM != 0) return false;  // already on the chart
        auto& line = app.ShowBrackets;
        if (GetChartLine(app, ChartLineOf(s.lineOf(number))) != kf::Ok) return ReadFailed(app, line);
        line.rec.LINE(1) = ChartPlacement(app.Seeds.rec.NAME.view(), app.Seeds.rec.TEAM.view());
        line.rec.LINE(15) = app.Seeds.rec.TEAM.view();
        line.rec.PAGEBREAK = kf::Short(app.Seeds.rec.PTR);
        // The line remembers the entry's number and its POSN, because POSN is cleared below and
        // giveBack needs both to restore the entry.
        line.rec.PRINTVERT(8) = kf::Byte(number);
        line.rec.PRINTVERT(9) = app.Seeds.rec.POSN;
        if (line.put() != kf::Ok) return WriteFailed(app, line);
        app.Seeds.rec.POSN = 0;
        app.Seeds.rec.KEYNUM = kf::Byte(number);
        if (app.Seeds.put() != kf::Ok) return WriteFailed(app, app.Seeds);
        // A forced-bye line uses up a number without an entry: after 4, with 5 a forced bye, the
        // next number is 6. After the last line next is n + 1, the sign of a full chart.
        ++next;
        while (next <= s.n && s.forced(app, next)) ++next;
        return !s.marked(next) || writeChartText(app, s.lineOf(next), ChartMarker(next, s.seedSteps));
    });
    // Advanced only when both files are stored, so the number and the chart cannot drift apart.
    if (stored) g.NextChartNumber = kf::Byte(next);
    return stored;
}

// One number back from `number`, over forced-bye lines, never below the first number.
int stepBack(const core::App& app, const SeedingGlobals& g, const Steps& s, int number)
{
    // Mirrors the skip in set: from 6, with 5 a forced bye, it goes back to 4.
    int back = number - 1;
    while (back > g.FirstChartNumber && s.forced(app, back)) --back;
    return std::max<int>(back, g.FirstChartNumber);
}

// Writes `text` on the line of `number` and gives its entry back to the pick list.
bool giveBack(core::App& app, const Steps& s, int number, const std::string& text)
{
    auto& line = app.ShowBrackets;
    if (GetChartLine(app, ChartLineOf(s.lineOf(number))) != kf::Ok) return ReadFailed(app, line);
    line.rec.LINE(1) = text;
    // Both bytes are read now because they identify and restore the entry, and the line loses them
    // further down.
    const kf::Byte placed = line.rec.PRINTVERT(8);
    const kf::Byte pickPlace = line.rec.PRINTVERT(9);
    // A line that holds no number has no entry to give back (0 would find an unplaced one).
    if (placed != 0) {
        app.Seeds.clearBuffer();
        app.Seeds.rec.KEYNUM = placed;
        const int e = app.Seeds.get(records::SD_KEYKEY);
        // NotFound is passed over: there is no entry to restore, but the line still gives up its
        // number.
        if (e == kf::Ok) {
            app.Seeds.rec.KEYNUM = 0;
            app.Seeds.rec.POSN = pickPlace;
            if (app.Seeds.put() != kf::Ok) return WriteFailed(app, app.Seeds);
        } else if (e != kf::NotFound) {
            return ReadFailed(app, app.Seeds);
        }
    }
    line.rec.PRINTVERT(8) = 0;
    line.rec.PRINTVERT(9) = 0;
    return line.put() == kf::Ok || WriteFailed(app, line);
}

bool undo(core::App& app, SeedingGlobals& g, const Steps& s)
{
    const int number = g.NextChartNumber;
    if (number <= g.FirstChartNumber) return false;
    // With next number 5 and no forced byes, the marker on 5 turns back into a rule, and 4 gives
    // up its entry and shows the marker.
    const int back = stepBack(app, g, s, number);
    const bool stored = RunSeedingTransaction(app, {&app.Seeds, &app.ShowBrackets}, [&] {
        // Past the bound no marker was drawn, so there is no marker line to reset.
        if (s.marked(number)) {
            auto& line = app.ShowBrackets;
            if (GetChartLine(app, ChartLineOf(s.lineOf(number))) != kf::Ok) return ReadFailed(app, line);
            line.rec.LINE(1) = ChartRule();
            line.rec.LINE(15).clear();
            line.rec.PAGEBREAK = 0;
            if (line.put() != kf::Ok) return WriteFailed(app, line);
        }
        return giveBack(app, s, back, ChartMarker(back, s.seedSteps));
    });
    if (stored) g.NextChartNumber = kf::Byte(back);
    // Done after a failure too, since giveBack searches Seeds by a different key.
    static_cast<void>(app.Seeds.set(records::SD_SEEDPOS));  // placing only: the chart's reads report
    return stored;
}

bool clearAll(core::App& app, SeedingGlobals& g, const Steps& s)
{
    if (g.NextChartNumber <= g.FirstChartNumber) return false;
    // One transaction covers the whole walk, so a failure halfway leaves the placed entries as
    // they were.
    const bool stored = RunSeedingTransaction(app, {&app.Seeds, &app.ShowBrackets}, [&] {
        int number = g.NextChartNumber;
        if (s.marked(number) && !writeChartText(app, s.lineOf(number), ChartRule())) return false;
        while (number > g.FirstChartNumber) {
            // Forced byes are passed over, so their lines keep their text. With first number 1 and
            // next number 5, the walk visits 4, 3, 2 and 1, and only 1 gets the marker.
            number = stepBack(app, g, s, number);
            const bool first = number == g.FirstChartNumber;
            if (!giveBack(app, s, number, first ? ChartMarker(number, s.seedSteps) : ChartRule())) return false;
        }
        return true;
    });
    if (stored) g.NextChartNumber = g.FirstChartNumber;
    static_cast<void>(app.Seeds.set(records::SD_SEEDPOS));  // placing only: the chart's reads report
    return stored;
}

bool step(core::App& app, SeedingGlobals& g, const Steps& s, kf::Byte action)
{
    // Done falls to the default and returns false; PositionChartStep handles it before coming
    // here.
    switch (action) {
    case ChartAction::Set: return set(app, g, s);
    case ChartAction::Undo: return undo(app, g, s);
    case ChartAction::ClearAll: return clearAll(app, g, s);
    default: return false;
    }
}

// The commit both manual windows share; runs inside a transaction over Weights, xRef and Misc.
bool commitChart(core::App& app)
{
    ui::BusyCursor busy(app.rt);
    // The fresh format must be in place before the loop below fills in its first-round slots.
    if (!tourney::ApplyFormatToWeight(app)) return false;
    if (app.Weights.put() != kf::Ok) return WriteFailed(app, app.Weights);
    const std::optional<SeedingTable> table = SeedingTableOf(app);
    if (!table) return false;
    for (int p = 1; p <= table->lines; ++p) {
        if (GetChartLine(app, ChartLineOf(p)) != kf::Ok) return ReadFailed(app, app.ShowBrackets);
        if (GetFirstRoundSlot(app, p) != kf::Ok) return ReadFailed(app, app.xRef);
        auto& slot = app.xRef.rec;
        // The format decides which lines are forced byes, whatever the chart line holds.
        if (IsForcedBye(app, p)) {
            slot.WRSNUM = records::SlotWrestler::ByeMarker;
            slot.TEAM.clear();
        } else {
            slot.WRSNUM = app.ShowBrackets.rec.PAGEBREAK;  // a bye entry carries 0
            slot.TEAM = app.ShowBrackets.rec.LINE(15).view();
        }
        if (app.xRef.put() != kf::Ok) return WriteFailed(app, app.xRef);
    }
    if (app.Misc.rec.SHOWBYES == 0 || app.Misc.rec.SKIP5TH != 0 || app.Misc.rec.SKIP7TH != 0)
        if (!TrimBracketLayout(app)) return false;
    return MarkWeightSeeded(app);
}

bool runCommit(core::App& app, const std::function<bool()>& work, bool withSeeds)
{
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), tourney(app, app.Misc);
    // ShowBrackets is not listed because commitChart itself only reads it. Seeds joins only when
    // draw numbers are written.
    std::vector<kf::FileBase*> files{&app.Weights, &app.xRef, &app.Misc};
    if (withSeeds) files.push_back(&app.Seeds);
    return RunSeedingTransaction(app, files, work);
}

// Done of the position chart: entries without a position get draw numbers, in a random
// order, then the chart is committed.
bool drawLeftoversAndCommit(core::App& app)
{
    std::vector<long> left;
    app.Seeds.clearBuffer();
    static_cast<void>(app.Seeds.set());  // the walk's next() reports a file it cannot walk
    int e;
    while ((e = app.Seeds.next()) == kf::Ok)
        if (app.Seeds.rec.KEYNUM == 0) left.push_back(long(app.Seeds.position()));
    if (e != kf::NoRecord) return ReadFailed(app, app.Seeds);
    const long u = long(left.size());
    for (long i = 1; i <= u; ++i) core::SwapLongs(left[std::size_t(i - 1)], left[std::size_t(app.rt.random(1, u) - 1)]);
    for (long i = 1; i <= u; ++i) {
        if (app.Seeds.getAt(left[std::size_t(i - 1)]) != kf::Ok) return ReadFailed(app, app.Seeds);
        // Leftovers get a number but no chart line, since the positions are already set by now, so
        // they do not reach the slots.
        app.Seeds.rec.KEYNUM = kf::Byte(DrawnNumber + i);
        if (app.Seeds.put() != kf::Ok) return WriteFailed(app, app.Seeds);
    }
    app.Seeds.clearBuffer();
    // Runs inside the open transaction, so a failed commit also takes back the draw numbers.
    return CommitPositionChart(app);
}

}  // namespace

// The mapping is built anew on each call, so it follows the current format and entry count.
// Without a seed table the step ends in false after the notice.
bool SeedChartStep(core::App& app, SeedingGlobals& g, kf::Byte action)
{
    const std::optional<Steps> s = seedSteps(app, g);
    return s && step(app, g, *s, action);
}

// The limit decides only how far markers are drawn; Done depends on the bracket size. With 16
// positions it is refused until the next number is 17.
bool PositionChartStep(core::App& app, SeedingGlobals& g, kf::Byte action, int limit)
{
    const Steps s = positionSteps(app, limit);
    if (action != ChartAction::Done) return step(app, g, s, action);
    // Done only once every position up to the bracket size is set.
    if (g.NextChartNumber <= s.n) return false;
    return runCommit(app, [&] { return drawLeftoversAndCommit(app); }, true);
}

// A next number past the limit or the bracket has no marker to erase, which counts as success.
bool EraseNextPositionMarker(core::App& app, const SeedingGlobals& g, int limit)
{
    const Steps s = positionSteps(app, limit);
    const int next = g.NextChartNumber;
    return !s.marked(next) || writeChartText(app, s.lineOf(next), ChartRule());
}

bool FinishSeedChart(core::App& app, SeedingGlobals& g)
{
    // A bracket of 16 lines is complete when the next number is 17.
    if (g.NextChartNumber <= core::FormatBracketSize(app)) return false;
    return CommitSeedChart(app);
}

// Does not test whether the chart is full; FinishSeedChart does that before calling.
bool CommitSeedChart(core::App& app)
{
    return runCommit(app, [&] { return commitChart(app); }, false);
}

// The same commit serves both charts, because the slots are read by bracket line and the numbering
// no longer matters.
bool CommitPositionChart(core::App& app)
{
    return runCommit(app, [&] { return commitChart(app); }, false);
}

}  // namespace brackets
