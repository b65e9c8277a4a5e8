/*
 * Builds the program's state and names its data files. InitGlobalData empties the names and
 * ProgramFolder, so it has to come before SetSharedFileNames, which hangs its paths under that
 * folder. The five files of a tournament are named apart from the shared ones, by number, and
 * NextFreeTourneyNumber looks for an unused number in both the Misc records and the folder's
 * files.
 */
#include "core/app/app.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/tourney_numbers.h"

#include <cstdio>

namespace core {

namespace {

std::string threeDigits(short number)
{
    // Pads with zeros to three digits: 7 gives "007". The buffer has room for any short, sign
    // included.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

}  // namespace

App::App(ui::Runtime& runtime) : rt(runtime)
{
    // The folder checked is that of the file about to be written, so a move pending in one folder
    // does not stop writes to another.
    session.setBeforeWrite([this](const std::filesystem::path& file) { StopOnCutOffCommit(*this, file.parent_path()); });
    session.setAfterUnsyncedCommit([this](const kf::Error& error, const std::filesystem::path& folder) {
        // Kept first because TakeErrorText prefers the kept error to the session's current one. It
        // also clears it, so no later message tells this failure again.
        keptError = KeptError{error.code, error.text, error.fileCode, error.fileText};
        rt.message("N O T I C E",
                   "The save is stored in " + folder.string() + ", but the folder could not be synced:|" +
                       TakeErrorText(*this) + "|A power cut now could undo it: check the disk, and back the data up.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
    });
}

void InitGlobalData(App& app)
{
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Misc, &app.Results, &app.wrestlers, &app.Weights,
                                                                &app.Team, &app.xRef, &app.Formats, &app.ShowBrackets,
                                                                &app.Seeds, &app.BoutCard, &app.Imp_Team, &app.Imp_Wrs,
                                                                &app.Photos}) {
        f->setName({});
        f->clearBuffer();
    }
    // With this empty, dataFolder() is just the relative path "data" until the folder is set
    // again.
    app.ProgramFolder.clear();
    app.TextFileName.clear();
    app.CustomFormatFileName.clear();
    app.KrvTeamFileName.clear();
    app.KrvWrestlerFileName.clear();
    app.ShownTourneyName.clear();
    app.WebSiteName.clear();
    app.RequestCode = 0;
    app.ResponseCode = 0;
}

void SetSharedFileNames(App& app)
{
    const std::filesystem::path data = app.dataFolder();
    app.Misc.setName(data / "misc.TPS");
    app.Imp_Team.setName(data / "impteam.TPS");
    app.Imp_Wrs.setName(data / "impwrs.TPS");
    app.BoutCard.setName(data / "boutcard.TPS");
    app.ShowBrackets.setName(data / "show.TPS");
    app.Formats.setName(data / "formats.tps");
    app.Photos.setName(data / "photos.TPS");
    // The seeding work list lives in the program's data folder, wherever the current folder is.
    app.Seeds.setName(data / "SEEDS.TPS");
}

std::filesystem::path TourneyFilePath(const App& app, const std::string& stem, short number)
{
    return app.dataFolder() / (stem + threeDigits(number) + ".TPS");
}

void SetTourneyFileNames(App& app, short number)
{
    // Closed first, so no file stays open under the old tournament's name. A FileUse made while a
    // counter is above 0 does not open the file again.
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Results, &app.wrestlers, &app.Weights, &app.Team, &app.xRef})
        f->close();
    app.Results.setName(TourneyFilePath(app, "rtl", number));
    app.wrestlers.setName(TourneyFilePath(app, "wrs", number));
    app.Weights.setName(TourneyFilePath(app, "wt", number));
    app.Team.setName(TourneyFilePath(app, "tm", number));
    app.xRef.setName(TourneyFilePath(app, "xr", number));
}

short NextFreeTourneyNumber(App& app)
{
    // A number is taken by a Misc record, even one whose files are gone, and by any file of
    // it, even one that belongs to no tournament.
    const std::optional<std::set<short>> listed = MiscTourneyNumbers(app);
    // An unread Misc must not count as an empty one, or a number already taken could be given out.
    if (!listed) {
        ShowRetrievalError(app, "Misc");
        return 0;
    }
    const std::set<short> used = TourneyNumbersOfFiles(app);
    // The lowest gap wins: with 1, 2 and 4 taken, the answer is 3.
    for (short n = 1; n <= 999; ++n)
        if (!listed->contains(n) && !used.contains(n)) return n;
    app.rt.beep();
    app.rt.message("N O T I C E",
                   "All tournament numbers from 1 to 999 are in use.|Delete a tournament you no longer need, then try again.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return 0;
}

}  // namespace core
