#include "results/points/win_percentages.h"

#include "results/points/recount_files.h"
#include "results/points/win_loss_records.h"

namespace results {
namespace {

// Exact to four places: the scaled value rounded half up.
bool setPercentages(core::App& app, RecountFiles& files)
{
    auto& w = app.wrestlers;
    w.clearBuffer();
    if (w.set() != kf::Ok) return files.readFailed(w);
    int e;
    while ((e = w.next()) == kf::Ok) {
        const auto& wl = w.rec.WINLOSE;
        const long wins = wl(1, 1) + wl(1, 2);
        const long total = wins + wl(2, 1) + wl(2, 2);
        const long long scaled = total == 0 ? 0 : (wins * 1000000LL * 2 + total) / (2 * total);
        w.rec.WINLOSEPCT.setScaled(scaled);
        if (!files.write()) return false;
    }
    return e == kf::NoRecord || files.readFailed(w);
}

}  // namespace

bool RecalcWinPercentages(core::App& app)
{
    // One transaction: a durable commit per wrestler costs seconds for a full tournament, and a
    // failure half-way must leave no wrestler recounted. The recount joins it and reports its
    // own failure.
    bool done = false;
    {
        RecountFiles files(app, app.wrestlers, {});
        done = files.take(app.wrestlers) && files.take(app.xRef) && files.take(app.Results) && files.take(app.Weights) &&
               files.begin({&app.xRef, &app.Results, &app.Weights});
        if (done) done = UpdateWinLossRecords(app) && setPercentages(app, files) && files.commit();
        if (!done) files.report();
    }
    return done;
}

}  // namespace results
