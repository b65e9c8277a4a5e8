/*
 * Turns the entry list in Seeds into the filled slots of a round robin. FinishRoundRobin runs the
 * whole job in one transaction: it looks up the schedule, lets RandomDrawRoundRobin number the
 * remaining entries and list who stands on each position, then copies that list into xRef bout by
 * bout. The Weights buffer must hold the weight class throughout, since its SIZE selects the
 * schedule and bounds the draw.
 */
#include "brackets/seeding/round_robin.h"

#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/mark_weight_seeded.h"
#include "brackets/seeding/seeding_globals.h"
#include "brackets/seeding/seeding_io.h"
#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"

#include <algorithm>
#include <vector>

namespace brackets {

std::span<const RoundRobinBout> BuildRoundRobinSchedule(core::App& app)
{
    const std::span<const RoundRobinBout> schedule = RoundRobinSchedules(app.Weights.rec.SIZE);
    if (schedule.empty()) NoSeedTableNotice(app, true, app.Weights.rec.SIZE);
    return schedule;
}

bool RandomDrawRoundRobin(core::App& app, int positions, RoundRobinPositions& table)
{
    SeedingTable room;
    room.roundRobin = true;
    room.lines = room.openLines = positions;
    // Checked before any entry is numbered, so a list that is too long is refused with Seeds
    // unchanged.
    if (!EntriesFit(app, room, int(app.Seeds.records()))) return false;

    std::vector<long> draw;
    app.Seeds.clearBuffer();
    static_cast<void>(app.Seeds.set());  // the walk's next() reports a file it cannot walk
    int e;
    // KEYNUM 0 means no position was given by hand. Record positions are collected here so that
    // the shuffle can reorder them without touching the file.
    while ((e = app.Seeds.next()) == kf::Ok)
        if (app.Seeds.rec.KEYNUM == 0) draw.push_back(long(app.Seeds.position()));
    if (e != kf::NoRecord) return ReadFailed(app, app.Seeds);
    const long u = long(draw.size());
    for (long i = 1; i <= u; ++i) core::SwapLongs(draw[std::size_t(i - 1)], draw[std::size_t(app.rt.random(1, u) - 1)]);
    for (long i = 1; i <= u; ++i) {
        if (app.Seeds.getAt(draw[std::size_t(i - 1)]) != kf::Ok) return ReadFailed(app, app.Seeds);
        // With three entries left to draw, they get DrawnNumber + 1 to DrawnNumber + 3 in shuffled
        // order.
        app.Seeds.rec.KEYNUM = kf::Byte(DrawnNumber + i);
        app.Seeds.rec.POSN = 0;
        if (app.Seeds.put() != kf::Ok) return WriteFailed(app, app.Seeds);
    }

    // The positions numbered on the chart keep their numbers; the drawn entries follow.
    table = RoundRobinPositions{};
    app.Seeds.clearBuffer();
    static_cast<void>(app.Seeds.set(records::SD_KEYKEY));  // the walk's next() reports a file it cannot walk
    int b = 0;
    while ((e = app.Seeds.next()) == kf::Ok) {
        if (++b > positions || b > int(table.wrestler.size())) {
            // Passing at least positions + 1 makes the count too large for the room, so the notice
            // appears even when the table's 12 places ran out first: for 14 positions, b is 13 but
            // 15 is passed.
            EntriesFit(app, room, std::max(b, positions + 1));
            return false;
        }
        table.wrestler[std::size_t(b - 1)] = app.Seeds.rec.PTR;
        table.team[std::size_t(b - 1)] = app.Seeds.rec.TEAM.str();
    }
    return e == kf::NoRecord || ReadFailed(app, app.Seeds);
}

bool FinishRoundRobin(core::App& app, const SeedingGlobals& g)
{
    ui::BusyCursor busy(app.rt);
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), tourney(app, app.Misc);
    const bool stored = RunSeedingTransaction(app, {&app.Weights, &app.xRef, &app.Misc, &app.Seeds, &app.ShowBrackets}, [&] {
        const std::span<const RoundRobinBout> schedule = BuildRoundRobinSchedule(app);
        // An unsupported size ends here, before the draw changes Seeds.
        if (schedule.empty()) return false;
        RoundRobinPositions table;
        if (!RandomDrawRoundRobin(app, app.Weights.rec.SIZE, table)) return false;
        for (std::size_t m = 1; m <= schedule.size(); ++m) {
            for (int side : {records::Side::Top, records::Side::Bottom}) {
                if (GetSlot(app, int(m), side) != kf::Ok) return ReadFailed(app, app.xRef);
                // Schedule positions count from 1 and the table from 0. Positions beyond the last
                // entry kept their initial 0 and empty team.
                const int position = side == records::Side::Top ? schedule[m - 1].top : schedule[m - 1].bottom;
                app.xRef.rec.WRSNUM = kf::Long(table.wrestler[std::size_t(position - 1)]);  // 0: a bye
                app.xRef.rec.TEAM = table.team[std::size_t(position - 1)];
                if (app.xRef.put() != kf::Ok) return WriteFailed(app, app.xRef);
            }
        }
        // The order matters: MarkWeightSeeded reads the weight class back into the buffer, so SIZE
        // is valid again for the marker call.
        return MarkWeightSeeded(app) && EraseNextPositionMarker(app, g, app.Weights.rec.SIZE);
    });
    if (stored) app.ResponseCode = core::RequestCompleted;
    return stored;
}

}  // namespace brackets
