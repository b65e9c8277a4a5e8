/*
 * Lists the pre-entry wrestlers and edits one of them. Insert, select and delete all lead to
 * UpdateImportWrestler, which builds a form object for a single call. The form works directly on
 * the Imp_Wrs buffer and uses the Imp_Team buffer as scratch space for filling the team drop list,
 * checking the team and starting a new one, so no step may rely on what an earlier one left in
 * Imp_Team. Adding a team runs the team form inside this one.
 */
#include "entries/preentry/import_wrestler_windows.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "entries/pictures/picture_choice.h"
#include "entries/preentry/import_team_windows.h"
#include "entries/preentry/pre_entry_list.h"

#include <string>
#include <vector>

namespace entries {
namespace {

enum : ui::Id {
    kImportWrestlerList = 1, kImportWrestlerInsert, kImportWrestlerDelete, kImportWrestlerSelect, kImportWrestlerClose,
};

const ui::WindowSpec kImportWrestlersWindow{
    .caption = "Select Wrestler ...",
    .controls = {
        ui::list(kImportWrestlerList, {ui::column("", 44, "s8"), ui::column("", 24, "s5"), ui::column("", 88, "s22")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kImportWrestlerInsert, "&Insert"),
        ui::button(kImportWrestlerDelete, "&Delete"),
        ui::button(kImportWrestlerSelect, "&Select").defaultButton(),
        ui::button(kImportWrestlerClose, "Close"),
    },
    .statusZones = {-1}};

// These ids start at 1 again and overlap those of the list window, which works because each set is
// used only with its own window.
enum : ui::Id {
    kSheet = 1, kGeneralTab, kName, kTeam, kAddTeam, kWeight, kYear, kComment, kScorer, kWon, kLost,
    kPhotoTab, kPictureButton, kImportWrestlerPicture, kImportWrestlerOk, kImportWrestlerCancel,
};

const ui::WindowSpec kUpdateImportWrestlerWindow{
    .caption = "Update Wrestler",
    .controls = {
        ui::sheet(kSheet, {
            ui::tab(kGeneralTab, "&General", {
                ui::entry(kName, "Name:", "s22").tip("last name"),
                ui::combo(kTeam, "Team:", "s8"),
                ui::button(kAddTeam, "&Add Team"),
                ui::entry(kWeight, "Weight:", "s5"),
                ui::entry(kYear, "Year:", "s4"),
                ui::entry(kComment, "Comment:", "s25"),
                ui::check(kScorer, "Scorer").tip("team scorer?"),
                ui::spin(kWon, "Won:", "n3", 0, 255),
                ui::spin(kLost, "Lost:", "n3", 0, 255),
            }),
            ui::tab(kPhotoTab, "&Photo", {
                ui::button(kPictureButton, "Select Wrestler Pic"),
                ui::image(kImportWrestlerPicture),
            }),
        }),
        ui::button(kImportWrestlerOk, "Ok").defaultButton(),
        ui::button(kImportWrestlerCancel, "Cancel"),
    },
    .statusZones = {-1}};

// Gives core::UpdateForm its callbacks and keeps what they share between events: the abbreviations
// in the drop list and whether the picture may show. The teams_ member keeps Imp_Team in use for
// the object's whole life, because opened, teamOnFile and addTeam all read that file.
class UpdateImportWrestlerForm {
public:
    explicit UpdateImportWrestlerForm(core::App& a) : app(a), teams_(a, a.Imp_Team) {}

    void run()
    {
        // A reference, not a copy: the controls must be bound to the live buffer, which
        // teamOnFile, addTeam and the picture chooser also use.
        records::WrestlerLayout& w = app.Imp_Wrs.rec;
        core::UpdateForm form(app, {
            .window = kUpdateImportWrestlerWindow,
            .file = app.Imp_Wrs,
            .fields = {
                {kName, w.NAME},
                {kTeam, w.TEAM},
                {kWeight, w.WEIGHT},
                {kYear, w.YEAR},
                {kComment, w.COMMENT},
                {kScorer, w.SCORER},
                {kWon, w.WINLOSE(1, 1)},
                {kLost, w.WINLOSE(2, 1)},
                {kImportWrestlerPicture, [this] {
                     return ui::Value(pictureShown_ ? PictureFileShown(app, app.Imp_Wrs.rec.PICTUREFILENAME)
                                                    : std::string());
                 }},
            },
            .ok = kImportWrestlerOk,
            .cancel = kImportWrestlerCancel,
            .save = core::UpdateImportWrestlerRecord,
            .remove = core::DeleteImportWrestlerRecord,
            .asksOnInsertCancel = true,
            .prime = [this](core::UpdateForm& f) {
                if (f.request() == core::InsertRecord) app.Imp_Wrs.rec.SCORER = 1;
                return true;
            },
            .opened = [this](core::UpdateForm& f) { opened(f); },
            .check = [this](core::UpdateForm&, ui::Id id) { return id != kTeam || teamOnFile(); },
            .event = [this](core::UpdateForm& f, const ui::Event& e) { return event(f, e); },
        });
        form.run();
    }

private:
    void opened(core::UpdateForm& f)
    {
        abbreviations_.clear();
        // Walks the file in abbreviation order until a code other than Ok comes back. NoRecord is
        // the normal end; another code is reported, and the teams read up to then are still
        // offered.
        int e = app.Imp_Team.set(records::IMT_TMABBRVKEY);
        while (e == kf::Ok && (e = app.Imp_Team.next()) == kf::Ok) abbreviations_.push_back(app.Imp_Team.rec.ABBRV.str());
        if (e != kf::NoRecord) {
            core::ShowRetrievalError(app, "Imp_Team");
        }
        f.window().setItems(kTeam, abbreviations_);
    }

    // A pre-entry wrestler is saved only with a team Imp_Team holds (a blank team never is).
    bool teamOnFile()
    {
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.ABBRV = app.Imp_Wrs.rec.TEAM;
        // A blank team becomes NotFound without a read, so even a team stored with a blank
        // abbreviation could not match it.
        const int e = app.Imp_Wrs.rec.TEAM.blank() ? kf::NotFound : app.Imp_Team.get(records::IMT_TMABBRVKEY);
        if (e == kf::Ok) return true;
        if (e == kf::NotFound) {
            core::ShowStandardMessage(app, 11, "Imp_Team", "I_WRS:Team");
        } else {
            core::ShowRetrievalError(app, "Imp_Team");
        }
        return false;
    }

    bool event(core::UpdateForm& f, const ui::Event& e)
    {
        if (e.accepted(kAddTeam)) {
            addTeam(f);
            return true;
        }
        // Selected only uncovers the picture, while Accepted also opens the file dialog. The flag
        // is set first, so the picture shows even when the dialog is cancelled.
        if (e.control == kPictureButton && (e.is(ui::EventKind::Accepted) || e.is(ui::EventKind::Selected))) {
            pictureShown_ = true;
            if (e.is(ui::EventKind::Accepted))
                ChoosePreEntryPicture(app, "Select Wrestler", "JPEGS|*.jpg", app.Imp_Wrs.rec.PICTUREFILENAME);
            return true;
        }
        return false;
    }

    // The new team starts from the one the team field names when it is on file; it goes at
    // the end of the drop list, and the team field stays as it is.
    void addTeam(core::UpdateForm& f)
    {
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.ABBRV = app.Imp_Wrs.rec.TEAM;
        const int found = app.Imp_Wrs.rec.TEAM.blank() ? kf::NotFound : app.Imp_Team.get(records::IMT_TMABBRVKEY);
        // UpdateImportTeam blanks only the abbreviation and the score on an insert, so whatever
        // stands in the buffer here is what the new team starts with: the name and picture names
        // of a team that was found, or an empty record after a failed lookup.
        if (found != kf::Ok) app.Imp_Team.clearBuffer();
        const long request = app.RequestCode;
        if (core::CallProcedure(app, core::InsertRecord, UpdateImportTeam) == core::RequestCompleted) {
            abbreviations_.push_back(app.Imp_Team.rec.ABBRV.str());
            f.window().setItems(kTeam, abbreviations_);
        }
        // Put back after a completed and a cancelled insert alike, so the wrestler form's own
        // request survives the nested call.
        app.RequestCode = request;
    }

    core::App& app;
    core::FileUse teams_;
    std::vector<std::string> abbreviations_;
    bool pictureShown_ = false;  // the picture box stays empty until its button has had an event
};

}  // namespace

void BrowseImportWrestlers(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kImportWrestlersWindow);
    core::BrowseList list(call, w, {
        .file = app.Imp_Wrs,
        .key = records::I_WRS_WTKEY,
        .list = kImportWrestlerList,
        .row = [&] {
            // The three values follow the order of the columns in kImportWrestlersWindow (team,
            // weight, name), so the two have to be changed together.
            const records::WrestlerLayout& r = app.Imp_Wrs.rec;
            return ui::Row{{r.TEAM.str(), r.WEIGHT.str(), r.NAME.str()}};
        },
        .locator = true,
        .buttons = {{kImportWrestlerSelect, core::ChangeRecord, UpdateImportWrestler},
                    {kImportWrestlerDelete, core::DeleteRecord, UpdateImportWrestler},
                    {kImportWrestlerInsert, core::InsertRecord, UpdateImportWrestler}},
        .menu = {kImportWrestlerInsert, kImportWrestlerSelect, kImportWrestlerDelete},
    });
    RunPreEntryList(w, list, kImportWrestlerClose);
}

// Each call gets a new object, so the picture starts hidden every time the form opens.
void UpdateImportWrestler(core::App& app) { UpdateImportWrestlerForm(app).run(); }

}  // namespace entries
