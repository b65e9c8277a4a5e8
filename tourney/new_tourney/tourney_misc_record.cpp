#include "tourney/new_tourney/tourney_misc_record.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/tourney_numbers.h"

#include <array>
#include <utility>

namespace tourney {
namespace {

// How message 24 names the Misc keys.
std::string shownKeyName(const std::string& declared)
{
    const std::array<std::pair<const kf::KeyDecl*, const char*>, 2> names{{
        {&records::MIS_TOURNEYKEY, "MIS:TourneyKey"},
        {&records::MIS_MISCKEY, "MIS:MiscKey"},
    }};
    for (const auto& [key, shown] : names)
        if (key->name == declared) return shown;
    return declared;
}

}  // namespace

bool AddTourneyMiscRecord(core::App& app)
{
    if (app.Misc.add() == kf::Ok) return true;
    const kf::Error error = app.session.error();
    core::SaveFileError(app);
    // A refusal that names no key is not a duplicate of one.
    if (error.code == kf::DupKey && !error.keyName.empty())
        core::ShowStandardMessageFor(app, 24, shownKeyName(error.keyName));
    else
        core::ShowStandardMessagePlain(app, 14);
    return false;
}

bool MakeTourneyVisible(core::App& app, short number)
{
    std::filesystem::path failedFile;
    if (core::InstallPendingFiles(app, number, failedFile) == kf::Ok) {
        core::SetTourneyFileNames(app, number);
        return true;
    }
    // The Misc record made the tournament: its files stay, under their pending names or in
    // place, for the next start to put in place. Withdrawing the record could fail in turn and
    // leave it listed without its files.
    core::SaveFileError(app);
    core::ShowStandardMessageWith(app, 30, failedFile.string(), {},
                                  "The tournament is made: its files are kept, and the next start puts them in place.");
    app.OpenTourneyPointer = 0;
    return false;
}

}  // namespace tourney
