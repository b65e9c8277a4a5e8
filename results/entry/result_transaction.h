// The transaction a match's result is stored in, shared by its entry and its change: one
// transaction over Results, xRef and Misc writes the match and runs the steps that follow from
// it; a match another station changed meanwhile, or any failed step, leaves nothing stored.
#pragma once

#include "core/saves/record_saves.h"
#include "results/advancing/step_files.h"

#include <functional>

namespace results {

// What a save does inside the transaction.
struct ResultSteps {
    // What the save marks on the entered match before it is written; nothing when empty.
    std::function<void(records::Results&)> mark{};
    // The steps after the match is written: advancing and what else the save keeps true.
    std::function<int(StepFiles&)> store{};
    // Whether the Results file goes back to where its walk stood once the result is stored.
    bool restorePlace = false;
};

// The Results buffer holds the match with its result, the file's current record read watched;
// the Misc buffer holds the open tournament. Returns
// - RecordSaved: the match as stored stays in the buffer;
// - SaveFailed, after message 34 (the transaction cannot start), 35 (the match cannot be read
//   back after another station's change) or 15 naming the file that failed: nothing is
//   stored and the Results and Misc buffers are as before the call;
// - SaveConflict: another station changed the match meanwhile; reported with message 38
//   (showRecall 1) or 15, nothing stored, and that station's version is in the buffer, watched;
// - SaveRefused: a step refused the save (StepFiles::refuse), shown with its own message box;
//   nothing is stored and the buffers are as after SaveFailed.
// No message is shown while the transaction is open.
[[nodiscard]] kf::Byte SaveResultInTransaction(core::App& app, kf::Byte showRecall, const WriteProbe& probe,
                                               const ResultSteps& steps);

}  // namespace results
