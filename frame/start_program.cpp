#include "frame/start_program.h"

#include "core/app/standard_messages.h"
#include "core/formats/install_catalogue.h"
#include "frame/main_frame.h"
#include "keyedfile/keyedfile.h"
#include "tourney/leftovers/interrupted_actions.h"

#include <system_error>

namespace krv7 {

namespace {

// A step that fails ends the repair and is told; the next start repairs the file again.
void makeBoutCardFile(core::App& app)
{
    app.BoutCard.close();
    int e = app.BoutCard.create();  // replaces whatever was there
    if (e == kf::Ok) e = app.BoutCard.open(kf::Standard);
    app.BoutCard.rec = records::DefaultBoutCard();
    if (e == kf::Ok) e = app.BoutCard.add();
    if (e == kf::Ok) return;
    app.rt.message("N O T I C E",
                   "The bout-card file could not be made in the data folder:|" + core::TakeErrorText(app) +
                       "|Bout cards need it: the program makes it again at its next start.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// A fresh data folder gets the catalogue delivered with the program; without it no
// tournament can be made, so a failure is told.
void installCatalogue(core::App& app)
{
    const core::CatalogueInstall done =
        core::InstallFormatCatalogue(app.session, app.ShippedFolder / core::CatalogueFileName, app.dataFolder());
    if (done.code == kf::Ok) return;
    app.rt.message("N O T I C E",
                   "The bracket-format catalogue could not be put into the data folder:|" + app.session.error().text +
                       "|New tournaments need it: install the program again.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace

int StartProgram(core::App& app, shell::Shell& shell)
{
    // The runtime is built into the program, so there is no runtime version to check.
    app.WeightKeySnapshot.clear();
    app.TeamKeySnapshot.clear();
    app.ImportTeamKeySnapshot.clear();
    core::InitGlobalData(app);
    RunMainProgram(app, shell);
    return 0;
}

void RunMainProgram(core::App& app, shell::Shell& shell)
{
    app.Misc.rec.NAME = "Untitled";
    app.ShownTourneyName = "x";  // so that the first title check writes the caption
    app.VersionText = "Version 7.3.03";
    app.DataVersion = 33;

    std::error_code ec;
    app.ProgramFolder = std::filesystem::current_path(ec);
    if (ec) app.rt.halt("The current folder cannot be read: " + ec.message());
    core::SetSharedFileNames(app);

    // What an interrupted action left is finished first: the bout-card check reads the data folder.
    tourney::CleanUpInterruptedActions(app);
    CheckBoutCardFile(app);
    installCatalogue(app);
    MainFrame(app, shell);
}

void CheckBoutCardFile(core::App& app)
{
    static_cast<void>(kf::makeFolders(app.dataFolder()));  // a folder that cannot be made fails the create below
    switch (app.BoutCard.open(kf::Standard)) {
    case kf::Ok:
        if (app.BoutCard.getAt(BoutCardRecordPosition) != kf::Ok) makeBoutCardFile(app);
        break;
    case kf::NoFile:
    case kf::BadLayout:
    case kf::BadKeys: makeBoutCardFile(app); break;
    default: break;  // locked by another program, or out of reach: never wiped
    }
    app.BoutCard.close();
}

}  // namespace krv7
