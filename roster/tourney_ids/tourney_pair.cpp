#include "roster/tourney_ids/tourney_pair.h"

#include "core/app/standard_messages.h"
#include "core/staged_copy/staged_copy.h"
#include "text/utf8.h"

#include <cstring>

namespace roster {
namespace {

// Characters a file name on removable media cannot hold. A "." may stand inside (krv7 takes a
// pair's name up to its extension), not first, where it would hide the files or name a folder.
constexpr std::u32string_view forbiddenChars = U"/\\:*?\"<>|";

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
    const std::string_view name = kf::clip(id);
    if (name.empty()) return "A tourney identifier cannot be blank.";
    if (text::length(name) > TourneyIdLength) return "A tourney identifier has at most 20 characters.";
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = text::next(name, at);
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
    return PairNames{s.app.ProgramFolder / (base + ".xWr"), s.app.ProgramFolder / (base + ".xTm")};
}

void ShowTourneyIdFault(RosterState& s, std::string_view id)
{
    s.app.rt.beep();
    s.app.rt.message("N O T I C E", TourneyIdFault(id), ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool BindTourneyPair(RosterState& s, const std::string& id)
{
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
        const std::filesystem::path found = folder.find(wanted.filename().string());
        if (!kf::Session::exists(found)) continue;
        if (own && (found.filename() == own->wrestlers.filename() || found.filename() == own->team.filename())) continue;
        return found;
    }
    return {};
}

void ShowPairFailure(RosterState& s, const std::string& what, const std::filesystem::path& file)
{
    core::SaveFileError(s.app);
    const std::string text = what + "|" + file.string() + "|" + core::TakeErrorText(s.app);
    s.app.rt.message("E R R O R", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool CreateTourneyPair(RosterState& s, const PairNames& names, CreatedPair& made)
{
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

bool RenameTourneyPair(RosterState& s, const PairNames& from, const PairNames& to)
{
    kf::Session& session = s.app.session;
    const bool wrestlers = kf::Session::exists(from.wrestlers);
    const bool team = kf::Session::exists(from.team);
    if (wrestlers && session.rename(from.wrestlers, to.wrestlers) != kf::Ok) {
        ShowPairFailure(s, "The wrestler file could not be renamed:", from.wrestlers);
        return false;
    }
    if (team && session.rename(from.team, to.team) != kf::Ok) {
        ShowPairFailure(s, "The team file could not be renamed:", from.team);
        if (wrestlers && session.rename(to.wrestlers, from.wrestlers) != kf::Ok)
            ShowPairFailure(s, "The wrestler file could not be given its name back:", to.wrestlers);
        return false;
    }
    return true;
}

bool PairSetAside::setAside()
{
    kf::Session& session = s_.app.session;
    auto aside = [&](const std::filesystem::path& file, std::filesystem::path& into, const char* what) {
        if (!kf::Session::exists(file)) return true;
        int osError = 0;
        const std::filesystem::path place = kf::uniqueFileBeside(file, "deleting", osError);
        if (place.empty()) {
            session.failFileSystem(osError, std::strerror(osError));
            ShowPairFailure(s_, what, file);
            return false;
        }
        if (session.rename(file, place) != kf::Ok) {
            ShowPairFailure(s_, what, file);
            std::error_code ec;
            std::filesystem::remove(place, ec);
            return false;
        }
        into = place;
        return true;
    };
    if (!aside(names_.wrestlers, asideWrestlers_, "The wrestler file could not be removed:")) return false;
    if (!aside(names_.team, asideTeam_, "The team file could not be removed:")) {
        putBack();
        return false;
    }
    return true;
}

void PairSetAside::remove()
{
    std::filesystem::path folder;
    for (std::filesystem::path* aside : {&asideWrestlers_, &asideTeam_}) {
        if (aside->empty()) continue;
        folder = aside->parent_path();
        if (s_.app.session.remove(*aside) != kf::Ok)
            ShowPairFailure(s_, "A removed file is left behind under this name:", *aside);
        aside->clear();
    }
    // Durable before the deletion is told done: a power cut must not bring the files back.
    if (folder.empty()) return;
    if (int e = kf::syncFolder(folder); e != 0) {
        s_.app.session.failFileSystem(e, std::strerror(e));
        ShowPairFailure(s_, "The pair's removal could not be made safe on the disk in:", folder);
    }
}

void PairSetAside::restore(bool reportFailures)
{
    const std::pair<std::filesystem::path*, const std::filesystem::path*> files[] = {
        {&asideWrestlers_, &names_.wrestlers}, {&asideTeam_, &names_.team}};
    for (const auto& [aside, name] : files) {
        if (!aside->empty() && s_.app.session.rename(*aside, *name) != kf::Ok && reportFailures)
            ShowPairFailure(s_, "A file could not be given its name back; it is kept under this name:", *aside);
        aside->clear();
    }
}

}  // namespace roster
