/*
 * Finds bracket slots and chart lines by key, reports failed file operations, runs seeding changes
 * as one transaction and works out the table and open lines of a weight class. Slots, tables and
 * notices take the class from the Weights buffer, so it must be loaded first. SeedingTableOf's
 * result is what EntriesFit measures the entry count against. The failure helpers return false, so
 * work inside RunSeedingTransaction can return them directly to have its changes undone.
 */
#include "brackets/seeding/seeding_io.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"

#include <string>

namespace brackets {

int GetSlot(core::App& app, int match, int side)
{
    app.xRef.clearBuffer();
    app.xRef.rec.WTCLASS = app.Weights.rec.CLASS;
    app.xRef.rec.MCH = kf::Byte(match);
    app.xRef.rec.TOPBOTTOM = kf::Byte(side);
    return app.xRef.get(records::X_XCOMBO);
}

int GetFirstRoundSlot(core::App& app, int line)
{
    // Integer division pairs the lines: 5 gives 6 / 2 = 3 and 6 gives 7 / 2 = 3, so both share
    // bout 3 and differ only in side.
    return GetSlot(app, (line + 1) / 2, records::SideOfLine(line));
}

int GetChartLine(core::App& app, int num)
{
    app.ShowBrackets.clearBuffer();
    app.ShowBrackets.rec.NUM = kf::Short(num);
    return app.ShowBrackets.get(records::SHO_SHOWKEY);
}

bool ReadFailed(core::App& app, const kf::FileBase& file)
{
    core::ShowRetrievalError(app, file.label());
    return false;
}

bool WriteFailed(core::App& app, const kf::FileBase& file)
{
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 15, file.label());
    return false;
}

bool AddFailed(core::App& app)
{
    core::SaveFileError(app);
    core::ShowStandardMessagePlain(app, 14);
    return false;
}

bool RunSeedingTransaction(core::App& app, const std::vector<kf::FileBase*>& files, const std::function<bool()>& work)
{
    // A joined call restores no buffers when work fails; the false result must reach the outer
    // call, which rolls back and restores.
    if (app.session.inTransaction()) return work();
    const records::Weights weight = app.Weights.rec;
    const kf::FileBase::Position weightAt = app.Weights.position();
    const records::Misc tourney = app.Misc.rec;
    if (app.session.beginTransaction(files) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, files.front()->label(), "Seeding");
        return false;
    }
    bool stored = work();
    // Commit is tried only when work succeeded, and a failed commit then takes the same rollback
    // path as failed work.
    if (stored && app.session.commit() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, files.front()->label());
        stored = false;
    }
    if (!stored) {
        static_cast<void>(app.session.rollback());  // it always ends the transaction
        // The rollback made the weight class current again; this read only refreshes it.
        if (weightAt != 0) static_cast<void>(app.Weights.getAt(weightAt));
        // Copied back after the read, which loads the stored record into the buffer; the other way
        // round, field values not yet saved would be lost.
        app.Weights.rec = weight;
        app.Misc.rec = tourney;
    }
    return stored;
}

bool IsForcedBye(const core::App& app, int line)
{
    // The range test comes first, so FORCEBYE is never indexed outside 1 to 64; a line out of
    // range counts as no forced bye.
    return line >= 1 && line <= 64 && app.Weights.rec.FORCEBYE(line) != 0;
}

std::optional<SeedingTable> SeedingTableOf(core::App& app)
{
    SeedingTable t;
    t.roundRobin = records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view());
    t.lines = core::FormatBracketSize(app);
    if (t.roundRobin) {
        t.schedule = RoundRobinSchedules(t.lines);
        t.openLines = t.lines;
    } else {
        t.seedLines = SeedPositionTable(t.lines);
        t.openLines = t.lines;
        // Each forced bye takes one line away: a 16-line table with 3 of them leaves 13 open.
        for (int line = 1; line <= int(t.seedLines.size()); ++line)
            if (IsForcedBye(app, line)) --t.openLines;
    }
    // Only one of the two tables is ever looked up, so both being empty means the size has none.
    if (!t.schedule.empty() || !t.seedLines.empty()) return t;
    NoSeedTableNotice(app, t.roundRobin, t.lines);
    return std::nullopt;
}

void NoSeedTableNotice(core::App& app, bool roundRobin, int lines)
{
    const std::string cls = app.Weights.rec.CLASS.str();
    const std::string format = app.Weights.rec.FORMATNAME.str();
    app.rt.beep();
    app.rt.message("N O T I C E",
                   roundRobin ? "Weight class " + cls + " cannot be seeded: its round robin \"" + format + "\" has " +
                                    std::to_string(lines) + " positions.|Round robins are seeded on 4, 6, 8, 10 or 12 positions."
                              : "Weight class " + cls + " cannot be seeded: its bracket format \"" + format + "\" has " +
                                    std::to_string(lines) + " lines.|Brackets are seeded on 4, 8, 16, 32 or 64 lines.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool EntriesFit(core::App& app, const SeedingTable& table, int entries)
{
    // An exact fit passes: with 13 open lines, 13 wrestlers are accepted and 14 refused.
    if (entries <= table.openLines) return true;
    app.rt.beep();
    app.rt.message("N O T I C E",
                   "Weight class " + app.Weights.rec.CLASS.str() + " has " + std::to_string(entries) + " wrestlers, but its " +
                       (table.roundRobin ? "round robin has only " + std::to_string(table.openLines) + " positions."
                                         : "bracket has only " + std::to_string(table.openLines) + " open lines.") +
                       "|Give it a larger format or move wrestlers to another weight class before seeding it.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

}  // namespace brackets
