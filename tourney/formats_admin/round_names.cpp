/*
 * Leads through three windows, each opened from the one before, to rename a round of a bracket
 * format. Choosing a format loads its record into the Formats buffer, and its sessions are listed
 * in the scratch file Seeds, which the second window browses and the third edits. A save writes
 * the name to both files, placed in the format by the session number the Seeds record carries. The
 * chosen Formats record must therefore stay current until the round windows are closed.
 */
#include "tourney/formats_admin/round_names.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/browse/update_form.h"
#include "tourney/formats_admin/round_list.h"
#include "core/saves/record_saves.h"

#include <algorithm>
#include <vector>

namespace tourney {

namespace {

using Position = kf::FileBase::Position;

enum : ui::Id { kFormatList = 1, kFormatSelect, kFormatExit };

const ui::WindowSpec kSelectFormatWindow{
    .caption = "Select Format ...",
    .controls = {
        ui::list(kFormatList, {ui::column("Format", 124, "s30")})
            .lines(12)
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight}),
        ui::button(kFormatSelect, "&Select").defaultButton(),
        ui::button(kFormatExit, "Exit"),
    }};

enum : ui::Id { kRoundFormat = 1, kRoundList, kRoundSelect, kRoundExit };

const ui::WindowSpec kSelectRoundWindow{
    .caption = "Select Round ...",
    .controls = {
        ui::string(kRoundFormat, "", "s30"),
        ui::list(kRoundList, {ui::column("Rd", 16, "n02", ui::Align::Center), ui::column("Name", 124, "s30")})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kRoundSelect, "&Select").defaultButton(),
        ui::button(kRoundExit, "Exit"),
    }};

enum : ui::Id { kNameFormat = 1, kNameRound, kName, kNameOk, kNameCancel };

const ui::WindowSpec kUpdateRoundNameWindow{
    .caption = "Update Round Name ...",
    .controls = {
        ui::string(kNameFormat, "Format:", "s30"),
        ui::string(kNameRound, "Round:", "n02"),
        ui::entry(kName, "Name:", "s30").tip("stuff to display"),
        ui::button(kNameOk, "OK").defaultButton(),
        ui::button(kNameCancel, "Cancel"),
    }};

// The catalogue is listed in record order, so imported formats come last, where the user
// looks for them; the browse machinery reads in key order only, hence this list of its own.
// Selects the format at `keep` (else the first). False after message 35.
bool listFormats(core::App& app, ui::Window& w, std::vector<Position>& positions, Position keep)
{
    // Rows and positions grow together, so list row n belongs to positions[n - 1].
    std::vector<ui::Row> rows;
    positions.clear();
    int code = app.Formats.set();
    while (code == kf::Ok && (code = app.Formats.next()) == kf::Ok) {
        rows.push_back(ui::Row{{app.Formats.rec.NAME.str()}});
        positions.push_back(app.Formats.position());
    }
    // The walk ends with NoRecord when the formats run out; another code is a read error, and the
    // window then keeps its old rows.
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "Formats");
        return false;
    }
    const auto kept = std::find(positions.begin(), positions.end(), keep);
    // Rows count from 1, and 0 means no selection. A kept position at index 2 gives row 3, one
    // that is no longer there gives row 1, and an empty catalogue gives 0, which also disables
    // Select.
    const int row = positions.empty() ? 0 : kept == positions.end() ? 1 : int(kept - positions.begin()) + 1;
    w.setRows(kFormatList, std::move(rows));
    w.setSelection(kFormatList, row);
    w.setEnabled(kFormatSelect, row != 0);
    return true;
}

void renameRoundsOfFormat(core::App& app)
{
    if (BuildRoundList(app, RoundsOfFormat) == kf::Ok) {
        SelectRoundToRename(app);
    } else {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
    }
    // Runs after a failure too, since the list may have been created before the step that failed.
    RemoveRoundList(app);
}

// The catalogue first: a name that did not reach it must not show in the round list.
kf::Byte saveRoundName(core::App& app, kf::Byte)
{
    // POSN is the session number and not the row: when session 2 is unused, the second row has
    // POSN 3 and changes name 3.
    app.Formats.rec.SSNNAME(app.Seeds.rec.POSN) = app.Seeds.rec.NAME;
    for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Formats), static_cast<kf::FileBase*>(&app.Seeds)}) {
        if (f->put() == kf::Ok) continue;
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, f->label());
        return core::SaveFailed;
    }
    return core::RecordSaved;
}

}  // namespace

void SelectFormatForRoundNames(core::App& app)
{
    core::Handshake call(app);
    core::FileUse formats(app, app.Formats);
    ui::Window w(app.rt, kSelectFormatWindow);
    std::vector<Position> positions;
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        bool select = e.accepted(kFormatSelect) || e.alert(ui::Key::MouseLeft2) || e.alert(ui::Key::CtrlEnter);
        if (e.is(ui::EventKind::OpenWindow)) {
            if (!listFormats(app, w, positions, 0)) break;
        } else if (e.alert(ui::Key::MouseRight)) {
            select = w.popup(positions.empty() ? "~&Select" : "&Select") == 1;
        } else if (e.accepted(kFormatExit) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
        const int row = w.selection(kFormatList);
        // A double click or a key can arrive while no row is selected.
        if (!select || row < 1 || row > int(positions.size())) continue;
        const Position position = positions[std::size_t(row - 1)];
        // Listing has walked the buffer through the whole catalogue, so the chosen record is read
        // again; the round windows and the save work on it.
        if (app.Formats.getAt(position) != kf::Ok) {
            core::ShowRetrievalError(app, "Formats");
            break;
        }
        renameRoundsOfFormat(app);
        // Passing position keeps the chosen format selected in the refreshed list.
        if (!listFormats(app, w, positions, position)) break;
    }
}

// Expects Seeds to hold the sessions of the format in the Formats buffer, as renameRoundsOfFormat
// arranges. The browse takes its own events first; what it leaves is checked for Exit or the close
// box.
void SelectRoundToRename(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kSelectRoundWindow);
    core::BrowseList list(call, w, {
        .file = app.Seeds,
        .key = records::SD_SEEDPOS,
        .list = kRoundList,
        .row = [&] { return ui::Row{{ui::Value(app.Seeds.rec.POSN), app.Seeds.rec.NAME.str()}}; },
        .buttons = {{kRoundSelect, core::ChangeRecord, UpdateRoundName}},
        .menu = {kRoundSelect},
    });
    w.open();
    w.setValue(kRoundFormat, app.Formats.rec.NAME.str());
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kRoundExit) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void UpdateRoundName(core::App& app)
{
    // The entry field edits the Seeds buffer itself, so the name is kept here for a cancel.
    const kf::Str<30> opened = app.Seeds.rec.NAME;
    core::UpdateForm form(app, {
        .window = kUpdateRoundNameWindow,
        .file = app.Seeds,
        .fields = {{kNameFormat, [&app] { return ui::Value(app.Formats.rec.NAME.str()); }},
                   {kNameRound, [&app] { return ui::Value(app.Seeds.rec.POSN); }},
                   {kName, app.Seeds.rec.NAME}},
        .ok = kNameOk,
        .cancel = kNameCancel,
        .serves = {core::ChangeRecord},
        .save = saveRoundName,
        // Cancel asks nothing: the name simply goes back to what it was.
        .event =
            [&app, &opened](core::UpdateForm& f, const ui::Event& e) {
                // False leaves the event to the form. On a cancel the old name is put back before
                // the form ends, so the buffer the browse shares holds no abandoned edit.
                if (!e.accepted(kNameCancel) && !e.is(ui::EventKind::CloseWindow)) return false;
                app.Seeds.rec.NAME = opened;
                f.end(core::RequestCancelled);
                return true;
            },
    });
    form.run();
}

}  // namespace tourney
