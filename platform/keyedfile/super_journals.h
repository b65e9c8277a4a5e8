// SQLite's records of a commit over several files, read and, where a folder was moved or copied
// since the commit was cut off, pointed at the folder's own super-journal again.
//
// Such a commit first writes a super-journal that lists the journals of its files by their full
// names; each journal then names the super-journal by its full name at its end. A hot journal
// whose super-journal is missing is taken by SQLite as committed: in a folder moved or copied
// elsewhere that would keep the half-written pages. (The formats: sqlite.org/fileformat2.html,
// "The Rollback Journal" and "The Super-Journal".)
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kf {

class Session;

// The journals a super-journal lists, by the names it holds.
std::vector<std::filesystem::path> JournalsListed(const std::filesystem::path& super);

// The super-journal a journal names, read as SQLite reads it; empty when it names none.
std::string SuperJournalNamedBy(const std::filesystem::path& journal);

// Whether SQLite would roll the journal back: one whose first byte is zero (its header is
// written only once its transaction syncs it, before the file is written) is passed over.
bool JournalWouldRollBack(const std::filesystem::path& journal);

// When the journal beside `file` would be rolled back and names a super-journal that is not
// where it names it (or is another folder's) while one of that name stands beside the file,
// the commit was cut off and its folder moved or copied since: the super-journal's list and
// every journal of the commit in this folder are pointed at this folder, and each of those
// files is rolled back as SQLite does it, together, with no other program holding them. Every
// journal is pointed here before any file is rolled back, also when the one beside `file` was
// pointed here by a mend that was cut off. A file of the commit that another program has open
// is waited for up to `wait`, then the answer is Locked naming it: the caller must not open
// the file through SQLite meanwhile, which would take the commit as done. One that this program
// has open is its own and left be while its journal needs no roll-back, and named at once
// otherwise. Ok when nothing was to be done or all was done; the error of the step that failed
// otherwise, and then the journal is left as it was found or pointing here, never taken as
// committed.
int RollBackMovedCommit(Session& session, const std::filesystem::path& file,
                        std::chrono::milliseconds wait = std::chrono::seconds(2));

}  // namespace kf
