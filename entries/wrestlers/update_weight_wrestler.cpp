/*
 * Runs the edit form on the current wrestler of the current weight class, where his team can be
 * changed as well as his name and record. As in the form by team, core::UpdateForm drives the
 * callbacks, WrestlerEntry applies the bye and name rules, and SaveWrestlerEntry writes the
 * result. prime() passes the guard and notes the old team, opened() fills the team list, check()
 * tests name and team as they are accepted, and the save then gets the old team along with the new
 * one in the buffer. The Weights record must already be current, because this form does not look
 * it up.
 */
#include "entries/wrestlers/update_weight_wrestler.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "entries/pictures/picture_choice.h"
#include "entries/saves/entry_saves.h"
#include "entries/teams/update_team.h"
#include "entries/wrestlers/wrestler_entry.h"

#include <deque>
#include <vector>

namespace entries {
namespace {

enum : ui::Id {
    kWeightWrestlerWeight = 1, kWeightWrestlerSheet, kWeightWrestlerGeneralTab, kWeightWrestlerName,
    kWeightWrestlerTeam, kWeightWrestlerAddTeam, kWeightWrestlerYear, kWeightWrestlerComment, kWeightWrestlerScorer,
    kWeightWrestlerWon, kWeightWrestlerLost,
    kWeightWrestlerPhotoTab, kWeightWrestlerPictureButton, kWeightWrestlerPicture, kWeightWrestlerOk,
    kWeightWrestlerCancel,
};

const ui::WindowSpec kUpdateWrestlerWindow{
    .caption = "Update Wrestler",
    .controls = {
        ui::string(kWeightWrestlerWeight, "Wt:", "s5"),
        ui::sheet(kWeightWrestlerSheet, {
            ui::tab(kWeightWrestlerGeneralTab, "&General", {
                ui::entry(kWeightWrestlerName, "Name:", "s22").tip("last name"),
                ui::combo(kWeightWrestlerTeam, "Team:", "s8"),
                ui::button(kWeightWrestlerAddTeam, " &Add Team"),
                ui::entry(kWeightWrestlerYear, "Year:", "s4"),
                ui::entry(kWeightWrestlerComment, "Comment:", "s25"),
                ui::check(kWeightWrestlerScorer, "Scorer").tip("team scorer?"),
                ui::spin(kWeightWrestlerWon, "Won:", "n3", 0, 255),
                ui::spin(kWeightWrestlerLost, "Lost:", "n3", 0, 255),
            }),
            ui::tab(kWeightWrestlerPhotoTab, "&Photo", {
                ui::button(kWeightWrestlerPictureButton, "Select Wrestler Pic"),
                ui::image(kWeightWrestlerPicture),
            }),
        }),
        ui::button(kWeightWrestlerOk, "Ok").defaultButton(),
        ui::button(kWeightWrestlerCancel, "Cancel"),
    },
    .statusZones = {-1}};

class UpdateWeightWrestlerForm {
public:
    // The 1 is the clearTeam argument: a wrestler turned into a bye from this form loses his team.
    explicit UpdateWeightWrestlerForm(core::App& a) : app(a), entry_(a, 1) {}

    void run()
    {
        records::WrestlerLayout& w = app.wrestlers.rec;
        core::UpdateForm form(app, {
            .window = kUpdateWrestlerWindow,
            .file = app.wrestlers,
            .fields = {
                {kWeightWrestlerWeight, [this] { return ui::Value(app.Weights.rec.CLASS.str()); }},
                {kWeightWrestlerName, w.NAME},
                {kWeightWrestlerTeam, w.TEAM},
                {kWeightWrestlerYear, w.YEAR},
                {kWeightWrestlerComment, w.COMMENT},
                {kWeightWrestlerScorer, w.SCORER},
                {kWeightWrestlerWon, w.WINLOSE(1, 1)},
                {kWeightWrestlerLost, w.WINLOSE(2, 1)},
                {kWeightWrestlerPicture, [this] { return ui::Value(PictureFileShown(app, app.wrestlers.rec.PICTUREFILENAME)); }},
            },
            .ok = kWeightWrestlerOk,
            .cancel = kWeightWrestlerCancel,
            .serves = {core::ChangeRecord},
            .save = [this](core::App& a, kf::Byte showRecall) {
                // The buffer holds the new team by now, so the old one is passed beside it. The
                // reseed mark follows the answer the guard gave when the form was opened.
                return SaveWrestlerEntry(a, showRecall, keptTeam_, true,
                                         entry_.reseedOnSave() ? ReseedMark::WeightAndStatus : ReseedMark::None);
            },
            .prime = [this](core::UpdateForm&) { return prime(); },
            .opened = [this](core::UpdateForm& f) { opened(f); },
            .check = [this](core::UpdateForm& f, ui::Id id) { return check(f, id); },
            .event = [this](core::UpdateForm& f, const ui::Event& e) { return event(f, e); },
            .saved = [this](core::UpdateForm&) {
                if (entry_.reseedOnSave()) entry_.tourneySeededNotice();
            },
        });
        form.run();
    }

private:
    // The guard comes before the form's files are taken.
    bool prime()
    {
        if (!entry_.open()) return false;
        uses_.emplace_back(app, app.Misc);
        uses_.emplace_back(app, app.Results);
        uses_.emplace_back(app, app.Team);
        uses_.emplace_back(app, app.Weights);
        uses_.emplace_back(app, app.xRef);
        // Must be read before the window opens, because the team field writes straight into
        // rec.TEAM.
        keptTeam_ = app.wrestlers.rec.TEAM.str();
        return true;
    }

    void opened(core::UpdateForm& f)
    {
        teams_.clear();
        // set() goes to the start of the abbreviation key and next() reads on from there, so the
        // list comes out in key order. NoRecord is the normal end of the file. Another error is
        // reported, and the teams read so far are still offered.
        int e = app.Team.set(records::TM_TMABBRVKEY);
        while (e == kf::Ok && (e = app.Team.next()) == kf::Ok) teams_.push_back(app.Team.rec.ABBRV.str());
        if (e != kf::Ok && e != kf::NoRecord) {
            core::ShowRetrievalError(app, "Team");
        }
        f.window().setItems(kWeightWrestlerTeam, teams_);
        if (core::IsRoundRobinWeight(app.Weights.rec)) f.window().disable(kWeightWrestlerScorer);
        // Teams can be added from here only while the tournament's status is no further than
        // OpenNotFullySetup; later the user has to pick one that exists.
        if (app.Misc.rec.STATUS > records::TourneyStatus::OpenNotFullySetup) f.window().disable(kWeightWrestlerAddTeam);
    }

    bool check(core::UpdateForm& f, ui::Id id)
    {
        if (id == kWeightWrestlerName) return entry_.nameAccepted(f);
        if (id == kWeightWrestlerTeam) return teamKnown();
        return true;
    }

    // A wrestler is saved only with a team the tournament has (a blank team included).
    bool teamKnown()
    {
        // The lookup goes through the Team buffer and, on success, leaves the wrestler's team
        // current there. A blank team gets no exemption: it is looked up like the others.
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = app.wrestlers.rec.TEAM;
        const int e = app.Team.get(records::TM_TMABBRVKEY);
        if (e == kf::Ok) return true;
        // An unknown abbreviation and a failed read both refuse the field; only the message
        // differs.
        if (e == kf::NotFound) {
            core::ShowStandardMessage(app, 11, "Team", "Team abbreviation");
        } else {
            core::ShowRetrievalError(app, "Team");
        }
        return false;
    }

    bool event(core::UpdateForm& f, const ui::Event& e)
    {
        if (e.accepted(kWeightWrestlerAddTeam)) {
            // The nested call runs as an insert while this form is serving a change. The request
            // code is therefore kept and put back whether the team was added or the call was
            // cancelled.
            const long request = app.RequestCode;
            // Only a completed insert extends the list. The abbreviation is taken from the Team
            // buffer, so this relies on UpdateTeam leaving the added team there.
            if (core::CallProcedure(app, core::InsertRecord, UpdateTeam) == core::RequestCompleted) {
                teams_.push_back(app.Team.rec.ABBRV.str());  // at the end, as added
                f.window().setItems(kWeightWrestlerTeam, teams_);
            }
            app.RequestCode = request;
            return true;
        }
        if (e.accepted(kWeightWrestlerPictureButton)) {
            ChoosePictureFile(app, "Select Wrestler", "JPEGS|*.jpg", app.wrestlers.rec.PICTUREFILENAME);
            return true;
        }
        return false;
    }

    core::App& app;
    WrestlerEntry entry_;
    std::deque<core::FileUse> uses_;
    // The team as it stood when the form opened, for the save.
    std::string keptTeam_;
    // The choices of the team list, kept so that an added team can be appended without reading the
    // file again.
    std::vector<std::string> teams_;
};

}  // namespace

void UpdateWeightWrestler(core::App& app) { UpdateWeightWrestlerForm(app).run(); }

}  // namespace entries
