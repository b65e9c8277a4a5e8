/*
 * Turns a decided match's end into an earliest start for the matches it feeds, as a day and a time
 * compared together. The decided match is worked from through KeptResults, because readMatch loads
 * each next match into the same Results buffer.
 */
#include "results/entry/next_match_start_times.h"

#include "core/records/clock_values.h"
#include "results/advancing/format_copy_rules.h"

#include <utility>

namespace results {

int SetNextMatchStartTimes(StepFiles& files)
{
    core::App& app = files.app();
    KeptResults kept(app);
    const records::Results& decided = kept.record();
    const records::Weights& w = app.Weights.rec;

    long long t = decided.ENDTIME + static_cast<long long>(app.Misc.rec.RESTTIME) * records::HundredthsPerMinute;
    if (t < 0) t = 0;
    // Whole days in t move to the date. An end at 8,580,000 hundredths plus 30 minutes (180,000)
    // gives 8,760,000: one day later, at 120,000.
    const std::pair<kf::Long, kf::Long> offer{decided.DATEENDED + kf::Long(t / records::HundredthsPerDay),
                                              kf::Long(t % records::HundredthsPerDay)};
    const int last = LastBout(w);
    for (const SlotRef next : {WinnerDestination(w, decided.MCH), LoserDestination(w, decided.MCH)}) {
        // Zero means no next match; numbers above the last bout are place slots.
        if (next.match == 0 || next.match > last) continue;
        if (const int e = files.readMatch(next.match); e != kf::Ok) return e;
        records::Results& r = app.Results.rec;
        // Each next match is fed by two results: the later offer stands.
        if (offer <= std::pair<kf::Long, kf::Long>{r.BEGINDATE, r.BEGINTIME}) continue;
        r.BEGINDATE = offer.first;
        r.BEGINTIME = offer.second;
        if (const int e = files.write(app.Results); e != kf::Ok) return e;
    }
    return kf::Ok;
}

}  // namespace results
