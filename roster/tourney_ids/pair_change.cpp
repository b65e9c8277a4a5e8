#include "roster/tourney_ids/pair_change.h"

#include "core/records/tourney_id_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace roster {
namespace {

// The mark's text: the kind, the identifier, the new identifier or the files a new one creates,
// and an end line, so that a mark cut off before its data reached the disk is told from a whole one.
constexpr std::string_view kindNames[] = {"new", "rename", "delete"};
constexpr std::string_view endLine = "end";

std::string markText(const PairChange& c)
{
    std::string third = c.to;
    if (c.kind == PairChange::Kind::New)
        third = std::string(c.createsWrestlers ? "wrestlers" : "") + (c.createsTeam ? " team" : "");
    return std::string(kindNames[int(c.kind)]) + "\n" + c.id + "\n" + third + "\n" + std::string(endLine) + "\n";
}

std::optional<PairChange> readMark(const std::filesystem::path& mark)
{
    std::ifstream in(mark, std::ios::binary);
    std::string kind, third, end;
    PairChange c;
    if (!std::getline(in, kind) || !std::getline(in, c.id) || !std::getline(in, third) || !std::getline(in, end) ||
        end != endLine)
        return std::nullopt;
    int k = 0;
    while (k < 3 && kindNames[k] != kind) ++k;
    if (k == 3) return std::nullopt;
    c.kind = PairChange::Kind(k);
    if (c.kind == PairChange::Kind::New) {
        c.createsWrestlers = third.find("wrestlers") != std::string::npos;
        c.createsTeam = third.find("team") != std::string::npos;
    } else {
        c.to = third;
    }
    return c;
}

int writeMark(const std::filesystem::path& mark, const std::string& text)
{
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int e = kf::writeFully(fd, text.data(), text.size());
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0) e = kf::syncFolder(mark.parent_path());
    return e;
}

int removeMark(const std::filesystem::path& mark)
{
    if (::unlink(mark.c_str()) != 0 && errno != ENOENT) return errno;
    return kf::syncFolder(mark.parent_path());
}

// The identifier roster.tps stores under `id`'s key (letter case aside): "" when none does;
// nothing when roster.tps cannot be read.
std::optional<std::string> storedIdLike(RosterState& s, const std::string& id)
{
    kf::KeyedFile<records::TourneyId> misc(s.app.session, records::TourneyIdFile);
    misc.setName(s.Misc.name());
    if (misc.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return std::nullopt;
    misc.clearBuffer();
    misc.rec.NAME = id;
    const int code = misc.get(records::MIS_MISC_KEY);
    std::optional<std::string> stored;
    if (code == kf::Ok)
        stored = misc.rec.NAME.str();
    else if (code == kf::NotFound)
        stored = std::string();
    misc.close();
    return stored;
}

// The files of `keep` stay, each taken from `drop`'s when it is missing; then `drop`'s go.
bool settle(kf::Session& session, const PairNames& keep, const PairNames& drop)
{
    bool whole = true;
    for (auto [k, d] : {std::pair{&keep.wrestlers, &drop.wrestlers}, std::pair{&keep.team, &drop.team}}) {
        if (!kf::Session::exists(*d)) continue;
        if (!kf::Session::exists(*k)) {
            if (CopyToNewName(session, *d, *k) != kf::Ok) whole = false;
            if (SameNameIgnoringCase(*k, *d)) continue;  // renamed: the one file under its new name
        }
        // Names of one letter case apart may be one file (a folder that ignores case).
        std::error_code ec;
        if (SameNameIgnoringCase(*k, *d) && std::filesystem::equivalent(*k, *d, ec)) continue;
        if (whole && session.remove(*d) != kf::Ok) whole = false;
    }
    return whole;
}

bool removeFiles(kf::Session& session, const PairNames& names, bool wrestlers, bool team)
{
    bool whole = true;
    if (wrestlers && kf::Session::exists(names.wrestlers) && session.remove(names.wrestlers) != kf::Ok) whole = false;
    if (team && kf::Session::exists(names.team) && session.remove(names.team) != kf::Ok) whole = false;
    return whole;
}

}  // namespace

std::filesystem::path PairChangeMarkOf(const RosterState& s)
{
    return s.app.ProgramFolder / "tourney-id.changing";
}

bool MarkPairChange(RosterState& s, const PairChange& change)
{
    const std::filesystem::path mark = PairChangeMarkOf(s);
    if (int e = writeMark(mark, markText(change)); e != 0) {
        static_cast<void>(::unlink(mark.c_str()));
        s.app.session.failFileSystem(e, std::strerror(e));
        ShowPairFailure(s, "The change could not be begun: its note on the disk could not be written:", mark);
        return false;
    }
    return true;
}

void UnmarkPairChange(RosterState& s)
{
    const std::filesystem::path mark = PairChangeMarkOf(s);
    if (int e = removeMark(mark); e != 0) {
        s.app.session.failFileSystem(e, std::strerror(e));
        ShowPairFailure(s, "The change is stored in the program folder; its note on the disk stays there until the next start:", mark);
    }
}

void FinishMarkedPairChange(RosterState& s)
{
    const std::filesystem::path mark = PairChangeMarkOf(s);
    if (!kf::Session::exists(mark)) return;
    kf::Session& session = s.app.session;
    const std::optional<PairChange> change = readMark(mark);
    // A mark cut off before it was whole: the change never touched a file.
    bool whole = true;
    if (change) {
        const std::optional<PairNames> names = TourneyPairNames(s, change->id);
        const std::optional<PairNames> renamed =
            change->kind == PairChange::Kind::Rename ? TourneyPairNames(s, change->to) : std::nullopt;
        const std::optional<std::string> stored =
            storedIdLike(s, change->kind == PairChange::Kind::Rename ? change->to : change->id);
        if (!stored || !names || (change->kind == PairChange::Kind::Rename && !renamed)) {
            session.ok();  // roster.tps unreadable now (or a mark written by hand): it waits
            return;
        }
        switch (change->kind) {
        case PairChange::Kind::New:
            if (stored->empty()) whole = removeFiles(session, *names, change->createsWrestlers, change->createsTeam);
            break;
        case PairChange::Kind::Delete:
            if (stored->empty()) whole = removeFiles(session, *names, true, true);
            break;
        case PairChange::Kind::Rename:
            whole = *stored == change->to ? settle(session, *renamed, *names) : settle(session, *names, *renamed);
            break;
        }
    }
    // The files agree with the record, durably, before the mark goes.
    if (whole && kf::syncFolder(s.app.ProgramFolder) == 0) static_cast<void>(removeMark(mark));
    session.ok();
}

}  // namespace roster
