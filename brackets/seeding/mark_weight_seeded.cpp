/*
 * Stores one weight class as seeded, then walks the Weights file for a class in another state and,
 * finding none, moves the tournament on to result entry.
 */
#include "brackets/seeding/mark_weight_seeded.h"

#include "brackets/seeding/seeding_io.h"
#include "core/app/open_data_file.h"

namespace brackets {

bool MarkWeightSeeded(core::App& app)
{
    auto& weights = app.Weights;
    weights.rec.HASSEEDED = records::SeedState::Seeded;
    // Stored before the walk, which reads the file and would otherwise meet this class in its old
    // state.
    if (weights.put() != kf::Ok) return WriteFailed(app, weights);
    const kf::FileBase::Position noted = weights.position();

    bool every = true;
    static_cast<void>(weights.set());  // the walk's next() reports a file it cannot walk
    int e;
    while ((e = weights.next()) == kf::Ok)
        if (weights.rec.HASSEEDED != records::SeedState::Seeded) {
            every = false;
            break;
        }
    if (e != kf::Ok && e != kf::NoRecord) return ReadFailed(app, weights);

    if (every) {
        core::FileUse tourney(app, app.Misc);
        if (app.Misc.getAt(app.OpenTourneyPointer) != kf::Ok) return ReadFailed(app, app.Misc);
        app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
        if (app.Misc.put() != kf::Ok) return WriteFailed(app, app.Misc);
    }
    // The walk has replaced the buffer, and FinishRoundRobin still takes SIZE from this class
    // afterwards.
    return weights.getAt(noted) == kf::Ok || ReadFailed(app, weights);
}

}  // namespace brackets
