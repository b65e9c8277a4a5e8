#include "tourney/weights/update_weight_class.h"

#include "core/app/standard_messages.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "tourney/weights/format_copy.h"

namespace tourney {
namespace {

enum : ui::Id { kClass = 1, kWeightClassOk, kWeightClassCancel };

const ui::WindowSpec kUpdateWeightClassWindow{
    .caption = "Update Weight Class...",
    .controls = {
        ui::entry(kClass, "Wt Class:", "s5"),
        ui::button(kWeightClassOk, "Ok").defaultButton(),
        ui::button(kWeightClassCancel, "Cancel"),
    },
    .statusZones = {-1}};

// One after the highest number in use, 1 for an empty file. Counting the records instead
// would hand out the number of the last class once a class in the middle was deleted. The
// buffer and the walking place of Weights are kept. false, after message 35, when the file
// cannot be read.
bool NextWeightNumber(core::App& app, kf::Short& number)
{
    const records::Weights kept = app.Weights.rec;
    const kf::Place place = app.Weights.savePlace();
    int e = app.Weights.set(records::WT_WTNUMBERKEY);
    if (e == kf::Ok) e = app.Weights.previous();
    const kf::Short highest = e == kf::Ok ? app.Weights.rec.NUMBER : kf::Short(0);
    if (e != kf::Ok && e != kf::NoRecord) {
        core::ShowRetrievalError(app, "Weights");
    }
    app.Weights.rec = kept;
    app.Weights.restorePlace(place);
    number = kf::Short(highest + 1);
    return e == kf::Ok || e == kf::NoRecord;
}

// An insert starts from a class of its own number with the default format; a format that
// cannot be applied has been reported and ends the insert.
bool PrimeNewWeightClass(core::UpdateForm& form)
{
    if (form.request() != core::InsertRecord) return true;
    core::App& app = form.app;
    kf::Short number = 0;
    if (!NextWeightNumber(app, number)) return false;
    app.Weights.rec.CLASS = "";
    app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
    app.Weights.rec.NUMBER = number;
    app.Weights.rec.FORMATPTR = DefaultFormatPointer;
    return ApplyFormatToWeight(app);
}

}  // namespace

void UpdateWeightClass(core::App& app)
{
    core::UpdateForm form(app, {
        .window = kUpdateWeightClassWindow,
        .file = app.Weights,
        .fields = {{kClass, app.Weights.rec.CLASS}},
        .ok = kWeightClassOk,
        .cancel = kWeightClassCancel,
        .save = core::UpdateWeightRecord,
        .remove = core::DeleteWeightRecord,
        .snapshot = core::SnapWeightKey,
        .keyNames = {{&records::WT_WEIGHTKEY, "WT:WeightKey"}, {&records::WT_WTNUMBERKEY, "WT:WtNumberKey"}},
        .prime = PrimeNewWeightClass,
    });
    form.run();
}

}  // namespace tourney
