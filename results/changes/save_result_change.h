// A changed result, stored whole or not at all: one transaction over Results, xRef and Misc
// rewrites the match, advances its winner and loser again (through every link and bye the
// change reaches), gives back what the old winner had carried along a linked match, requeues
// the weight class and locks the feeders. A winner change that would reach a wrestled bout is
// refused, never carried into it.
#pragma once

#include "core/saves/record_saves.h"
#include "results/advancing/step_files.h"

namespace results {

// The Results buffer holds the changed result of a wrestled match, the file's current record
// read watched; `openingWinner` is the winner it had when the form opened. With the winner
// changed and the match linked (WT:AUTO), the results downstream of every link its chain
// carries along are taken back (ResetDownstreamMatches) and the weight class's queue rebuilt;
// a finished tournament with bouts queued again goes back to "Entering Results". A changed
// winner that is locked (WinnerChangeLocked: a bout the change would reach has a result) is
// refused. Returns RecordSaved (the match as stored in the buffer), SaveFailed after message 34
// or 15 with nothing stored and the Results and Misc buffers as before, SaveRefused after the
// notice "Cannot change winner" with nothing stored and the buffers as before, or SaveConflict
// after message 38 (showRecall 1) or 15 with the other station's version in the buffer. No
// message is shown while the transaction is open.
[[nodiscard]] kf::Byte SaveResultChange(core::App& app, kf::Byte openingWinner, kf::Byte showRecall, const WriteProbe& probe = {});

}  // namespace results
