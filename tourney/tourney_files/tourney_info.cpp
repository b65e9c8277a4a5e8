/*
 * Edits the open tournament's Misc record through a form whose controls are bound straight to the
 * record buffer. Before the window opens, run() snapshots the options that decide how brackets are
 * filled and finds out whether a weight class is seeded. While it is open, edits and ditto recalls
 * pass through optionChanged(), which may put an option back or record that a reseed was accepted.
 * That acceptance is kept in reseedAccepted_ and acted on in two steps around the save:
 * completing() lowers the status in the record, then saved() unseeds the weight classes.
 */
#include "tourney/tourney_files/tourney_info.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/update_form.h"
#include "core/lookups/weight_results.h"
#include "core/saves/record_saves.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tourney {
namespace {

// Ids start at 1 because the group boxes, which no code addresses, all carry 0.
enum : ui::Id {
    kInfoName = 1, kLocation, kInfoDate, kSheet,
    kGeneralTab, kSkip5th, kSkip7th, kPrintYear, kPrintRecord, kRandomByes, kShowByes, kFirstAdvance, kRestTime,
    kSeedState,
    kContactTab, kTourneyMgr, kOrganization, kAddress1, kAddress2, kCity, kState, kZip, kEmail, kLogoButton, kLogo,
    kChampionshipTab, kLastChampion, kLastPoints, kNowChampion, kNowPoints, kFastestFall, kFallTime,
    kOutstandingName, kOutstandingSchool, kPictureButton, kPicture,
    kPreNotesTab, kNotes, kPostNotesTab, kPressRelease,
    kInfoOk, kInfoCancel,
};

// Entries and check boxes take the ditto key.
ui::ControlSpec ditto(ui::ControlSpec c) { return c.alert({ui::Key::CtrlQuote}); }

// Only controls wrapped in ditto() ask for the ditto key; the memos, pictures and buttons do not.
const ui::WindowSpec kTourneyInfoWindow{
    .caption = "Tourney Info ...",
    .controls = {
        ditto(ui::entry(kInfoName, "Name:", "s60").tip("tournament name")),
        ditto(ui::entry(kLocation, "Location:", "s40")),
        ditto(ui::entry(kInfoDate, "Date:", "s30").tip("tournament date")),
        ui::sheet(kSheet, {
            ui::tab(kGeneralTab, "&General", {
                ui::group(0, "Initial Setup Info", {
                    ditto(ui::check(kSkip5th, "Eliminate 5th Place Match?")),
                    ditto(ui::check(kSkip7th, "Eliminate 7th Place Match?")),
                    ditto(ui::check(kPrintYear, "Print year on bracket?")),
                    ditto(ui::check(kPrintRecord, "Print record on bracket?")),
                    ditto(ui::check(kRandomByes, "Randomly Place Byes During Seeding")),
                    ditto(ui::check(kShowByes, "Display 1st round byes?")),
                    ditto(ui::check(kFirstAdvance, "Advance 1st Round Losers")),
                    ditto(ui::spin(kRestTime, "Min Time Between Matches:", "n3", 0, 999, 1)),
                    ui::prompt(kSeedState, "").hidden(),
                }),
            }),
            ui::tab(kContactTab, "Contact &Info", {
                ditto(ui::entry(kTourneyMgr, "Tourney Mgr:", "s65")),
                ditto(ui::entry(kOrganization, "Organization:", "s65")),
                ditto(ui::entry(kAddress1, "Address 1:", "s30")),
                ditto(ui::entry(kAddress2, "Address 2:", "s30")),
                ditto(ui::entry(kCity, "City:", "s25")),
                ditto(ui::entry(kState, "State:", "s2")),
                ditto(ui::entry(kZip, " Zip:", "n05")),
                ditto(ui::entry(kEmail, "E-Mail:", "s65")),
                ui::button(kLogoButton, "Select Tourney Logo"),
                ui::image(kLogo),
            }),
            ui::tab(kChampionshipTab, "&Championship", {
                ui::group(0, "Last Year", {
                    ditto(ui::entry(kLastChampion, "Team Champion:", "s30")),
                    ditto(ui::entry(kLastPoints, "Points Scored:", "n6.2")),
                }),
                ui::group(0, "This Year", {
                    ditto(ui::entry(kNowChampion, "Team Champion:", "s30")),
                    ditto(ui::entry(kNowPoints, "Points:", "n6.2")),
                    ditto(ui::entry(kFastestFall, "Fastest Fall:", "s25")),
                    ditto(ui::entry(kFallTime, "Time:", "t1")),
                }),
                ui::group(0, "Outstanding Wrestler", {
                    ditto(ui::entry(kOutstandingName, "Name:", "s25")),
                    ditto(ui::entry(kOutstandingSchool, "School:", "s25")),
                    ui::button(kPictureButton, "Outstanding Wrestler's Pic"),
                    ui::image(kPicture),
                }),
            }),
            ui::tab(kPreNotesTab, "P&reTourney Notes", {ui::memo(kNotes, "")}),
            ui::tab(kPostNotesTab, "P&ost Tourney Notes", {ui::memo(kPressRelease, "")}),
        }),
        ui::button(kInfoOk, "Ok").defaultButton(),
        ui::button(kInfoCancel, "Cancel"),
    },
    .statusZones = {-1}};

// The options that decide how brackets are filled: changed once weight classes are seeded,
// every weight class must be seeded again.
struct ReseedOption {
    // The member pointer lets one table serve both the snapshot in run() and the live value in
    // askReseed().
    ui::Id control;
    kf::Byte records::Misc::*field;
};
// A row's position here is also its index in remembered_. The random byes option is missing on
// purpose of the logic below: changing it raises no reseed question, although it is locked with
// the others after the start.
constexpr std::array<ReseedOption, 4> kReseedOptions{{
    {kSkip5th, &records::Misc::SKIP5TH},
    {kSkip7th, &records::Misc::SKIP7TH},
    {kShowByes, &records::Misc::SHOWBYES},
    {kFirstAdvance, &records::Misc::FIRSTADVANCE},
}};

// Options that can no longer change once the tournament has started.
constexpr std::array<ui::Id, 5> kStartedLocks{kFirstAdvance, kSkip5th, kSkip7th, kShowByes, kRandomByes};

// The two pictures are given only a way to load, so they show whatever name the buffer holds at
// that moment, and choosePicture() is what changes them.
std::vector<core::FormField> infoFields(core::App& app)
{
    // The fields refer to this buffer and not to a copy, which recallFromDitto() relies on when it
    // swaps the buffer's content for a moment.
    records::Misc& m = app.Misc.rec;
    return {
        {kInfoName, m.NAME},
        {kLocation, m.LOCATION},
        {kInfoDate, m.DATE},
        {kSkip5th, m.SKIP5TH},
        {kSkip7th, m.SKIP7TH},
        {kPrintYear, m.BRKPRINTYEAR},
        {kPrintRecord, m.BRKPRINTRECORD},
        {kRandomByes, m.RANDOMIZEBYES},
        {kShowByes, m.SHOWBYES},
        {kFirstAdvance, m.FIRSTADVANCE},
        {kRestTime, m.RESTTIME},
        {kTourneyMgr, m.TOURNEYMGR},
        {kOrganization, m.ORGANIZATION},
        {kAddress1, m.ADDRESS1},
        {kAddress2, m.ADDRESS2},
        {kCity, m.CITY},
        {kState, m.STATE},
        {kZip, m.ZIP},
        {kEmail, m.EMAIL},
        {kLogo, [&app] { return ui::Value(TourneyPicturePath(app, app.Misc.rec.LOGOFILENAME.str()).string()); }},
        // The outstanding wrestler is kept in last year's fields.
        {kLastChampion, m.LAS_TEAMCHAMPION},
        {kLastPoints, m.LAS_POINTS},
        {kNowChampion, m.NOW_TEAMCHAMPION},
        {kNowPoints, m.NOW_POINTS},
        {kFastestFall, m.NOW_FFWRESTLER},
        {kFallTime, m.NOW_FFTIME},
        {kOutstandingName, m.LAS_OUTSTANDINGWRESTLER},
        {kOutstandingSchool, m.LAS_SCHOOL},
        {kPicture,
         [&app] { return ui::Value(TourneyPicturePath(app, app.Misc.rec.OUTSTANDINGPICFILENAME.str()).string()); }},
        {kNotes, m.NOTES},
        {kPressRelease, m.PRESSRELEASE},
    };
}

// Used both to shorten a chosen path and to resolve a stored one, so the two stay inverse to each
// other.
std::filesystem::path imagesFolder(const core::App& app) { return app.ProgramFolder / "web" / "images"; }

class TourneyInfoForm {
public:
    explicit TourneyInfoForm(core::App& a) : app(a), fields_(infoFields(a)) {}

    void run()
    {
        // Weights stays in use until run() ends, because saved() walks the file from inside
        // form.run().
        core::FileUse weights(app, app.Weights);
        const records::Misc& m = app.Misc.rec;
        // Taken before the form can touch the buffer, since these are the values a refused change
        // goes back to.
        for (std::size_t i = 0; i < kReseedOptions.size(); ++i) remembered_[i] = m.*kReseedOptions[i].field;
        // From this status on the classes count as seeded without reading them; below it, a single
        // seeded class is enough and the file is searched. The comparison relies on status values
        // rising as the tournament advances.
        seeded_ = m.STATUS >= records::TourneyStatus::ReadyToEnterResults;
        if (!seeded_ && !readWhetherAnyWeightSeeded()) return;
        // The form only serves changes of the existing record. Its callbacks capture this object,
        // which outlives the form because both end with run().
        core::UpdateForm form(app, {
            .window = kTourneyInfoWindow,
            .file = app.Misc,
            .fields = fields_,
            .ok = kInfoOk,
            .cancel = kInfoCancel,
            .serves = {core::ChangeRecord},
            .save = core::UpdateMiscRecord,
            .showRecall = 1,
            .opened = [this](core::UpdateForm& f) { opened(f); },
            .check = [this](core::UpdateForm& f, ui::Id id) { return check(f, id); },
            .event = [this](core::UpdateForm& f, const ui::Event& e) { return event(f, e); },
            .completing = [this](core::UpdateForm& f) { return completing(f); },
            .saved = [this](core::UpdateForm& f) { saved(f); },
        });
        form.run();
    }

private:
    // Sets seeded_ when a weight class is seeded; false (after message 35) when the weight
    // classes cannot be read, so the form never offers the bracket options unguarded.
    bool readWhetherAnyWeightSeeded()
    {
        // A weight class marked for reseeding is not counted.
        int e = app.Weights.set();
        // The walk stops at the first seeded class, so the Weights buffer is left on that record.
        while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok)
            if (app.Weights.rec.HASSEEDED == records::SeedState::Seeded) {
                seeded_ = true;
                return true;
            }
        // NoRecord is the normal end of the walk and also covers an empty file; seeded_ then stays
        // false.
        if (e == kf::NoRecord) return true;
        core::ShowRetrievalError(app, "Weights");
        return false;
    }

    void opened(core::UpdateForm& f)
    {
        ui::Window& w = f.window();
        if (seeded_) {
            w.setText(kSeedState, "Some/All weights have been seeded");
            w.unhide(kSeedState);
        }
        // Once results are being entered the bracket options are locked outright, so the reseed
        // question matters only before that.
        if (app.Misc.rec.STATUS >= records::TourneyStatus::EnteringResults) {
            for (ui::Id id : kStartedLocks) w.disable(id);
        } else {
            for (ui::Id id : {kFirstAdvance, kShowByes, kRandomByes}) w.enable(id);
            // The 7th place option is open only while a 5th place match is held, the same rule
            // optionChanged() applies after each edit.
            w.setEnabled(kSkip7th, app.Misc.rec.SKIP5TH == 0);
        }
    }

    bool check(core::UpdateForm& f, ui::Id id)
    {
        if (id == kInfoName && app.Misc.rec.NAME.blank()) {
            // A tournament without a name could not be told apart in Open Tourney.
            app.rt.beep();
            app.rt.message("N O T I C E", "The tournament needs a name.", ui::Icon::Exclamation, ui::Ok, ui::Ok);
            return false;
        }
        // Called for every control that passes; those that are not bracket options fall through
        // without effect.
        optionChanged(f, id);
        return true;
    }

    void optionChanged(core::UpdateForm& f, ui::Id id)
    {
        // The question comes first because it may put SKIP5TH back. Say it goes from 0 to 1 and
        // the user cancels: it is 0 again below, so SKIP7TH is untouched and stays open. If
        // accepted, SKIP7TH becomes 1 and its box is disabled.
        askReseed(f, id);
        if (id == kSkip5th) {
            // No 5th-place match means no 7th-place match.
            if (app.Misc.rec.SKIP5TH != 0) app.Misc.rec.SKIP7TH = 1;
            f.window().setEnabled(kSkip7th, app.Misc.rec.SKIP5TH == 0);
        }
    }

    void askReseed(core::UpdateForm& f, ui::Id id)
    {
        const auto option = std::find_if(kReseedOptions.begin(), kReseedOptions.end(),
                                         [id](const ReseedOption& o) { return o.control == id; });
        // One acceptance covers all later option changes in this form, as every class will be
        // unseeded anyway.
        if (option == kReseedOptions.end() || reseedAccepted_) return;
        // A reference into the record buffer, so assigning to it undoes the user's edit.
        kf::Byte& value = app.Misc.rec.*option->field;
        // The row's position picks the snapshot: kShowByes is the third row and so uses
        // remembered_[2].
        kf::Byte& remembered = remembered_[std::size_t(option - kReseedOptions.begin())];
        // Setting an option back to its earlier value asks nothing.
        if (value == remembered) return;
        // A class with results keeps the draw it was wrestled on until it is restarted, whatever
        // the status: a single-weight restart or a reseed asked for elsewhere lowers it.
        std::vector<std::string> held;
        // The change is also undone when the results cannot be looked up; the list of classes is
        // shown only if there is one.
        if (!core::WeightsWithResults(app, held) || !held.empty()) {
            if (!held.empty()) core::ShowMustRestartWeights(app, held);
            value = remembered;
            return;
        }
        // With nothing seeded there is no draw to lose, and the change stands without a question.
        if (!seeded_) return;
        const ui::Button answer = app.rt.message("Must Reseed", "Change made will force you to|Reseed all weights!",
                                                 ui::Icon::Exclamation, ui::Ok | ui::Cancel, ui::Cancel);
        // Any answer but Ok restores the option and leaves the status alone.
        if (answer != ui::Ok) {
            value = remembered;
            return;
        }
        reseedAccepted_ = true;
        // This changes the buffer only; a cancelled form stores neither the status nor the
        // unseeding.
        app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
        remembered = value;
        ui::Window& w = f.window();
        w.setText(kSeedState, "Must Reseed all Weights");
        w.setColor(kSeedState, ui::colors::Red);
        w.setBold(kSeedState, true);
        w.unhide(kSeedState);
    }

    bool event(core::UpdateForm& f, const ui::Event& e)
    {
        if (e.accepted(kLogoButton)) {
            choosePicture(app.Misc.rec.LOGOFILENAME);
            return true;
        }
        if (e.accepted(kPictureButton)) {
            choosePicture(app.Misc.rec.OUTSTANDINGPICFILENAME);
            return true;
        }
        if (e.alert(ui::Key::CtrlQuote)) {
            recallFromDitto(f, e.control);
            return true;
        }
        return false;
    }

    // The ditto key copies the field's value from the record as this form last completed it.
    void recallFromDitto(core::UpdateForm& f, ui::Id id)
    {
        for (const core::FormField& field : fields_) {
            // A field without a store function cannot take a recalled value and is passed over.
            if (field.control != id || !field.store) continue;
            // load() reads from the Misc buffer, so the ditto record is put there just long enough
            // to read one value. The whole current record is kept and put back, which preserves
            // unsaved edits in the other fields.
            const records::Misc current = app.Misc.rec;
            app.Misc.rec = app.TourneyInfoDitto;
            const ui::Value recalled = field.load();
            app.Misc.rec = current;
            field.store(recalled);
            // A recalled option must face the same reseed question as one changed by hand.
            optionChanged(f, id);
            return;
        }
    }

    void choosePicture(kf::Str<65>& bound)
    {
        ui::FileDialog dialog;
        dialog.title = "Choose a File";
        dialog.filter = "JPEGs|*.jpg";
        dialog.folder = imagesFolder(app);
        // Only the file name is offered, even when the stored path is absolute and lies in another
        // folder.
        if (!bound.blank()) dialog.name = TourneyPicturePath(app, bound.str()).filename().string();
        const std::optional<std::filesystem::path> chosen = app.rt.chooseFile(dialog);
        if (!chosen) return;
        // A picture in the images folder is kept by its name there, so the program folder can move.
        std::filesystem::path stored = *chosen;
        const std::filesystem::path inImages = chosen->lexically_relative(imagesFolder(app));
        // The relative path is empty when the two share no root, and starts with ".." when the
        // picture lies outside. So sub/logo.jpg below the images folder is stored as that, while a
        // picture one level above keeps its full path.
        if (!inImages.empty() && *inImages.begin() != "..") stored = inImages;
        const std::string before = bound.str();
        if (!bound.assign(stored.string())) {
            // The old name is put back whatever the failed assignment left in the field.
            bound = before;
            app.rt.beep();
            app.rt.message("N O T I C E",
                           "The name of that picture is longer than 65 characters.|Copy it into the " +
                               imagesFolder(app).string() + " folder and choose it there.",
                           ui::Icon::Exclamation, ui::Ok, ui::Ok);
        }
    }

    bool completing(core::UpdateForm&)
    {
        // Copied before the save, so these values can be recalled even if the save then fails.
        app.TourneyInfoDitto = app.Misc.rec;
        // A version reloaded after another station's save still has to reseed.
        if (reseedAccepted_) app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
        return true;
    }

    // The weight classes become unseeded only once the record with status 1 is stored: a save
    // that is given up leaves the record and the weight classes as they were.
    void saved(core::UpdateForm&)
    {
        if (!reseedAccepted_) return;
        int e = app.Weights.set();
        while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) {
            app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
            // The result of put() drives the loop: the first failure ends it, with the classes
            // before it already unseeded.
            e = app.Weights.put();
        }
        // Reaching the end is success; a failed set, read or write goes on to the message.
        if (e == kf::NoRecord) return;
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, "Weights");
    }

    core::App& app;
    std::vector<core::FormField> fields_;
    // Indexed like kReseedOptions.
    std::array<kf::Byte, kReseedOptions.size()> remembered_{};
    // Settled before the window opens and not changed afterwards.
    bool seeded_ = false;
    // Goes from false to true once and is never reset, so one object serves one run of the form.
    bool reseedAccepted_ = false;
};

}  // namespace

std::filesystem::path TourneyPicturePath(const core::App& app, const std::string& stored)
{
    // Without this a blank name would resolve to the images folder itself.
    if (stored.empty()) return {};
    const std::filesystem::path name(stored);
    return name.is_absolute() ? name : imagesFolder(app) / name;
}

void TourneyInfo(core::App& app) { TourneyInfoForm(app).run(); }

}  // namespace tourney
