// What every part of the seeding shares: reading a bracket slot and a chart line, reporting a
// failed read or write, running a change as one transaction, and knowing how many lines a
// weight class's bracket has open and which table seeds it.
#pragma once

#include "brackets/seeding/seed_tables.h"
#include "core/app/app.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace brackets {

// Reads the xRef slot (match, side) of the weight class in the Weights buffer by X:XCOMBO.
int GetSlot(core::App& app, int match, int side);
// The first-round slot of bracket line `line`: an odd line is the top of bout (line + 1) / 2,
// an even one the bottom of bout line / 2.
int GetFirstRoundSlot(core::App& app, int line);
// Reads line `num` of the seeding chart by SHO:SHOWKEY.
int GetChartLine(core::App& app, int num);

// After a failed operation: keeps its error, rolls back an open transaction and shows
// message 35 (a read of `file`), 15 (a write to it) or 14 (an add). Always false.
bool ReadFailed(core::App& app, const kf::FileBase& file);
bool WriteFailed(core::App& app, const kf::FileBase& file);
bool AddFailed(core::App& app);

// Runs `work` as one transaction over `files` (all open): either all it wrote is stored or
// none of it. A transaction that cannot start is reported with message 34; a commit that
// fails with message 15. When anything failed, the Weights and Misc buffers and the current
// Weights record are what they were before. Returns whether the work was stored. Inside a
// transaction the caller already holds, `work` simply joins it: the caller commits or rolls
// back.
bool RunSeedingTransaction(core::App& app, const std::vector<kf::FileBase*>& files, const std::function<bool()>& work);

// How the weight class in the Weights buffer is seeded.
struct SeedingTable {
    bool roundRobin = false;  // its format name reads "Round" in characters 4 to 8
    int lines = 0;            // FormatBracketSize: bracket lines, or round-robin positions
    int openLines = 0;        // lines less forced byes; a round robin's positions
    std::span<const int> seedLines;               // elimination: SeedPositionTable(lines)
    std::span<const RoundRobinBout> schedule;     // round robin: RoundRobinSchedules(lines)
};

// The table of the weight class in the Weights buffer; nothing, after a notice naming the
// weight class and its format, when no table fits its size.
std::optional<SeedingTable> SeedingTableOf(core::App& app);
// The notice of a weight class whose bracket has no table: `roundRobin` tells which kind of
// table it lacks.
void NoSeedTableNotice(core::App& app, bool roundRobin, int lines);

// Refuses, with a notice naming the weight class, the number of its wrestlers and the lines
// its bracket has open, a seeding that would put more wrestlers in than it has room for.
// True when they fit.
bool EntriesFit(core::App& app, const SeedingTable& table, int entries);

// Whether bracket line `line` (1..64) of the weight class in the Weights buffer is a forced bye.
bool IsForcedBye(const core::App& app, int line);

}  // namespace brackets
