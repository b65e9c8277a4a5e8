#include "results/changes/winner_lock.h"

#include "results/advancing/format_copy_rules.h"

#include <vector>

namespace results {

int WinnerChangeLocked(StepFiles& files, bool& locked)
{
    core::App& app = files.app();
    locked = app.Results.rec.WINNERCHANGE == 0;
    if (locked) return kf::Ok;
    KeptResults kept(app);
    if (const int e = files.readMatchWeight(); e != kf::Ok) return e;
    const records::Weights& w = app.Weights.rec;
    const int m = kept.record().MCH;
    std::vector<int> carried = LinksCarriedBy(w, m);
    // A linked match this one feeds is resolved again with the new wrestler the moment he
    // arrives, so it counts as carried along too.
    for (const SlotRef to : {WinnerDestination(w, m), LoserDestination(w, m)})
        if (ResolvedByLink(w, to.match)) carried.push_back(to.match);
    for (const int a : carried) {
        if (a > LastBout(w)) continue;
        if (const int e = files.readMatch(a); e != kf::Ok) return e;
        if (app.Results.rec.WINNERCHANGE == 0) {
            locked = true;
            return kf::Ok;
        }
    }
    return kf::Ok;
}

}  // namespace results
