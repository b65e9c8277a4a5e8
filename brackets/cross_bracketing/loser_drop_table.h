// The loser-drop table behind cross-bracketing: for each championship round of a weight
// class, the consolation slot each loser drops into (WT:LA), the scheme that order follows,
// and the reorderings a director may make before the table goes back into WT:LA.
#pragma once

#include "core/app/app.h"
#include "core/records/format_layout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brackets {

// How the losers of a championship round are spread over their destinations.
namespace CrossBracketScheme {
enum Value : kf::Byte {
    None = 0,
    FullStraight = 1,  // the upper bouts' losers to the lowest destinations, in order
    FullCross = 2,     // the whole order reversed
    SemiStraight = 3,  // the two halves swapped, each in rising order
    SemiCross = 4,     // each half reversed in place
    Custom = 5,        // moved row by row
};
}  // namespace CrossBracketScheme

// "Full-Strt", "Full-X", "Semi-Strt", "Semi-X", "Custom"; empty for anything else.
std::string_view CrossBracketSchemeName(int scheme);

// Entries 1 to 5 stand for championship rounds of 4, 8, 16, 32 and 64 wrestlers.
inline constexpr int RoundOfEntries = 5;
constexpr int RoundOfSize(int entry) { return 2 << entry; }
// The entry of a session of this many bouts (2, 4, 8, 16 or 32); 0 for any other count.
int RoundOfEntry(int bouts);

struct LoserDropRow {
    int bout = 0;           // match number in the format; a row keeps its bout
    long boutNumber = 0;    // X:BIGMATCH of the bout
    int target = 0;         // 2 x destination match + side - 1: even is the top side
    long targetNumber = 0;  // 2 x the destination's bout number + side - 1
    std::string text{};     // "Loser  12 ->  Top- 20"
};

struct LoserDropEntry {
    int session = 0;
    int count = 0;  // rows offered; 0: the round is not offered
    kf::Byte scheme = CrossBracketScheme::None;
    std::vector<LoserDropRow> rows{};  // in bout order
};

struct LoserDropTable {
    std::array<LoserDropEntry, RoundOfEntries> entries{};
    int shown = 0;  // the entry on show; 0 when no round has a dropping loser

    LoserDropEntry& entry(int e) { return entries[std::size_t(e - 1)]; }
    const LoserDropEntry& entry(int e) const { return entries[std::size_t(e - 1)]; }
    bool offered(int e) const { return e >= 1 && e <= RoundOfEntries && entry(e).count > 0; }
};

// A row's text: both bout numbers whole, right-aligned in at least 3 characters.
std::string LoserDropText(long boutNumber, long targetNumber);

// Fills the table from the weight class in the Weights buffer, reading the bout numbers from
// xRef (open), recognises every round's scheme and picks the round to show: the largest with
// rows. Consolation rounds, finals, sessions not in use and sessions whose bout count has no
// entry (or whose entry an earlier session took) are left out. False, after message 35, when
// a slot cannot be read.
bool BuildLoserDropList(core::App& app, LoserDropTable& table);

// Sets the scheme of entry e from its order. Two losers into one bout leave nothing to
// reorder: the entry is no longer offered; so is an entry of a single row. An odd count of
// rows has no halves and is taken as Custom.
void DetectCrossScheme(LoserDropTable& table, int e);

// Reorders the entry's destinations by its scheme: sorted rising first, then the scheme's
// exchanges; Custom keeps the order as it is.
void ApplyCrossScheme(LoserDropEntry& entry);

// Exchanges the destinations of row `row` (1-based) and the row above (direction -1) or below
// (+1). False, with nothing moved, when there is no such neighbour.
bool MoveLoserDropRow(LoserDropEntry& entry, int row, int direction);

// Writes the table's destinations into WT:LA of `format`: each offered entry's rows, in order,
// onto the dropping bouts of its session as this record has them, never past the entry's rows.
void ApplyLoserDestinations(const LoserDropTable& table, records::FormatTables& format);

// ApplyLoserDestinations on the Weights buffer, then writes that record (the current one).
// Returns the keyed-file code of the write.
int WriteLoserDestinations(core::App& app, const LoserDropTable& table);

}  // namespace brackets
