/*
 * Runs the form that builds a tournament under pending file names and puts it in place only after
 * the form reports success. The number and pending names are settled before the form exists,
 * because preparing the form already creates the Weights file. Entries, defaults and checks share
 * the Misc buffer, and Ok turns that buffer into the record that makes the tournament exist.
 */
#include "tourney/new_tourney/new_tourney.h"

#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/app/tourney_numbers.h"
#include "tourney/format_sample/sample_tourney.h"
#include "tourney/new_tourney/classification_presets.h"
#include "tourney/new_tourney/new_tourney_defaults.h"
#include "tourney/new_tourney/new_weight_classes.h"
#include "tourney/new_tourney/weight_format_lists.h"
#include "tourney/new_tourney/tourney_misc_record.h"
#include "tourney/new_tourney/tourney_setup_form.h"
#include "tourney/tourney_files/delete_tourney.h"
#include "tourney/verify/verify_tourney.h"
#include "tourney/weights/update_weight_class.h"

#include <utility>

namespace tourney {
namespace {

using enum TourneySetupForm::Control;
// The form names its controls by enum while the header publishes the same four as constants; if
// they drift apart the build stops.
static_assert(kWeightList == NewTourneyWeightList && kFormatList == NewTourneyFormatList && kUp == NewTourneyUpButton &&
              kDown == NewTourneyDownButton);

ui::WindowSpec makeNewTourneyWindow()
{
    std::vector<ui::ControlSpec> classifications;
    // The radios follow the preset order, so the number of the chosen radio is the classification
    // number that BuildWeightsFromClassification expects, counted from 1.
    for (const WeightClassification& c : NewTourneyWeightPresets())
        classifications.push_back(ui::radio(0, std::string(c.radioText)));
    return {
        .caption = NewTourneyCaption,
        .controls = {
            ui::entry(kName, "Name:", "s60").tip("tournament name"),
            ui::entry(kLocation, "Location:", "s40"),
            ui::entry(kDate, "Date:", "s30").tip("tournament date"),
            ui::option(kKind, "Tourney format", {ui::radio(0, "Team", records::TourneyKind::TeamTourney),
                                                 ui::radio(0, "Open", records::TourneyKind::OpenTourney)}),
            ui::entry(kStart, "Starting Match Number:", "n_6"),
            ui::option(kClassification, " Weight Classifications", std::move(classifications)),
            ui::button(kInsert, "&Insert"),
            ui::button(kChange, "&Change"),
            ui::button(kDelete, "&Delete"),
            ui::button(kUp, "").icon("up"),
            ui::button(kDown, "").icon("down"),
            ui::group(0, "Selected Weights", {
                ui::list(kWeightList, {ui::column("Weight", 30, "s5"), ui::column("Format", 120, "s30")})
                    .lines(12)
                    .pageLoaded()
                    .alert(core::BrowseListKeys),
            }),
            ui::group(0, "Formats", {ui::list(kFormatList, {ui::column("Format", 120, "s30")}).lines(12).pageLoaded()}),
            ui::button(kSetAll, "Set &All"),
            ui::button(kSetOne, "Set &One"),
            ui::button(kSample, "&Print/View Sample"),
            ui::button(kOk, "Ok").defaultButton(),
            ui::button(kCancel, "Cancel"),
        }};
}

const ui::WindowSpec& newTourneyWindow()
{
    // Built on the first call and kept for the life of the program, so the reference stays valid
    // for every form opened later.
    static const ui::WindowSpec window = makeNewTourneyWindow();
    return window;
}

class NewTourneyForm : public TourneySetupForm {
public:
    NewTourneyForm(core::App& a, short number)
        : TourneySetupForm(a, newTourneyWindow(), number, DefaultClassification, true)
    {
    }

private:
    bool prepare() override
    {
        ui::BusyCursor busy(app.rt);
        records::Misc& m = app.Misc.rec;
        // SetNewTourneyDefaults leaves these three fields alone, so without clearing them here the
        // form would open with the text of the tournament last held in the buffer.
        m.NAME.clear();
        m.LOCATION.clear();
        m.DATE.clear();
        BuildWeightsFromClassification(app, NewTourneyWeightPresets(), classification_, DefaultFormatPointer, notice_);
        SetNewTourneyDefaults(m);
        return true;
    }

    // created_ turns true only at the very end of ok(), so every other way out of the form answers
    // as cancelled.
    void ended() override { call_.response = created_ ? core::RequestCompleted : core::RequestCancelled; }

    void noNeighbour() override { app.rt.sound(ui::Sound::Asterisk); }

    void accepted(ui::Id control) override
    {
        // Storing comes first because the two handlers read the kind from the Misc buffer and the
        // number from classification_, not from the controls.
        store(control);
        if (control == kKind) tourneyFormatChosen();
        if (control == kClassification) classificationChosen();
    }

    bool okAllowed() override
    {
        // Name, date and at least one weight class are required, the location is not. isOpen() is
        // tested before records() because a failed rebuild can leave the Weights file closed.
        const records::Misc& m = app.Misc.rec;
        return !m.NAME.blank() && !m.DATE.blank() && app.Weights.isOpen() && app.Weights.records() > 0;
    }

    void enableControls() override
    {
        w_.setEnabled(kOk, okAllowed());
        // Once a format with forced byes has turned the tournament into an open one, the kind is
        // locked so that it cannot go back to Team. A rebuild clears notice_.shown and frees the
        // control again. Set One needs an open tournament, since a team tournament keeps one
        // format for all classes.
        w_.setEnabled(kKind, !notice_.shown);
        w_.setEnabled(kSetOne, app.Misc.rec.OPENTRNY != records::TourneyKind::TeamTourney && !weightList_.empty() &&
                                   !formatList_.empty());
    }

    // Every weight class added, changed or moved before is discarded.
    void classificationChosen()
    {
        // The highlighted format carries over to the new classes, with the default format used
        // when none is highlighted.
        BuildWeightsFromClassification(app, NewTourneyWeightPresets(), classification_,
                                       lists_.highlightedFormat().value_or(DefaultFormatPointer), notice_);
        // The Weights file was created afresh, so the list starts again from its first page
        // instead of from a record that is gone.
        weightList_.firstPage();
        w_.select(kWeightList);
    }

    // Runs on every choice, changed or not: a team tournament has one format for all classes.
    void tourneyFormatChosen()
    {
        if (app.Misc.rec.OPENTRNY != records::TourneyKind::TeamTourney) return;
        const std::optional<AlignedFormats> aligned = AlignTeamFormats(app, notice_);
        // Refilled before the result is looked at, because a failure part way may already have
        // changed some classes. With no result the error was already reported, and with no class
        // changed there is nothing to announce.
        weightList_.refill();
        if (!aligned || aligned->changed == 0) return;
        app.rt.sound(ui::Sound::Exclamation);
        app.rt.message("Notice!", "All formats changed to:  " + aligned->sharedName, ui::Icon::Exclamation, ui::Ok,
                       ui::Ok);
    }

    void ok() override
    {
        if (!okAllowed()) return;
        records::Misc& m = app.Misc.rec;
        m.TOURNEYNUM = number_;
        // Zero means the summary was not confirmed: the form stays open and no file beyond Weights
        // has been made.
        if (VerifyTourney(app) == 0) return;
        const std::optional<kf::Byte> allSame = CheckAllSameFormat(app);
        // The check walks the whole Weights file and moves its buffer, so the list is filled again
        // even when the check failed.
        weightList_.refill();
        if (!allSame) return;
        m.ALLSAMEFORMAT = *allSame;
        m.STATUS = records::TourneyStatus::OpenNotFullySetup;
        m.VERSIONNUM(1) = app.DataVersion;
        // The files first, under their pending names; the Misc record last, which makes the
        // tournament.
        if (!brackets::CreateNewTourneyFiles(app, kf::Short(start_))) return;
        if (!AddTourneyMiscRecord(app)) {
            // Removes the four files just built so that a later Ok can build them again. Weights
            // is left out because the form stays open and still works on it.
            for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Results, &app.Team, &app.wrestlers, &app.xRef})
                (void)app.session.remove(f->name());
            w_.select(kName);
            return;
        }
        // The position is that of the record just added, so it has to be taken before anything
        // else moves the Misc file; it becomes the pointer to the open tournament.
        added_ = long(app.Misc.position());
        app.OpenTourneyPointer = added_;
        created_ = true;
        done_ = true;
    }
};

}  // namespace

void NewTourney(core::App& app)
{
    app.RequestCode = 0;
    const short number = core::NextFreeTourneyNumber(app);
    // Zero means no number is to be had; leaving here keeps the current file names and the open
    // tournament untouched.
    if (number == 0) return;
    // Every file of the new tournament is made under its pending name, the weight classes from
    // the start; Cancel, a failure or a kill leaves nothing of it that counts.
    core::SetPendingTourneyFileNames(app, number);
    bool created = false;
    {
        // The inner scope destroys the form, and with it its hold on the files, before they are
        // put in place or removed below.
        NewTourneyForm form(app, number);
        created = form.run();
    }  // every file of the form is given back here
    if (created && MakeTourneyVisible(app, number)) return;
    // Made but not in place: the next start puts its files in place.
    if (!created) core::RemovePendingFiles(app, number);
    // Reached after a cancel and also when a created tournament could not be put in place; in both
    // cases the program must show no tournament as open.
    app.Misc.rec.STATUS = records::TourneyStatus::UnOpened;
    app.Misc.rec.NAME = "Untitled";
    app.OpenTourneyPointer = 0;
}

}  // namespace tourney
