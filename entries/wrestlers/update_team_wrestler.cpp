/*
 * Runs the edit form on the wrestler already in the wrestlers buffer, with his team shown but not
 * editable. One form object serves one call: run() hands core::UpdateForm a set of callbacks,
 * which lean on WrestlerEntry for the bye and name rules and on SaveWrestlerEntry for the write.
 * prime() has to succeed first, because it makes the weight class current and sets the flags that
 * the later callbacks read. The fields work on the record buffer itself, so the name check and the
 * save see what was typed.
 */
#include "entries/wrestlers/update_team_wrestler.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "entries/pictures/picture_choice.h"
#include "entries/saves/entry_saves.h"
#include "entries/wrestlers/wrestler_entry.h"

#include <deque>

namespace entries {
namespace {

enum : ui::Id {
    kTeamWrestlerTeamName = 1, kTeamWrestlerWeight, kTeamWrestlerSheet, kTeamWrestlerGeneralTab, kTeamWrestlerName,
    kTeamWrestlerYear, kTeamWrestlerComment, kTeamWrestlerScorer, kTeamWrestlerWon, kTeamWrestlerLost,
    kTeamWrestlerPhotoTab, kTeamWrestlerPictureButton, kTeamWrestlerPicture, kTeamWrestlerOk, kTeamWrestlerCancel,
};

const ui::WindowSpec kUpdateWrestlersWindow{
    .caption = "Update Wrestlers ...",
    .controls = {
        ui::string(kTeamWrestlerTeamName, "Team:", "s30"),
        ui::string(kTeamWrestlerWeight, "Wt:", "s5"),
        ui::sheet(kTeamWrestlerSheet, {
            ui::tab(kTeamWrestlerGeneralTab, "&General", {
                ui::entry(kTeamWrestlerName, "Name:", "s22").tip("last name"),
                ui::entry(kTeamWrestlerYear, "Year:", "s4"),
                ui::entry(kTeamWrestlerComment, "Comment:", "s25"),
                ui::check(kTeamWrestlerScorer, "Scorer").tip("team scorer?"),
                ui::spin(kTeamWrestlerWon, "Won:", "n3", 0, 255),
                ui::spin(kTeamWrestlerLost, "Lost:", "n3", 0, 255),
            }),
            ui::tab(kTeamWrestlerPhotoTab, "&Photo", {
                ui::button(kTeamWrestlerPictureButton, "Select Wrestler's Pic"),
                ui::image(kTeamWrestlerPicture),
            }),
        }),
        ui::button(kTeamWrestlerOk, "Ok").defaultButton(),
        ui::button(kTeamWrestlerCancel, "Cancel"),
    },
    .statusZones = {-1}};

class UpdateTeamWrestlerForm {
public:
    // The 0 is the clearTeam argument: a wrestler turned into a bye from this form keeps his team.
    explicit UpdateTeamWrestlerForm(core::App& a) : app(a), entry_(a, 0) {}

    void run()
    {
        records::WrestlerLayout& w = app.wrestlers.rec;
        core::UpdateForm form(app, {
            .window = kUpdateWrestlersWindow,
            .file = app.wrestlers,
            .fields = {
                {kTeamWrestlerTeamName, [this] { return ui::Value(teamName_); }},
                {kTeamWrestlerWeight, w.WEIGHT},
                {kTeamWrestlerName, w.NAME},
                {kTeamWrestlerYear, w.YEAR},
                {kTeamWrestlerComment, w.COMMENT},
                {kTeamWrestlerScorer, w.SCORER},
                {kTeamWrestlerWon, w.WINLOSE(1, 1)},
                {kTeamWrestlerLost, w.WINLOSE(2, 1)},
                {kTeamWrestlerPicture, [this] { return ui::Value(PictureFileShown(app, app.wrestlers.rec.PICTUREFILENAME)); }},
            },
            .ok = kTeamWrestlerOk,
            .cancel = kTeamWrestlerCancel,
            .serves = {core::ChangeRecord},
            .save = [this](core::App& a, kf::Byte showRecall) {
                // There is no old team to hand over, since this form cannot change it. The reseed
                // flag was settled by entry_.open() in prime(), so the mark stays None unless a
                // bye was opened and the guard answered ChangeMustReseed.
                return SaveWrestlerEntry(a, showRecall, {}, false,
                                         entry_.reseedOnSave() ? ReseedMark::WeightAndStatusAbove1 : ReseedMark::None);
            },
            .prime = [this](core::UpdateForm&) { return prime(); },
            .opened = [this](core::UpdateForm& f) {
                if (core::IsRoundRobinWeight(app.Weights.rec)) f.window().disable(kTeamWrestlerScorer);
            },
            .check = [this](core::UpdateForm& f, ui::Id id) { return id != kTeamWrestlerName || entry_.nameAccepted(f); },
            .event = [this](core::UpdateForm&, const ui::Event& e) {
                if (!e.accepted(kTeamWrestlerPictureButton)) return false;
                ChoosePictureFile(app, "Select Wrestler Pic", "JPEGs|*.jpg", app.wrestlers.rec.PICTUREFILENAME);
                return true;
            },
            .saved = [this](core::UpdateForm&) {
                if (entry_.reseedOnSave()) entry_.tourneySeededNotice();
            },
        });
        form.run();
    }

private:
    // The wrestler's weight class made current, the guard, then the form's files.
    bool prime()
    {
        // entry_.open() and the round-robin test in opened need the wrestler's own class in the
        // Weights buffer, so it is fetched unless it is there already. This FileUse lasts only for
        // the block; the form takes its own further down.
        if (!(app.Weights.rec.CLASS == app.wrestlers.rec.WEIGHT.view())) {
            core::FileUse weights(app, app.Weights);
            app.Weights.clearBuffer();
            app.Weights.rec.CLASS = app.wrestlers.rec.WEIGHT;
            const int e = app.Weights.get(records::WT_WEIGHTKEY);
            // A class that is not on file does not stop the form; another error is reported and
            // ends it.
            if (e != kf::Ok && e != kf::NotFound) {
                core::ShowRetrievalError(app, "Weights");
                return false;
            }
        }
        if (!entry_.open()) return false;
        // A deque builds each FileUse in place and does not move the earlier ones as it grows.
        // They are held until the form object is destroyed.
        uses_.emplace_back(app, app.Misc);
        uses_.emplace_back(app, app.Results);
        uses_.emplace_back(app, app.Team);
        uses_.emplace_back(app, app.Weights);
        uses_.emplace_back(app, app.xRef);
        // The team's name for the display.
        const records::TeamLayout kept = app.Team.rec;
        // The lookup overwrites the Team buffer, so the record found there is copied first and put
        // back afterwards. A team that is not found and a failed read both give an empty name,
        // with no message.
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = app.wrestlers.rec.TEAM;
        teamName_ = app.Team.get(records::TM_TMABBRVKEY) == kf::Ok ? app.Team.rec.NAME.str() : std::string();
        app.Team.rec = kept;
        return true;
    }

    core::App& app;
    WrestlerEntry entry_;
    std::deque<core::FileUse> uses_;
    // Kept apart from the Team buffer, which no longer holds this team once prime() has restored
    // it.
    std::string teamName_;
};

}  // namespace

void UpdateTeamWrestler(core::App& app) { UpdateTeamWrestlerForm(app).run(); }

}  // namespace entries
