#include "tourney/new_tourney/tourney_misc_record.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/tourney_numbers.h"
#include "core/saves/record_saves.h"
#include "tourney/tourney_files/delete_tourney.h"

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

bool MakeTourneyVisible(core::App& app, short number, long position)
{
    std::filesystem::path failedFile;
    if (core::InstallPendingFiles(app, number, failedFile) == kf::Ok) {
        core::SetTourneyFileNames(app, number);
        return true;
    }
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 30, failedFile.string());
    {
        core::FileUse misc(app, app.Misc);
        WithdrawTourneyMiscRecord(app, position);
    }
    core::RemovePendingFiles(app, number);
    RemoveTourneyFiles(app, number);
    app.OpenTourneyPointer = 0;
    return false;
}

void WithdrawTourneyMiscRecord(core::App& app, long position)
{
    for (;;) {
        if (app.Misc.getAt(position) != kf::Ok) {
            core::ShowRetrievalError(app, "Misc");
        } else if (core::DeleteMiscRecord(app) == core::RecordDeleted) {
            return;
        }
        if (core::ShowStandardMessagePlain(app, 18) != ui::Yes) return;
    }
}

}  // namespace tourney
