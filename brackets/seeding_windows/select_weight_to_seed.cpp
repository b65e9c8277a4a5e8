#include "brackets/seeding_windows/select_weight_to_seed.h"

#include "brackets/seeding_windows/seed_weight_window.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/lookups/weight_results.h"
#include "results/points/win_loss_records.h"

namespace brackets {
namespace {

using records::TourneyStatus::ReadyToEnterResults;

enum : ui::Id {
    kSelect = 1,
    kMethod,
    kAutomatic,
    kByPosition,
    kBySeed,
    kWeightList,
    kClose,
    kStatus,
    kWeights,
    kNotSeeded,
    kSeeded,
    kReseed,
};

// The status characters of a seeded weight class and of one to be reseeded.
constexpr const char* kSeededMark = "»";
constexpr const char* kReseedMark = "®";

const ui::WindowSpec kSelectWeightToSeedWindow{
    .caption = "Select Weight ...",
    .controls = {
        ui::button(kSelect, "Select &Wt"),
        // The radios carry the methods' values, not their places.
        ui::option(kMethod, "Seed Method",
                   {ui::radio(kAutomatic, "Automatic", records::SeedMethod::Automatic),
                    ui::radio(kByPosition, "Manual by Pos'n", records::SeedMethod::ManualByPosition),
                    ui::radio(kBySeed, "Manual by Seed", records::SeedMethod::ManualBySeed)}),
        ui::list(kWeightList, {ui::column("", 10, "s1", ui::Align::Center), ui::column("", 20, "s5")})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2}),
        ui::button(kClose, "Close"),
        ui::group(kStatus, "Seed Status",
                  {ui::string(kWeights, "Wts:", "n3"), ui::string(kNotSeeded, "Not Seeded:", "n3"),
                   ui::string(kSeeded, std::string("Seeded: ") + kSeededMark, "n3"),
                   ui::string(kReseed, std::string("Reseed: ") + kReseedMark, "n3")}),
    }};

std::string statusMark(kf::Byte state)
{
    switch (state) {
    case records::SeedState::Seeded: return kSeededMark;
    case records::SeedState::MustReseed: return kReseedMark;
    default: return "";
    }
}

void showCounts(ui::Window& w, const SeedCounts& c)
{
    w.setValue(kWeights, c.weights);
    w.setValue(kNotSeeded, c.notSeeded);
    w.setValue(kSeeded, c.seeded);
    w.setValue(kReseed, c.reseed);
}

}  // namespace

void SelectWeightToSeed(core::App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.STATUS > ReadyToEnterResults) {
        app.rt.message("Must Restart", "Tourney or weight must be restarted|before it can be reseeded!",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return;
    }
    core::FileUse misc(app, app.Misc);
    core::FileUse weights(app, app.Weights);
    // The seeding lists order wrestlers by their win percentages: the records first.
    if (!results::UpdateWinLossRecords(app)) return;
    SeedCounts counts;
    counts.weights = short(app.Weights.records());
    if (!CountSeedStates(app, counts)) return;

    ui::Window w(app.rt, kSelectWeightToSeedWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kWeightList,
        .row = [&] { return ui::Row{{statusMark(app.Weights.rec.HASSEEDED), app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kSelect, core::ChangeRecord}},  // the window's own: a double-click presses it
    });
    w.setValue(kMethod, app.Misc.rec.AUTOSEED);
    showCounts(w, counts);
    w.select(kSelect);
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kMethod)) {
            app.Misc.rec.AUTOSEED = kf::Byte(w.number(kMethod));
        } else if (e.accepted(kSelect)) {
            // The seed state is taken from the file, as another station may have changed it.
            if (!list.makeCurrent()) continue;
            const long weight = long(list.selectedPosition());
            const kf::Byte state = app.Weights.rec.HASSEEDED;
            const bool known = state == records::SeedState::NotSeeded || state == records::SeedState::MustReseed ||
                               state == records::SeedState::Seeded;
            if (!known || !CheckWeightReseedAllowed(app)) continue;
            SeedSelectedWeight(app, counts);
            if (!w.isOpen()) break;
            w.setValue(kMethod, app.Misc.rec.AUTOSEED);
            showCounts(w, counts);
            list.resetTo(weight);
        } else if (e.accepted(kClose)) {
            list.makeCurrent();
            break;
        } else if (e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

bool CountSeedStates(core::App& app, SeedCounts& counts)
{
    counts.notSeeded = counts.seeded = counts.reseed = 0;
    core::FileUse weights(app, app.Weights);
    const records::Weights buffer = app.Weights.rec;
    const kf::FileBase::Position current = app.Weights.position();
    static_cast<void>(app.Weights.set());  // the walk's next() reports a file it cannot walk
    int e;
    while ((e = app.Weights.next()) == kf::Ok) {
        switch (app.Weights.rec.HASSEEDED) {
        case records::SeedState::NotSeeded: ++counts.notSeeded; break;
        case records::SeedState::Seeded: ++counts.seeded; break;
        case records::SeedState::MustReseed: ++counts.reseed; break;
        default: break;
        }
    }
    const bool read = e == kf::NoRecord;
    if (!read) core::SaveFileError(app);
    if (current == 0 || app.Weights.getAt(current) != kf::Ok) app.Weights.rec = buffer;
    if (!read) core::ShowStandardMessageFor(app, 35, "Weights");
    return read;
}

bool CheckWeightReseedAllowed(core::App& app)
{
    // Neither the status nor the seed state tells: a single-weight restart or a reseed asked for
    // elsewhere lowers the status, and marks a class for reseeding, while it keeps its results.
    if (app.Misc.rec.STATUS <= ReadyToEnterResults) {
        switch (core::WeightResultsOf(app, app.Weights.rec.CLASS.view())) {
        case core::WeightResults::None: return true;
        case core::WeightResults::Unreadable: return false;
        case core::WeightResults::Held: break;
        }
    }
    app.rt.message("Must Restart", "This weight must be restarted|Before you can proceed!", ui::Icon::Exclamation, ui::Ok,
                   ui::Ok);
    return false;
}

void SeedSelectedWeight(core::App& app, SeedCounts& counts)
{
    const kf::Byte method = app.Misc.rec.AUTOSEED;
    SeedWeight(app);
    CountSeedStates(app, counts);  // a failure is reported; the counts shown are those read
    // The last weight class seeded reads the tournament's record again: the choice made in
    // the window stays.
    app.Misc.rec.AUTOSEED = method;
}

}  // namespace brackets
