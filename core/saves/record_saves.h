// Saving and deleting the current record of a data file, as forms and lists do: a record
// changed by another station is reported and reread, a changed or deleted weight class, team
// or pre-entry team is carried into its wrestlers, and every failure is reported once with a
// standard message. The caller holds the file open; the record is the one in its buffer.
#pragma once

#include "core/app/app.h"
#include "core/saves/record_routines.h"

#include <functional>
#include <vector>

namespace core {

// The key snapshots, taken when a form loads the record it lets the user change.
void SnapWeightKey(App& app);
void SnapTeamKey(App& app);
void SnapImportTeamKey(App& app);

// showRecall: 1 reports a conflict with message 38 (the form can recall the user's changes),
// 0 with message 15.
[[nodiscard]] kf::Byte UpdateWrestlerRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateWeightRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateTeamRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateMiscRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdatePhotoRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateImportWrestlerRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateImportTeamRecord(App& app, kf::Byte showRecall);
[[nodiscard]] kf::Byte UpdateBoutCardRecord(App& app, kf::Byte showRecall);

[[nodiscard]] kf::Byte DeleteWeightRecord(App& app);
[[nodiscard]] kf::Byte DeleteTeamRecord(App& app);
[[nodiscard]] kf::Byte DeleteMiscRecord(App& app);
[[nodiscard]] kf::Byte DeletePhotoRecord(App& app);
[[nodiscard]] kf::Byte DeleteImportWrestlerRecord(App& app);
[[nodiscard]] kf::Byte DeleteImportTeamRecord(App& app);

// The cascades, each on the dependent file (which the caller holds open): 0 done, 1 failed
// with a message shown. They collect the matching records first and then work on them by
// record position, so a rename never chases the records it moves through its own key.
[[nodiscard]] kf::Byte DeleteWrestlersOfWeight(App& app);
[[nodiscard]] kf::Byte DeleteWrestlersOfTeam(App& app);
[[nodiscard]] kf::Byte DeleteImportWrestlersOfTeam(App& app);
[[nodiscard]] kf::Byte RenameWeightInWrestlers(App& app);
[[nodiscard]] kf::Byte RenameTeamInWrestlers(App& app);
[[nodiscard]] kf::Byte RenameImportTeamInImportWrestlers(App& app);

// The put of UpdateTeamRecord or UpdateWrestlerRecord and what the caller carries with it
// (rewrites in further files, each reporting its own failure), in one transaction over `files`
// (the saved file among them, every file held open): a failed carry or commit leaves every
// file as it was. Results and messages as the save routines'.
[[nodiscard]] kf::Byte UpdateTeamRecordWith(App& app, kf::Byte showRecall, const std::vector<kf::FileBase*>& files,
                              const std::function<kf::Byte()>& carry);
[[nodiscard]] kf::Byte UpdateWrestlerRecordWith(App& app, kf::Byte showRecall, const std::vector<kf::FileBase*>& files,
                                  const std::function<kf::Byte()>& carry);

}  // namespace core
