// A change of a tourney identifier together with its pair of files, told to the disk before it
// begins. The record lives in roster.tps and the pair in two files of their own; no transaction
// holds both, so a power cut between the record's save and the files' could leave an identifier
// without its pair, or a pair without its identifier. The mark ("tourney-id.changing" in the
// program folder, durable before the first file is touched) names the change; the next start
// reads the record as it came through and makes the files agree with it.
#pragma once

#include "roster/state/roster_state.h"
#include "roster/tourney_ids/tourney_pair.h"

#include <filesystem>
#include <string>

namespace roster {

struct PairChange {
    enum class Kind { New, Rename, Delete };
    Kind kind = Kind::New;
    std::string id;  // the identifier made or deleted, or the one renamed
    std::string to;  // a rename's new identifier
    // A new identifier's files that it creates (those already there are not its to remove).
    bool createsWrestlers = false, createsTeam = false;
};

std::filesystem::path PairChangeMarkOf(const RosterState& s);

// Makes the mark, durable, before the change touches anything; false after the failure was shown.
bool MarkPairChange(RosterState& s, const PairChange& change);
// Drops the mark, durably, once the change is whole on the disk; a failure is shown and the
// next start finds the change whole and drops it then.
void UnmarkPairChange(RosterState& s);

// At start: a marked change is finished or undone as roster.tps says: the identifier stored
// keeps its pair, one not stored has none (only files the change made or renamed go), and the
// mark goes once the files agree. Nothing while roster.tps cannot be read; a file another program
// has open stays, with the mark, for the next start.
void FinishMarkedPairChange(RosterState& s);

}  // namespace roster
