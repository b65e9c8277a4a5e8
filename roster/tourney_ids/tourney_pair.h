// The team/wrestler file pair of a tourney identifier: its names, the one rule an identifier
// keeps to be a file name, and the steps of the pair's creation, renaming and removal, each
// failure named with its file and error (pair_change.h makes each change whole around its record).
#pragma once

#include "roster/state/roster_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace roster {

inline constexpr std::size_t TourneyIdLength = 20;

// The rule the identifier breaks as the name of its pair of files (message text); blank when
// it keeps them all. It names two files in the program folder that travel on removable media,
// and krv7 finds them by the name before their extension.
std::string TourneyIdFault(std::string_view id);

struct PairNames {
    std::filesystem::path wrestlers;  // the program folder, the identifier and ".xWr"
    std::filesystem::path team;       // ... and ".xTm"
};

// The pair of an identifier; nothing for one that breaks the rule (a record written by other
// means), which then binds, renames, removes or copies nothing.
std::optional<PairNames> TourneyPairNames(const RosterState& s, std::string_view id);

// Tells the user the identifier cannot name a pair, with the rule it breaks.
void ShowTourneyIdFault(RosterState& s, std::string_view id);

// Team and wrestlers name the identifier's pair from now on; false (after the rule was shown)
// when the identifier cannot name one: nothing is bound then.
bool BindTourneyPair(RosterState& s, const std::string& id);
// No pair is bound: the names go back to the ones the program starts with.
void UnbindTourneyPair(RosterState& s);

// A file of the pair's names in any letter case, other than `own` (the files a rename starts
// from, which may differ only in case): the path of the first found, else empty.
std::filesystem::path ExistingPairFile(const RosterState& s, const PairNames& names, const PairNames* own = nullptr);

// Creates the pair's missing files, the wrestler file first. On a failure the files it made
// are removed again and the failure is shown. `made` says which it created.
struct CreatedPair {
    bool wrestlers = false, team = false;
};
bool CreateTourneyPair(RosterState& s, const PairNames& names, CreatedPair& made);
// Removes what CreateTourneyPair made (a later step failed).
void RemoveCreatedPair(RosterState& s, const PairNames& names, const CreatedPair& made);

// The first file of the pair that some program has open (a step on it would fail), else empty.
std::filesystem::path HeldPairFile(const PairNames& names);

// A rename's step that gives a file its new name: a copy, durable under its new name before the
// old one goes, so a rename reaching the disk in halves never loses the file; a change of letter
// case only is a rename (on a folder that ignores case the two names are one file).
int CopyToNewName(kf::Session& session, const std::filesystem::path& from, const std::filesystem::path& to);
bool SameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);

// A rename in three steps around the record's save: the files of `from` that exist get the
// names of `to` too, both or neither (a failure is shown); then either the new names go again
// (the save failed) or the old ones go (the save is made; false after a failure was shown).
bool CopyTourneyPair(RosterState& s, const PairNames& from, const PairNames& to);
void UndoPairCopy(RosterState& s, const PairNames& from, const PairNames& to);
bool DropOldPairNames(RosterState& s, const PairNames& from, const PairNames& to);

// Removes the pair's files that exist, durably; false after a failure was shown.
bool RemoveTourneyPair(RosterState& s, const PairNames& names);

// "E R R O R" naming the file and the keyed-file layer's current error.
void ShowPairFailure(RosterState& s, const std::string& what, const std::filesystem::path& file);

}  // namespace roster
