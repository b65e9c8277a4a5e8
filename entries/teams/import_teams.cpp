/*
 * Moves teams from the pre-entry file into the tournament, one transaction per team, and shows
 * both files side by side while doing so. The window turns focus on a button or a double-click
 * into a request code, MoveImportTeams runs it, and both lists are then read again. The mover
 * works on the record current in Imp_Team, so the highlighted row has to be made current before a
 * single move.
 */
#include "entries/teams/import_teams.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"

namespace entries {
namespace {

enum : ui::Id {
    kTeamImportHeading = 1, kTeamImportList, kTeamHeading, kTeamList, kMoveOne, kMoveAll, kTeamImportClose,
};

const std::vector<ui::Key> kListKeys{ui::Key::MouseLeft2, ui::Key::Printable};

// The lists side by side with the move buttons between them, pointing from one to the
// other; every control keeps its place when the left list's buttons go.
const ui::WindowSpec kTeamImportWindow{
    .caption = "Teams for Import ...",
    .controls = {
        ui::prompt(kTeamImportHeading, "Import Teams").at(4, 4, 120, 10),
        ui::list(kTeamImportList, {ui::column("Abbrv", 44, "s8"), ui::column("Name", 160, "s40")})
            .lines(12)
            .pageLoaded()
            .alert(kListKeys)
            .at(4, 16, 215, 160),
        ui::button(kMoveOne, "Move &One >").at(225, 40, 64, 14),
        ui::button(kMoveAll, "Move &All >>").at(225, 58, 64, 14),
        ui::button(kTeamImportClose, "Close").at(225, 160, 64, 14),
        ui::prompt(kTeamHeading, "Tournament Teams").at(295, 4, 120, 10),
        ui::list(kTeamList, {ui::column("Abbrv", 44, "s8"), ui::column("Name", 160, "s40")})
            .lines(12)
            .pageLoaded()
            .alert(kListKeys)
            .at(295, 16, 215, 160),
    }};

// OnFile is kept apart from Failed because a move of all teams goes on past a duplicate but stops
// at a failure.
enum class Moved { Yes, OnFile, Failed };

// "abc      already on file": the abbreviation as stored, all eight characters.
std::string AlreadyOnFileText(const kf::Str<8>& abbreviation)
{
    std::string text = abbreviation.str();
    // For "abc" this adds 8 - 3 = 5 blanks. The min keeps the unsigned subtraction from wrapping
    // should the text be longer than eight.
    text.append(8 - std::min<std::size_t>(8, text::length(text)), ' ');
    return text + " already on file";
}

// Moves the pre-entry team current in Imp_Team, as a new team of the tournament.
Moved MoveOneTeam(core::App& app)
{
    app.Team.clearBuffer();
    app.Team.rec.ABBRV = app.Imp_Team.rec.ABBRV;
    // The lookup is a test for a duplicate and NotFound is the result wanted. It uses the Team
    // buffer, so the new record can be filled in only afterwards.
    const int e = app.Team.get(records::TM_TMABBRVKEY);
    if (e == kf::Ok) {
        app.rt.sound(ui::Sound::Asterisk);
        app.rt.message("E R R O R", AlreadyOnFileText(app.Imp_Team.rec.ABBRV), ui::Icon::Question, ui::Cancel,
                       ui::Cancel);
        return Moved::OnFile;
    }
    if (e != kf::NotFound) {
        core::ShowRetrievalError(app, "Team");
        return Moved::Failed;
    }
    app.Team.rec = app.Imp_Team.rec;  // the comment with it
    records::ClearTeamScoring(app.Team.rec);
    // Adding and deleting share the transaction, so a team cannot end up in both files or in
    // neither.
    if (app.session.beginTransaction({&app.Team, &app.Imp_Team}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Team", "Update");
        return Moved::Failed;
    }
    if (app.Team.add() != kf::Ok) {
        core::SaveFileError(app);  // rolls the transaction back
        core::ShowStandardMessagePlain(app, 14);
        return Moved::Failed;
    }
    // This deletes the current Imp_Team record, so nothing between the caller's read and this
    // point may move that file.
    if (app.Imp_Team.erase() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 17, "Imp_Team");
        return Moved::Failed;
    }
    if (app.session.commit() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessagePlain(app, 14);
        return Moved::Failed;
    }
    return Moved::Yes;
}

}  // namespace

void MoveImportTeams(core::App& app)
{
    core::Handshake call(app);
    core::FileUse team(app, app.Team);
    core::FileUse importTeam(app, app.Imp_Team);
    if (call.request == MoveCurrentTeam) {
        // The result can be dropped, since MoveOneTeam has already shown any message and there is
        // no further team to decide about.
        MoveOneTeam(app);
        return;
    }
    if (call.request != MoveEveryTeam) return;
    app.Imp_Team.clearBuffer();
    // Set without a key, the walk follows record order. A duplicate is reported and left in place,
    // and the next team is tried.
    int e = app.Imp_Team.set();
    while (e == kf::Ok && (e = app.Imp_Team.next()) == kf::Ok)
        if (MoveOneTeam(app) == Moved::Failed) return;
    // NoRecord means every team has been visited. A failed move has returned earlier, so the
    // message below is for read errors of the walk alone.
    if (e == kf::NoRecord) return;
    core::ShowRetrievalError(app, "Imp_Team");
}

void SelectImportTeams(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kTeamImportWindow);
    core::BrowseList imported(call, w, {
        .file = app.Imp_Team,
        .key = records::IMT_TMABBRVKEY,
        .list = kTeamImportList,
        .row = [&] { return ui::Row{{app.Imp_Team.rec.ABBRV.str(), app.Imp_Team.rec.NAME.str()}}; },
        .thumb = core::ThumbKind::Alphabetic,
        .locator = true,
        .keepButtonsEnabled = true,
    });
    core::BrowseList teams(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kTeamList,
        .row = [&] { return ui::Row{{app.Team.rec.ABBRV.str(), app.Team.rec.NAME.str()}}; },
        .thumb = core::ThumbKind::Alphabetic,
        .locator = true,
        .keepButtonsEnabled = true,
    });
    // A single move needs the highlighted team loaded into Imp_Team and does nothing when there is
    // none; moving all needs no row. Both lists are refreshed because a team leaves one and enters
    // the other.
    auto move = [&](long request) {
        if (request == MoveCurrentTeam && !imported.makeCurrent()) return;
        core::CallProcedure(app, request, MoveImportTeams);
        imported.refresh();
        teams.refresh();
    };
    // True while the move buttons are still shown; it goes to false once and never back, so they
    // are hidden a single time.
    bool moving = true;
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // Both lists see every event but a double-click on a pre-entry team, which moves it.
        const bool doubleClicked = e.control == kTeamImportList && e.alert(ui::Key::MouseLeft2);
        bool listsOwn = false;
        if (!doubleClicked) {
            listsOwn = imported.take(e);
            // The call stands before the || so that the second list sees the event even when the
            // first has used it.
            listsOwn = teams.take(e) || listsOwn;
        }
        // The window may have closed while the lists handled the event.
        if (!w.isOpen()) break;
        if (!listsOwn) {
            // Selected is the arrival of the focus and starts the move; an accepted button falls
            // to a later branch that moves nothing.
            if (doubleClicked || e.is(ui::EventKind::Selected, kMoveOne)) {
                move(MoveCurrentTeam);
            } else if (e.is(ui::EventKind::Selected, kMoveAll)) {
                move(MoveEveryTeam);
            } else if (e.accepted(kMoveOne) || e.accepted(kMoveAll)) {
                // Pressed while it had the focus: only the highlighted rows are read again.
                imported.refresh();
                teams.refresh();
            } else if (e.accepted(kTeamImportClose) || e.is(ui::EventKind::CloseWindow)) {
                break;
            }
        }
        // Tested after each event that leaves the loop running, so the buttons go after the first
        // one if the file was empty, or right after its last team has moved.
        if (moving && app.Imp_Team.records() == 0) {
            moving = false;
            w.hide(kMoveOne);
            w.hide(kMoveAll);
        }
    }
}

}  // namespace entries
