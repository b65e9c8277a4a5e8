// What a writer killed in the middle of its work leaves beside the data files, found and
// removed: the temporary files that a create or a copy builds before it moves them into place
// (with their journals), journals never made active, and SQLite's super-journals that no
// journal needs any more.
#pragma once

#include "keyedfile.h"

#include <filesystem>
#include <vector>

namespace kf {

// Cleans `folder` (not its subfolders). First every hot journal beside a data file is rolled
// back, as the next open would do (one of a commit cut off in a folder that was moved or copied
// since with the rest of its commit, see RollBackMovedCommit), so that a super-journal's own
// journals are gone once their files are whole again; a journal SQLite would not roll back (its
// header still zeroed: its save never wrote the file) goes. Then the temporary files of an
// interrupted create or copy go, and every super-journal that no journal names any more
// (SQLite's own test, less the journals it would not roll back). A file another program has
// open is left alone, with its journal, and so is a super-journal while a journal it lists
// belongs to such a file: a commit may be running. A journal SQLite would roll back is never
// removed. Returns the files that were removed.
std::vector<std::filesystem::path> RemoveLeftovers(Session& session, const std::filesystem::path& folder);

}  // namespace kf
