#include "tourney/change_formats/copy_tourney.h"

#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/tourney_numbers.h"
#include "tourney/format_sample/sample_tourney.h"
#include "tourney/new_tourney/classification_presets.h"
#include "tourney/new_tourney/new_weight_classes.h"
#include "tourney/new_tourney/weight_format_lists.h"
#include "tourney/new_tourney/tourney_misc_record.h"
#include "tourney/new_tourney/tourney_setup_form.h"
#include "tourney/verify/verify_tourney.h"
#include "tourney/weights/update_weight_class.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

namespace tourney {
namespace {

using enum TourneySetupForm::Control;
static_assert(kWeightList == CopyTourneyWeightList && kFormatList == CopyTourneyFormatList && kUp == CopyTourneyUpButton &&
              kDown == CopyTourneyDownButton);

ui::WindowSpec makeCopyTourneyWindow()
{
    std::vector<ui::ControlSpec> classifications;
    for (const WeightClassification& c : ChangeFormatsWeightPresets())
        classifications.push_back(ui::radio(0, std::string(c.radioText)));
    return {
        .caption = CopyTourneyCaption,
        .controls = {
            ui::entry(kName, "Name:", "s60").tip("tournament name"),
            ui::entry(kLocation, "Location:", "s40"),
            ui::entry(kDate, "Date:", "s30").tip("tournament date"),
            // A copy is always an open tournament.
            ui::prompt(0, "Tourney Format:"),
            ui::prompt(0, "OPEN"),
            ui::entry(kStart, "Start Match Number:", "n_6"),
            ui::group(0, "Selected Weights", {
                ui::list(kWeightList, {ui::column("Weight", 30, "s5"), ui::column("Format", 120, "s30")})
                    .lines(12)
                    .pageLoaded()
                    .alert(core::BrowseListKeys),
            }),
            ui::button(kInsert, "&Insert"),
            ui::button(kUp, "").icon("up"),
            ui::button(kDown, "").icon("down"),
            ui::button(kChange, "&Change"),
            ui::button(kDelete, "&Delete"),
            ui::group(0, "Formats", {ui::list(kFormatList, {ui::column("Format", 120, "s30")}).lines(12).pageLoaded()}),
            ui::option(kClassification, " Weight Classifications", std::move(classifications)),
            ui::button(kSetAll, "Set &All"),
            ui::button(kSetOne, "Set &One"),
            ui::button(kSample, "&Print/View Sample"),
            ui::button(kOk, "Ok").defaultButton(),
            ui::button(kCancel, "Cancel"),
        }};
}

const ui::WindowSpec& copyTourneyWindow()
{
    static const ui::WindowSpec window = makeCopyTourneyWindow();
    return window;
}

std::string threeDigits(short number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// What Change Formats borrows of the source tournament: its Misc buffer and pointer, and the
// names of its five files, the weights file named for the copy and the wrestler file for a
// copy of it, so the weight-class edits never write the source. Unless the copy was made,
// everything is given back and both copies removed on every road out (Cancel, a failure); the
// halt, which may come after the copy's Misc record made it, leaves its pending files to the
// next start, which puts them in place or removes them as Misc says.
class SourceTourney {
public:
    explicit SourceTourney(core::App& app)
        : app_(app),
          misc_(app.Misc.rec),
          pointer_(app.OpenTourneyPointer),
          names_{app.Weights.name(), app.Results.name(), app.Team.name(), app.wrestlers.name(), app.xRef.name()},
          wrestlerCopy_(app.dataFolder() / CopyTourneyWrestlerCopy)
    {
    }
    ~SourceTourney()
    {
        if (made_) return;
        nameSourceWrestlers();
        app_.Weights.close();
        // Whatever was built of the copy under its pending names goes.
        if (number_ != 0 && !kept_ && std::uncaught_exceptions() == unwinding_) core::RemovePendingFiles(app_, number_);
        std::size_t i = 0;
        for (kf::FileBase* f : files()) {
            f->close();
            f->setName(names_[i++]);
        }
        app_.Misc.rec = misc_;
        app_.OpenTourneyPointer = pointer_;
    }
    SourceTourney(const SourceTourney&) = delete;
    SourceTourney& operator=(const SourceTourney&) = delete;

    // The wrestler file is copied and named for its copy; the weights file is copied to the
    // copy's pending weights file and named for it. False after a message.
    bool takeCopies(short number)
    {
        app_.wrestlers.close();
        if (!copied(names_[3], wrestlerCopy_)) return false;
        app_.wrestlers.setName(wrestlerCopy_);
        app_.Weights.close();
        number_ = number;
        const std::filesystem::path weights = core::PendingFileName(core::TourneyFilePath(app_, "wt", number), number);
        if (!copied(names_[0], weights)) return false;
        app_.Weights.setName(weights);
        return true;
    }

    // The source wrestler file is named again and the copy goes: the builder reads the
    // source's wrestlers as they were.
    void nameSourceWrestlers()
    {
        app_.wrestlers.close();
        app_.wrestlers.setName(names_[3]);
        // A copy left behind is replaced by the next one.
        if (kf::Session::exists(wrestlerCopy_)) static_cast<void>(app_.session.remove(wrestlerCopy_));
    }

    // The copy was built and is the open tournament now.
    void made() { made_ = true; }
    // The copy's Misc record is there but its files could not all move into place: they stay
    // for the next start, and the source is given back.
    void keepCopy() { kept_ = true; }

private:
    std::array<kf::FileBase*, 5> files()
    {
        return {&app_.Weights, &app_.Results, &app_.Team, &app_.wrestlers, &app_.xRef};
    }

    bool copied(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        if (app_.session.copy(from, to) == kf::Ok) return true;
        core::SaveFileError(app_);
        core::ShowStandardMessageFor(app_, 30, from.string());
        return false;
    }

    core::App& app_;
    const records::Misc misc_;
    const long pointer_;
    const std::array<std::filesystem::path, 5> names_;
    const std::filesystem::path wrestlerCopy_;
    const int unwinding_ = std::uncaught_exceptions();
    short number_ = 0;
    bool made_ = false;
    bool kept_ = false;
};

class CopyTourneyForm : public TourneySetupForm {
public:
    CopyTourneyForm(core::App& a, SourceTourney& source, short number)
        : TourneySetupForm(a, copyTourneyWindow(), number, CustomClassification, false), source_(source)
    {
        // A copy is open whatever its formats hold: no forced-bye notice.
        notice_.checked = false;
    }

private:
    // The copy's Misc record in the buffer and its weight classes started over. False after a
    // message.
    bool prepare() override
    {
        ui::BusyCursor busy(app.rt);
        if (app.Misc.getAt(app.OpenTourneyPointer) != kf::Ok) {
            core::ShowRetrievalError(app, "Misc");
            return false;
        }
        records::Misc& m = app.Misc.rec;
        m.NAME = m.NAME.str() + " (copy)";
        m.OPENTRNY = records::TourneyKind::OpenTourney;
        m.TOURNEYNUM = number_;
        m.BRKPRINTYEAR = 1;
        m.BRKPRINTRECORD = 1;
        return ResetWeightClasses(app);
    }

    void opening() override { weightList_.firstPage(); }

    void noNeighbour() override { app.rt.beep(); }

    void accepted(ui::Id control) override
    {
        const kf::Byte applied = classification_;
        store(control);
        if (control == kClassification && classification_ != applied) classificationChosen();
    }

    bool okAllowed() override { return app.Weights.isOpen() && app.Weights.records() > 0; }

    void enableControls() override
    {
        w_.setEnabled(kOk, okAllowed());
        w_.setEnabled(kSetOne, !weightList_.empty() && !formatList_.empty());
    }

    // The classes of the chosen row, each on the default format; "Custom (?)" leaves none and
    // does not bring back the source's.
    void classificationChosen()
    {
        BuildWeightsFromClassification(app, ChangeFormatsWeightPresets(), classification_, DefaultFormatPointer,
                                       notice_);
        weightList_.firstPage();
    }

    void ok() override
    {
        if (!okAllowed()) return;
        if (VerifyTourney(app) == 0) return;
        const std::optional<kf::Byte> allSame = CheckAllSameFormat(app);
        weightList_.refill();
        if (!allSame) return;
        records::Misc& m = app.Misc.rec;
        m.ALLSAMEFORMAT = *allSame;
        m.STATUS = records::TourneyStatus::OpenNotFullySetup;
        m.VERSIONNUM(1) = app.DataVersion;
        // The copy's files first, under their pending names; the Misc record last, which makes
        // the tournament. A failure closes the window and gives the source back as it was.
        source_.nameSourceWrestlers();
        done_ = true;
        if (!brackets::BuildTourneyFiles(app, threeDigits(number_), kf::Short(start_))) return;
        if (!AddTourneyMiscRecord(app)) return;
        added_ = long(app.Misc.position());
        app.OpenTourneyPointer = added_;
        created_ = true;
    }

    SourceTourney& source_;
};

}  // namespace

void CopyTourney(core::App& app)
{
    app.RequestCode = 0;
    if (app.rt.message("Change Formats...", "You should backup tournament|before proceeding!||Do you wish to continue?",
                       ui::Icon::Exclamation, ui::Ok | ui::Cancel, ui::Ok) != ui::Ok)
        return;
    SourceTourney source(app);
    // No number left has been reported: nothing is copied.
    const short number = core::NextFreeTourneyNumber(app);
    if (number == 0) return;
    if (!source.takeCopies(number)) return;
    bool created = false;
    {
        CopyTourneyForm form(app, source, number);
        created = form.run();
    }  // every file of the form is given back here
    if (!created) return;
    if (MakeTourneyVisible(app, number))
        source.made();
    else
        source.keepCopy();  // made, its files kept for the next start: the source is open again
}

}  // namespace tourney
