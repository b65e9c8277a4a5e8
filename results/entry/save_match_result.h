// The result of one match, stored whole or not at all: one transaction over Results, xRef and
// Misc marks the match wrestled, offers the next matches their earliest start, advances winner
// and loser, and marks the tournament finished once no queued match is left.
#pragma once

#include "core/saves/record_saves.h"
#include "results/advancing/step_files.h"

namespace results {

// Advances the decided (or changed) match in the Results buffer: its winner and loser are what
// its slots hold. Part of the caller's transaction.
int AdvanceDecidedMatch(StepFiles& files);

// The Results buffer holds the match with its result entered (winner, how it ended, score
// text, end time and date, deductions and warnings) and is the file's current record, read
// watched as a form reads it; the Misc buffer holds the open tournament; AutoQueue says
// whether matches that become complete are queued. Returns
// - RecordSaved: the match as stored stays in the buffer; when the tournament is finished the
//   Misc buffer holds it as stored, with MIS:STATUS 4;
// - SaveFailed, after a message (34 when the transaction cannot start, else 15 naming the file
//   that failed): nothing is stored and the Results and Misc buffers are as before the call,
//   so the caller can ask whether to try again;
// - SaveConflict: another station changed the match meanwhile; reported with message 38
//   (showRecall 1) or 15, nothing stored, and that station's version is in the buffer, watched.
// It shows no message while its transaction is open.
[[nodiscard]] kf::Byte SaveMatchResult(core::App& app, kf::Byte showRecall, const WriteProbe& probe = {});

}  // namespace results
