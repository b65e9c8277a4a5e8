/*
 * Creates a tournament's weight classes and changes their formats and order, all through the one
 * Weights buffer. Operations on several existing classes collect record positions first and then
 * fetch each record by position, so saving cannot disturb the walk. Helpers report their own
 * errors and pass back false or an empty value, so callers just stop. The forced-bye notice
 * travels through these calls: operations on all classes clear its shown flag at the start, which
 * limits the warning to one per operation.
 */
#include "tourney/new_tourney/new_weight_classes.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "tourney/weights/format_copy.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace tourney {
namespace {

// Returns false in every case, so a caller can write "succeeded || readFailed(app)" and get both
// the message and the result.
bool readFailed(core::App& app)
{
    core::ShowRetrievalError(app, "Weights");
    return false;
}

bool saveFailed(core::App& app)
{
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 15, "Weights");
    return false;
}

// The record positions of every weight class, in record order or in number order.
bool collectWeights(core::App& app, const kf::KeyDecl* key, std::vector<WeightPosition>& found)
{
    // A null key walks in record order. An empty file is no error: the walk ends with NoRecord and
    // the result is true with nothing found.
    int e = key ? app.Weights.set(*key) : app.Weights.set();
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) found.push_back(app.Weights.position());
    return e == kf::NoRecord || readFailed(app);
}

// Gives the weight class at `weight` the format at `format`, checks it for forced byes and
// saves it. False after a message (a format that cannot be applied was reported by the apply).
bool applyAndSave(core::App& app, WeightPosition weight, long format, ForcedByeNotice& notice)
{
    if (app.Weights.getAt(weight) != kf::Ok) return readFailed(app);
    // The pointer must be in the buffer before the apply, which works on the current record. If
    // the apply fails nothing is put, so the stored class keeps its old format.
    app.Weights.rec.FORMATPTR = format;
    if (!ApplyFormatToWeight(app)) return false;
    if (!notice.shown) CheckFormatForcedByes(app, notice);
    return app.Weights.put() == kf::Ok || saveFailed(app);
}

// The neighbour of `weight` in number order: the record read after it going `direction`.
std::optional<WeightPosition> neighbourOf(core::App& app, WeightPosition weight, int direction, bool& failed)
{
    failed = false;
    // Walking from a record reads that record first.
    int e = app.Weights.setAt(records::WT_WTNUMBERKEY, weight);
    // With numbers 1, 2, 3, going up from 2 reads 2 and then 1. Going up from 1 reads 1 and then
    // meets NoRecord, which gives no neighbour and leaves failed false.
    for (int step = 0; e == kf::Ok && step < 2; ++step) e = direction < 0 ? app.Weights.previous() : app.Weights.next();
    if (e == kf::Ok) return app.Weights.position();
    // readFailed shows the message and returns false, so failed becomes true here.
    if (e != kf::NoRecord) failed = !readFailed(app);
    return std::nullopt;
}

bool renumber(core::App& app, WeightPosition weight, kf::Short number)
{
    if (app.Weights.getAt(weight) != kf::Ok) return readFailed(app);
    app.Weights.rec.NUMBER = number;
    return app.Weights.put() == kf::Ok || saveFailed(app);
}

}  // namespace

void CheckFormatForcedByes(core::App& app, ForcedByeNotice& notice)
{
    if (!notice.checked) return;
    // The smaller of the bracket size and the array's length bounds the scan, so a large bracket
    // never reads past FORCEBYE.
    const int lines = std::min<int>(core::FormatBracketSize(app), int(decltype(app.Weights.rec.FORCEBYE)::count));
    bool forced = false;
    for (int line = 1; line <= lines && !forced; ++line) forced = app.Weights.rec.FORCEBYE(line) != 0;
    if (!forced) return;
    // Changes the Misc buffer only; nothing is saved to the Misc file here.
    app.Misc.rec.OPENTRNY = records::TourneyKind::OpenTourney;
    notice.shown = true;
    app.rt.message("Notice!", "Format has 'Force Byes'|Tourney converted to OPEN", ui::Icon::Exclamation, ui::Ok,
                   ui::Ok);
}

bool BuildWeightsFromClassification(core::App& app, std::span<const WeightClassification> presets,
                                    int classification, long format, ForcedByeNotice& notice)
{
    notice.shown = false;
    kf::FileBase& file = app.Weights;
    // The file is closed and created anew, so the former classes are gone even when the
    // classification builds none.
    file.close();
    if (file.create() != kf::Ok || file.open(kf::Standard) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, file.name().string());
        return false;
    }
    app.Weights.clearBuffer();
    // A number outside the presets, or a preset without names such as the custom one, leaves an
    // empty open file and counts as success.
    if (classification < 1 || classification > int(presets.size())) return true;
    const WeightClassification& chosen = presets[std::size_t(classification - 1)];
    if (chosen.count() == 0) return true;

    app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
    app.Weights.rec.FORMATPTR = format;
    if (!ApplyFormatToWeight(app)) return false;
    // The format is applied once and the finished record is copied for each class. A preset of 14
    // names thus gives 14 records that differ only in CLASS and in NUMBER, 1 to 14.
    const records::Weights prepared = app.Weights.rec;
    for (int i = 1; i <= chosen.count(); ++i) {
        app.Weights.rec = prepared;
        app.Weights.rec.CLASS = chosen.classes[std::size_t(i - 1)];
        app.Weights.rec.NUMBER = kf::Short(i);
        if (app.Weights.add() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 14);
            return false;
        }
        if (!notice.shown) CheckFormatForcedByes(app, notice);
    }
    return true;
}

bool SetFormatOfAllWeights(core::App& app, long format, ForcedByeNotice& notice)
{
    notice.shown = false;
    std::vector<WeightPosition> weights;
    if (!collectWeights(app, nullptr, weights)) return false;
    // Each class is saved on its own, so a failure part way leaves the earlier classes with the
    // new format.
    for (WeightPosition weight : weights)
        if (!applyAndSave(app, weight, format, notice)) return false;
    return true;
}

bool SetFormatOfWeight(core::App& app, WeightPosition weight, long format, ForcedByeNotice& notice)
{
    // notice.shown is not cleared here, so a warning already given is not repeated when classes
    // are set one by one.
    return applyAndSave(app, weight, format, notice);
}

bool ResetWeightClasses(core::App& app)
{
    std::vector<WeightPosition> weights;
    if (!collectWeights(app, nullptr, weights)) return false;
    for (WeightPosition weight : weights) {
        if (app.Weights.getAt(weight) != kf::Ok) return readFailed(app);
        // FORMATPTR stays as it is: each class gets its own format applied again and only its
        // seeding state is reset.
        app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
        if (!ApplyFormatToWeight(app)) return false;
        if (app.Weights.put() != kf::Ok) return saveFailed(app);
    }
    return true;
}

std::optional<AlignedFormats> AlignTeamFormats(core::App& app, ForcedByeNotice& notice)
{
    notice.shown = false;
    std::vector<WeightPosition> weights;
    // Number order makes the class with the lowest number the one whose format the others take.
    if (!collectWeights(app, &records::WT_WTNUMBERKEY, weights)) return std::nullopt;
    AlignedFormats aligned;
    if (weights.empty()) return aligned;
    if (app.Weights.getAt(weights.front()) != kf::Ok) {
        readFailed(app);
        return std::nullopt;
    }
    // Pointer and name are copied out because the loop below overwrites the buffer with each class
    // it reads.
    const long shared = app.Weights.rec.FORMATPTR;
    aligned.sharedName = app.Weights.rec.FORMATNAME.str();
    for (std::size_t i = 1; i < weights.size(); ++i) {
        if (app.Weights.getAt(weights[i]) != kf::Ok) {
            readFailed(app);
            return std::nullopt;
        }
        // Formats are compared by name, not by pointer. Classes with formats A, B, A give one
        // change, and the two that already match are not rewritten.
        if (app.Weights.rec.FORMATNAME == aligned.sharedName) continue;
        if (!applyAndSave(app, weights[i], shared, notice)) return std::nullopt;
        ++aligned.changed;
    }
    return aligned;
}

WeightMove MoveWeightClass(core::App& app, WeightPosition weight, int direction)
{
    bool failed = false;
    const std::optional<WeightPosition> neighbour = neighbourOf(app, weight, direction, failed);
    if (failed) return WeightMove::Failed;
    if (!neighbour) return WeightMove::NoNeighbour;

    if (app.Weights.getAt(weight) != kf::Ok) {
        readFailed(app);
        return WeightMove::Failed;
    }
    // Both numbers are read before anything is written, since the exchange needs the old value of
    // each.
    const kf::Short mine = app.Weights.rec.NUMBER;
    if (app.Weights.getAt(*neighbour) != kf::Ok) {
        readFailed(app);
        return WeightMove::Failed;
    }
    const kf::Short theirs = app.Weights.rec.NUMBER;

    // WT:WTNUMBERKEY is unique: one of the two steps aside first. All three writes or none.
    if (app.session.beginTransaction({&app.Weights}, std::chrono::seconds(2)) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Weights", "Update");
        return WeightMove::Failed;
    }
    // For classes numbered 3 and 4, the first moves to SwapNumber, the second takes 3, and the
    // first then takes 4, so no two records share a number at any step.
    if (!renumber(app, weight, SwapNumber) || !renumber(app, *neighbour, mine) || !renumber(app, weight, theirs))
        return WeightMove::Failed;  // reporting rolled the transaction back
    if (app.session.commit() != kf::Ok) {
        saveFailed(app);
        return WeightMove::Failed;
    }
    return WeightMove::Moved;
}

std::optional<kf::Byte> CheckAllSameFormat(core::App& app)
{
    std::string reference;
    int e = app.Weights.set();
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) {
        const std::string& name = app.Weights.rec.FORMATNAME.str();
        // Blank names at the start are passed over until a name is found to compare with; after
        // that, a blank name counts as different.
        if (reference.empty()) {
            reference = name;
        } else if (name != reference) {
            return kf::Byte(0);
        }
    }
    if (e != kf::NoRecord) {
        readFailed(app);
        return std::nullopt;
    }
    // Also the answer when there are no classes at all, as nothing differed.
    return kf::Byte(1);
}

}  // namespace tourney
