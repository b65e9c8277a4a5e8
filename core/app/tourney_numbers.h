// Which tournament numbers are taken, and the files of a tournament being made. A new
// tournament (New Tourney, Change Formats) is built under pending names, each file's own name
// with ".new" and the number added, and its Misc record is added last: that add is the moment
// the tournament exists. Only then do the pending files move into place. So a run killed at any
// instant leaves either no tournament (pending files whose number Misc does not hold, removed
// at the next start) or one whose Misc record is there (its pending files are moved into place
// at the next start).
#pragma once

#include "core/app/app.h"

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace core {

// "wt003.TPS.new003": where `file` of tournament `number` is built.
std::filesystem::path PendingFileName(const std::filesystem::path& file, short number);

// The five files of tournament `number` named for their pending files (closed first).
void SetPendingTourneyFileNames(App& app, short number);

// The pending files of tournament `number` in the data folder: each with its final name.
struct PendingFile {
    std::filesystem::path pending, final;
};
std::vector<PendingFile> PendingFilesOf(const App& app, short number);

// After the tournament's Misc record was added: its pending files move into place. Ok, or the
// layer's error (in the session) with the file that could not be moved in `failedFile`.
int InstallPendingFiles(App& app, short number, std::filesystem::path& failedFile);

// The pending files of tournament `number` go (the tournament was not made).
void RemovePendingFiles(App& app, short number);

// The tournament numbers of the data folder's Misc file, read through a handle of its own so
// the Misc buffer and use counter stay as they are. An empty set when there is no Misc file;
// nullopt when it cannot be read (the session holds the error).
std::optional<std::set<short>> MiscTourneyNumbers(App& app);

// The numbers that some file of the data folder uses: a tournament's file, one being built or
// a temporary copy of one.
std::set<short> TourneyNumbersOfFiles(const App& app);

// At start: the pending files of a tournament whose Misc record is there move into place, the
// others go. Files another program has open are left for later.
void FinishPendingTourneys(App& app);

}  // namespace core
