// A tournament's deletion told to the disk before it begins. Its Misc record goes first, then its
// five files; a power cut between the two (or a file another station holds) leaves files whose
// tournament is gone. The mark, made durable before the record goes, tells the next start that
// such files are a deletion's leftovers, not a lost Misc's tournament: it removes them then.
#pragma once

#include "core/app/app.h"

#include <filesystem>

namespace core {

// "tourney005.deleting" in the data folder.
std::filesystem::path DeletionMarkOf(const App& app, short number);

// Makes the mark of tournament `number`'s deletion, durable. 0, or the OS error.
int MarkDeletion(const App& app, short number);

// Removes the mark, durably once `sync`. 0, or the OS error.
int UnmarkDeletion(const App& app, short number);

// At start: for each deletion marked, the tournament's files go when its Misc record is gone (then
// the mark), and only the mark goes when the record is still there (the deletion never happened).
// Nothing while Misc cannot be read; a file another program has open stays, with its mark.
void FinishMarkedDeletions(App& app);

}  // namespace core
