#include "results/changes/winner_lock.h"

#include "results/advancing/format_copy_rules.h"

namespace results {

int WinnerChangeLocked(StepFiles& files, bool& locked)
{
    core::App& app = files.app();
    locked = app.Results.rec.WINNERCHANGE == 0;
    if (locked) return kf::Ok;
    KeptResults kept(app);
    if (const int e = files.readMatchWeight(); e != kf::Ok) return e;
    for (const int a : LinksCarriedBy(app.Weights.rec, kept.record().MCH)) {
        if (a > LastBout(app.Weights.rec)) continue;
        if (const int e = files.readMatch(a); e != kf::Ok) return e;
        if (app.Results.rec.WINNERCHANGE == 0) {
            locked = true;
            return kf::Ok;
        }
    }
    return kf::Ok;
}

}  // namespace results
