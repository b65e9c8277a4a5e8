#include "tourney/tourney_files/delete_tourney.h"

#include "core/app/open_data_file.h"
#include "core/app/tourney_deletion.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/saves/record_saves.h"
#include "ui/window.h"

#include <array>
#include <cstring>

namespace tourney {
namespace {

enum : ui::Id { kDeleteName = 1, kDate, kOk, kCancel };

const ui::WindowSpec kConfirmDeleteWindow{
    .caption = "Confirm Tourney Deletion ...",
    .controls = {
        ui::string(kDeleteName, "Name:", "s40"),
        ui::string(kDate, "Date:", "s30"),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

// Called to delete, the window says so in its title.
ui::WindowSpec confirmWindowFor(long request)
{
    ui::WindowSpec windowSpec = kConfirmDeleteWindow;
    if (request == core::DeleteRecord) windowSpec.caption = "Record Will Be Deleted";
    return windowSpec;
}

enum class Outcome { Deleted, Kept, StayOpen };

// What Ok does.
Outcome deleteTourney(core::App& app)
{
    const short number = app.Misc.rec.TOURNEYNUM;
    core::SetTourneyFileNames(app, number);
    app.Misc.rec.STATUS = records::TourneyStatus::UnOpened;
    // The deletion is marked on the disk before the record goes: files a power cut or another
    // station leaves behind are then removed by the next start.
    if (int e = core::MarkDeletion(app, number); e != 0) {
        app.session.failFileSystem(e, std::strerror(e));
        core::SaveFileError(app);
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The tournament could not be deleted.  Error: " + core::TakeErrorText(app) +
                           ".|The tournament and its files are kept.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return Outcome::StayOpen;
    }
    for (;;) {
        if (core::DeleteMiscRecord(app) == core::RecordDeleted) break;
        const long answer = core::ShowStandardMessagePlain(app, 18);
        if (answer == ui::Yes) continue;
        static_cast<void>(core::UnmarkDeletion(app, number));  // kept: a mark left is dropped by the next start
        return answer == ui::No ? Outcome::Kept : Outcome::StayOpen;
    }
    // The record is gone, so the tournament no longer exists for Open Tourney; a file left
    // behind is reported and removed by the next start, which the mark tells.
    if (RemoveTourneyFiles(app, number)) static_cast<void>(core::UnmarkDeletion(app, number));
    return Outcome::Deleted;
}

}  // namespace

bool RemoveTourneyFiles(core::App& app, short number)
{
    core::SetTourneyFileNames(app, number);
    const std::array<std::pair<kf::FileBase*, long*>, 5> files{{
        {&app.Weights, &app.Weights.useCount},
        {&app.Results, &app.Results.useCount},
        {&app.Team, &app.Team.useCount},
        {&app.wrestlers, &app.wrestlers.useCount},
        {&app.xRef, &app.xRef.useCount},
    }};
    bool all = true;
    for (const auto& [file, useCount] : files) {
        file->close();
        *useCount = 0;
        if (!kf::Session::exists(file->name())) continue;
        if (app.session.remove(file->name()) == kf::Ok) continue;
        core::SaveFileError(app);
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The tournament's file|" + file->name().string() + "|could not be removed.  Error: " +
                           core::TakeErrorText(app) + ".",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        all = false;
    }
    // The removals are told done only once they are durable: a power cut must not bring back a
    // file of a tournament the list no longer shows.
    if (int e = kf::syncFolder(app.dataFolder()); e != 0) {
        app.session.failFileSystem(e, std::strerror(e));
        core::SaveFileError(app);
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The tournament is deleted, but the removal of its files could not be made safe on the "
                       "disk.  Error: " +
                           core::TakeErrorText(app) + ".|The next start removes whatever of them is left.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        all = false;
    }
    return all;
}

void ConfirmDeleteTourney(core::App& app)
{
    core::Handshake call(app);
    core::FileUse misc(app, app.Misc);
    ui::Window w(app.rt, confirmWindowFor(call.request));
    w.open();
    w.setValue(kDeleteName, app.Misc.rec.NAME.str());
    w.setValue(kDate, app.Misc.rec.DATE.str());
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kOk)) {
            const Outcome outcome = deleteTourney(app);
            if (outcome == Outcome::Deleted) call.response = core::RequestCompleted;
            if (outcome != Outcome::StayOpen) break;
        } else if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace tourney
