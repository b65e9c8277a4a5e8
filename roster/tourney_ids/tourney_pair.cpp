/*
 * Turns a tourney identifier into two file paths in the program folder and works on those files,
 * for binding, creating, renaming and removing. Every path comes from TourneyPairNames, which
 * yields nothing for an identifier TourneyIdFault rejects. The file steps report through the
 * session's current error, which ShowPairFailure reads, so a failure is shown before any undo step
 * runs. A rename calls CopyTourneyPair, then either UndoPairCopy or DropOldPairNames, depending on
 * whether the record was saved.
 */
#include "roster/tourney_ids/tourney_pair.h"

#include "core/app/standard_messages.h"
#include "core/staged_copy/staged_copy.h"
#include "keyedfile/sharing_locks.h"
#include "text/letter_case.h"
#include "text/utf8.h"

#include <cstring>

namespace roster {
namespace {

// Characters a file name on removable media cannot hold. A "." may stand inside (krv7 takes a
// pair's name up to its extension), not first, where it would hide the files or name a folder.
constexpr std::u32string_view forbiddenChars = U"/\\:*?\"<>|";

// R is the record layout that belongs to decl. The session's error is copied while the file object
// still lives and put back after its destructor has run, so the caller shows the cause of the
// failed create.
template <class R>
int createEmpty(kf::Session& session, const kf::FileDecl& decl, const std::filesystem::path& file)
{
    int code = kf::Ok;
    kf::Error error;
    {
        kf::KeyedFile<R> f(session, decl);
        f.setName(file);
        code = f.create();
        error = session.error();
    }
    // The file object's close, never opened, answers Ok over the failure to be told.
    if (code != kf::Ok) session.fail(error);
    return code;
}

}  // namespace

std::string TourneyIdFault(std::string_view id)
{
    // All checks run on the clipped text, the same text TourneyPairNames builds the file names
    // from, so what is judged is what reaches the disk.
    const std::string_view name = kf::clip(id);
    if (name.empty()) return "A tourney identifier cannot be blank.";
    if (text::length(name) > TourneyIdLength) return "A tourney identifier has at most 20 characters.";
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = text::next(name, at);
        // "Duals 2.0" passes, ".Duals" and "A/B" do not. The message spells out "a vertical bar"
        // because "|" breaks the line in message text.
        if (c < 0x20 || c == 0x7f || forbiddenChars.find(c) != std::u32string_view::npos || name.front() == '.')
            return "A tourney identifier names its two files, which travel on removable media:"
                   "|it cannot begin with a full stop, nor hold / \\ : * ? \" < > or a vertical bar, nor a control "
                   "character.";
    }
    return {};
}

std::optional<PairNames> TourneyPairNames(const RosterState& s, std::string_view id)
{
    if (!TourneyIdFault(id).empty()) return std::nullopt;
    const std::string base(kf::clip(id));
    // The extension is appended as text, so a full stop inside the identifier survives: "Duals
    // 2.0" gives "Duals 2.0.xWr", where replacing the extension would give "Duals 2.xWr".
    return PairNames{s.app.ProgramFolder / (base + ".xWr"), s.app.ProgramFolder / (base + ".xTm")};
}

// Meant for an identifier already found at fault; for a valid one the message would be blank.
void ShowTourneyIdFault(RosterState& s, std::string_view id)
{
    s.app.rt.beep();
    s.app.rt.message("N O T I C E", TourneyIdFault(id), ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool BindTourneyPair(RosterState& s, const std::string& id)
{
    // The names are worked out before anything is set, so a refused identifier leaves the previous
    // binding as it was.
    const std::optional<PairNames> names = TourneyPairNames(s, id);
    if (!names) {
        ShowTourneyIdFault(s, id);
        return false;
    }
    s.wrestlers.setName(names->wrestlers);
    s.Team.setName(names->team);
    s.BoundTourneyId = id;
    return true;
}

void UnbindTourneyPair(RosterState& s)
{
    s.Team.setName(s.app.ProgramFolder / "team-tm.tps");
    s.wrestlers.setName(s.app.ProgramFolder / "wrs-wr.tps");
    s.BoundTourneyId.clear();
}

std::filesystem::path ExistingPairFile(const RosterState& s, const PairNames& names, const PairNames* own)
{
    const core::FolderNames folder(s.app.ProgramFolder);
    for (const std::filesystem::path& wanted : {names.wrestlers, names.team}) {
        // The lookup ignores letter case, the comparison with `own` does not: when "Duals" becomes
        // "DUALS", the search for "DUALS.xWr" finds "Duals.xWr", which is the pair's own file and
        // no obstacle.
        const std::filesystem::path found = folder.find(wanted.filename().string());
        if (!kf::Session::exists(found)) continue;
        if (own && (found.filename() == own->wrestlers.filename() || found.filename() == own->team.filename())) continue;
        return found;
    }
    return {};
}

void ShowPairFailure(RosterState& s, const std::string& what, const std::filesystem::path& file)
{
    // Reads the error current at this moment, so call it straight after the failing step; another
    // file operation in between could replace the cause.
    core::SaveFileError(s.app);
    const std::string text = what + "|" + file.string() + "|" + core::TakeErrorText(s.app);
    s.app.rt.message("E R R O R", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool CreateTourneyPair(RosterState& s, const PairNames& names, CreatedPair& made)
{
    // Only files made here are marked. One that already existed is kept and stays unmarked, so
    // undoing the creation cannot delete it.
    made = {};
    kf::Session& session = s.app.session;
    if (!kf::Session::exists(names.wrestlers)) {
        if (createEmpty<records::WrestlerLayout>(session, records::RosterWrestlerFile, names.wrestlers) != kf::Ok) {
            ShowPairFailure(s, "The wrestler file could not be created:", names.wrestlers);
            return false;
        }
        made.wrestlers = true;
    }
    if (!kf::Session::exists(names.team)) {
        if (createEmpty<records::TeamLayout>(session, records::RosterTeamFile, names.team) != kf::Ok) {
            ShowPairFailure(s, "The team file could not be created:", names.team);
            // Undone after the message, since the removal may set an error of its own. Clearing
            // `made` then keeps a caller from removing the same files again.
            RemoveCreatedPair(s, names, made);
            made = {};
            return false;
        }
        made.team = true;
    }
    return true;
}

void RemoveCreatedPair(RosterState& s, const PairNames& names, const CreatedPair& made)
{
    if (made.wrestlers && s.app.session.remove(names.wrestlers) != kf::Ok)
        ShowPairFailure(s, "The wrestler file just created could not be removed:", names.wrestlers);
    if (made.team && s.app.session.remove(names.team) != kf::Ok)
        ShowPairFailure(s, "The team file just created could not be removed:", names.team);
}

std::filesystem::path HeldPairFile(const PairNames& names)
{
    // Only a file that exists is asked about, so a missing half of the pair does not count as
    // held.
    for (const std::filesystem::path& file : {names.wrestlers, names.team})
        if (kf::Session::exists(file) && kf::SharingClaim::inUse(file)) return file;
    return {};
}

bool SameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // Whole paths are compared, folder included, so the answer is meaningful only for two names in
    // the same folder.
    return text::upper(a.string()) == text::upper(b.string());
}

int CopyToNewName(kf::Session& session, const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!SameNameIgnoringCase(from, to)) return session.copy(from, to);
    if (int e = session.rename(from, to); e != kf::Ok) return e;
    // The rename is reported as done only once the folder is synced. A failed sync is turned into
    // a session error, so callers see one kind of code and ShowPairFailure has a text to show.
    if (int e = kf::syncFolder(to.parent_path()); e != 0) return session.failFileSystem(e, std::strerror(e));
    return kf::Ok;
}

bool CopyTourneyPair(RosterState& s, const PairNames& from, const PairNames& to)
{
    kf::Session& session = s.app.session;
    const bool team = kf::Session::exists(from.team);
    if (kf::Session::exists(from.wrestlers) && CopyToNewName(session, from.wrestlers, to.wrestlers) != kf::Ok) {
        ShowPairFailure(s, "The wrestler file could not be renamed:", from.wrestlers);
        return false;
    }
    if (team && CopyToNewName(session, from.team, to.team) != kf::Ok) {
        ShowPairFailure(s, "The team file could not be renamed:", from.team);
        // The wrestler file may already have its new name, so both halves are undone.
        UndoPairCopy(s, from, to);
        return false;
    }
    return true;
}

// Removes whatever stands under the names of `to`, so those names must have been free before the
// copy; ExistingPairFile is the way to find out.
void UndoPairCopy(RosterState& s, const PairNames& from, const PairNames& to)
{
    kf::Session& session = s.app.session;
    for (auto [f, t] : {std::pair{&from.wrestlers, &to.wrestlers}, std::pair{&from.team, &to.team}}) {
        if (!kf::Session::exists(*t)) continue;
        // With names differing only in case, the file under the new name may be the sole one, so
        // it is renamed back and never removed.
        if (SameNameIgnoringCase(*f, *t)) {
            if (!kf::Session::exists(*f) && session.rename(*t, *f) != kf::Ok)
                ShowPairFailure(s, "A file could not be given its name back; it is kept under this name:", *t);
        } else if (session.remove(*t) != kf::Ok) {
            ShowPairFailure(s, "A copy under the new name is left behind:", *t);
        }
    }
}

bool DropOldPairNames(RosterState& s, const PairNames& from, const PairNames& to)
{
    bool whole = true;
    for (auto [f, t] : {std::pair{&from.wrestlers, &to.wrestlers}, std::pair{&from.team, &to.team}}) {
        // After a change of case only, the old name can still reach the renamed file on a folder
        // that ignores case; removing it would lose the data.
        if (SameNameIgnoringCase(*f, *t) || !kf::Session::exists(*f)) continue;
        if (s.app.session.remove(*f) != kf::Ok) {
            ShowPairFailure(s, "The new identifier is stored in roster.tps; the file of the old name is left behind, and the next start removes it:", *f);
            // A failure does not stop the loop: the other old file is still tried and the folder
            // still synced.
            whole = false;
        }
    }
    if (int e = kf::syncFolder(s.app.ProgramFolder); e != 0) {
        s.app.session.failFileSystem(e, std::strerror(e));
        ShowPairFailure(s, "The new identifier is stored in roster.tps, but its files' new names could not be made safe on the disk in:", s.app.ProgramFolder);
        whole = false;
    }
    return whole;
}

bool RemoveTourneyPair(RosterState& s, const PairNames& names)
{
    bool whole = true;
    for (const std::filesystem::path& file : {names.wrestlers, names.team}) {
        // A missing file counts as removed, so deleting an identifier with half a pair, or none,
        // succeeds.
        if (!kf::Session::exists(file)) continue;
        if (s.app.session.remove(file) != kf::Ok) {
            ShowPairFailure(s, "The identifier is deleted; a file of it is left behind, and the next start removes it:", file);
            whole = false;
        }
    }
    // Durable before the deletion is told done: a power cut must not bring the files back.
    if (int e = kf::syncFolder(s.app.ProgramFolder); e != 0) {
        s.app.session.failFileSystem(e, std::strerror(e));
        ShowPairFailure(s, "The identifier is deleted, but the removal of its files could not be made safe on the disk in:", s.app.ProgramFolder);
        whole = false;
    }
    return whole;
}

}  // namespace roster
