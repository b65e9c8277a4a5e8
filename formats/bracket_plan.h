// A format's bouts worked out from its description: every match with where its two wrestlers
// come from and where its winner and loser go, the sessions, forced byes and places. The
// catalogue record's tables and its bracket-sheet drawing are both made from this plan.
#pragma once

#include "formats/catalogue_source.h"
#include "core/records/format_layout.h"

#include <string>
#include <vector>

namespace formats {

// Where a match slot's wrestler comes from.
struct Feed {
    enum Kind { Schedule, Line, Winner, Loser } kind = Schedule;  // Schedule: a round robin's positions
    int number = 0;  // the bracket line, or the match whose winner or loser comes
};

struct PlannedMatch {
    int session = 0;
    Feed top, bottom;
    records::SlotSide winner, loser;  // destinations: a later match, a place slot, or a round robin's own slot
    kf::Byte advancement = records::AdvancementCategory::NoPoints;
    kf::Byte winnerPlace = 0, loserPlace = 0;  // places whose points the winner gains and the loser keeps
};

struct PlannedSession {
    std::string name;
    int first = 0, last = 0;
};

struct BracketPlan {
    std::string name;
    int size = 0;   // the format's size: entries of an elimination bracket, positions of a round robin
    int lines = 0;  // bracket lines (a round robin: its positions)
    bool roundRobin = false;
    std::vector<int> forcedByes;
    std::vector<PlannedSession> sessions;
    std::vector<PlannedMatch> matches;  // match m at [m - 1]
    int places = 0;                     // places 1..places are awarded; none by a round robin's bouts

    const PlannedMatch& match(int m) const { return matches[std::size_t(m - 1)]; }
    int lastMatch() const { return int(matches.size()); }
};

struct PlanResult {
    BracketPlan plan;
    std::vector<std::string> errors;  // each names the format
};

PlanResult PlanBracket(const FormatSource& source);

// Where bout `bout` of a round robin whose last bout is `lastBout` sends its winner: a slot of
// its own above the last bout, so the sheet can show the bout's number and result there.
records::SlotSide RoundRobinWinnerSlot(int lastBout, int bout);

// The catalogue record with everything but the bracket-sheet drawing.
records::FormatLayout FormatTablesOf(const BracketPlan& plan);

}  // namespace formats
