// A changed result, stored whole or not at all: one transaction over Results, xRef and Misc
// rewrites the match, advances its winner and loser again, takes back what a changed winner
// carried along a linked match had built, requeues the weight class and locks the feeders.
#pragma once

#include "core/saves/record_saves.h"
#include "results/advancing/step_files.h"

namespace results {

// The Results buffer holds the changed result of a wrestled match, the file's current record
// read watched; `openingWinner` is the winner it had when the form opened. With the winner
// changed and the match linked (WT:AUTO), the results downstream of every link its chain
// carries along are taken back (ResetDownstreamMatches) and the weight class's queue rebuilt;
// a finished tournament with bouts queued again goes back to "Entering Results". Returns
// RecordSaved (the match as stored in the buffer), SaveFailed after message 34 or 15 with
// nothing stored and the Results and Misc buffers as before, or SaveConflict after message 38
// (showRecall 1) or 15 with the other station's version in the buffer. No message is shown while
// the transaction is open.
[[nodiscard]] kf::Byte SaveResultChange(core::App& app, kf::Byte openingWinner, kf::Byte showRecall, const WriteProbe& probe = {});

}  // namespace results
