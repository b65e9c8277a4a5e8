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
    kWeight = 1, kSheet, kGeneralTab, kName, kTeam, kAddTeam, kYear, kComment, kScorer, kWon, kLost,
    kPhotoTab, kPictureButton, kPicture, kOk, kCancel,
};

const ui::WindowSpec kUpdateWrestlerWindow{
    .caption = "Update Wrestler",
    .controls = {
        ui::string(kWeight, "Wt:", "s5"),
        ui::sheet(kSheet, {
            ui::tab(kGeneralTab, "&General", {
                ui::entry(kName, "Name:", "s22").tip("last name"),
                ui::combo(kTeam, "Team:", "s8"),
                ui::button(kAddTeam, " &Add Team"),
                ui::entry(kYear, "Year:", "s4"),
                ui::entry(kComment, "Comment:", "s25"),
                ui::check(kScorer, "Scorer").tip("team scorer?"),
                ui::spin(kWon, "Won:", "n3", 0, 255),
                ui::spin(kLost, "Lost:", "n3", 0, 255),
            }),
            ui::tab(kPhotoTab, "&Photo", {
                ui::button(kPictureButton, "Select Wrestler Pic"),
                ui::image(kPicture),
            }),
        }),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    },
    .statusZones = {-1}};

class UpdateWeightWrestlerForm {
public:
    explicit UpdateWeightWrestlerForm(core::App& a) : app(a), entry_(a, 1) {}

    void run()
    {
        records::WrestlerLayout& w = app.wrestlers.rec;
        core::UpdateForm form(app, {
            .window = kUpdateWrestlerWindow,
            .file = app.wrestlers,
            .fields = {
                {kWeight, [this] { return ui::Value(app.Weights.rec.CLASS.str()); }},
                {kName, w.NAME},
                {kTeam, w.TEAM},
                {kYear, w.YEAR},
                {kComment, w.COMMENT},
                {kScorer, w.SCORER},
                {kWon, w.WINLOSE(1, 1)},
                {kLost, w.WINLOSE(2, 1)},
                {kPicture, [this] { return ui::Value(PictureFileShown(app, app.wrestlers.rec.PICTUREFILENAME)); }},
            },
            .ok = kOk,
            .cancel = kCancel,
            .serves = {core::ChangeRecord},
            .save = [this](core::App& a, kf::Byte showRecall) {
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
        keptTeam_ = app.wrestlers.rec.TEAM.str();
        return true;
    }

    void opened(core::UpdateForm& f)
    {
        teams_.clear();
        int e = app.Team.set(records::TM_TMABBRVKEY);
        while (e == kf::Ok && (e = app.Team.next()) == kf::Ok) teams_.push_back(app.Team.rec.ABBRV.str());
        if (e != kf::Ok && e != kf::NoRecord) {
            core::ShowRetrievalError(app, "Team");
        }
        f.window().setItems(kTeam, teams_);
        if (core::IsRoundRobinWeight(app.Weights.rec)) f.window().disable(kScorer);
        if (app.Misc.rec.STATUS > records::TourneyStatus::OpenNotFullySetup) f.window().disable(kAddTeam);
    }

    bool check(core::UpdateForm& f, ui::Id id)
    {
        if (id == kName) return entry_.nameAccepted(f);
        if (id == kTeam) return teamKnown();
        return true;
    }

    // A wrestler is saved only with a team the tournament has (a blank team included).
    bool teamKnown()
    {
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = app.wrestlers.rec.TEAM;
        const int e = app.Team.get(records::TM_TMABBRVKEY);
        if (e == kf::Ok) return true;
        if (e == kf::NotFound) {
            core::ShowStandardMessage(app, 11, "Team", "Team abbreviation");
        } else {
            core::ShowRetrievalError(app, "Team");
        }
        return false;
    }

    bool event(core::UpdateForm& f, const ui::Event& e)
    {
        if (e.accepted(kAddTeam)) {
            const long request = app.RequestCode;
            if (core::CallProcedure(app, core::InsertRecord, UpdateTeam) == core::RequestCompleted) {
                teams_.push_back(app.Team.rec.ABBRV.str());  // at the end, as added
                f.window().setItems(kTeam, teams_);
            }
            app.RequestCode = request;
            return true;
        }
        if (e.accepted(kPictureButton)) {
            ChoosePictureFile(app, "Select Wrestler", "JPEGS|*.jpg", app.wrestlers.rec.PICTUREFILENAME);
            return true;
        }
        return false;
    }

    core::App& app;
    WrestlerEntry entry_;
    std::deque<core::FileUse> uses_;
    std::string keptTeam_;
    std::vector<std::string> teams_;
};

}  // namespace

void UpdateWeightWrestler(core::App& app) { UpdateWeightWrestlerForm(app).run(); }

}  // namespace entries
