// The team/wrestler file pair of a tourney identifier: its names, the one rule an identifier
// keeps to be a file name, and the pair's creation, renaming and removal, each done whole or
// not at all and each failure named with its file and error.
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

// Renames the files of `from` that exist to `to`, both or neither; a failure is shown.
bool RenameTourneyPair(RosterState& s, const PairNames& from, const PairNames& to);

// Sets the pair's existing files aside under names of their own beside them, both or neither,
// so that a record can be deleted with them; then drops them (`remove`) or puts them back.
class PairSetAside {
public:
    PairSetAside(RosterState& s, const PairNames& names) : s_(s), names_(names) {}
    ~PairSetAside() { restore(false); }  // on a road out that neither removed nor put back
    PairSetAside(const PairSetAside&) = delete;
    PairSetAside& operator=(const PairSetAside&) = delete;

    bool setAside();  // false after the failure was shown; nothing is then aside
    void remove();    // the files set aside are gone
    void putBack() { restore(true); }  // the files set aside are back under their names

private:
    void restore(bool reportFailures);

    RosterState& s_;
    PairNames names_;
    std::filesystem::path asideWrestlers_, asideTeam_;
};

// "E R R O R" naming the file and the keyed-file layer's current error.
void ShowPairFailure(RosterState& s, const std::string& what, const std::filesystem::path& file);

}  // namespace roster
