#include "results/points/win_loss_records.h"

#include "core/lookups/shared_lookups.h"
#include "results/points/recount_files.h"

#include <map>
#include <string>
#include <unordered_map>

namespace results {
namespace {

constexpr int NoBouts = 0;

// The last match number of the weight class that is a bout: a round robin's last bout, 249 in
// an elimination bracket (the place slots lie above both). A weight class that cannot be read
// has none.
class BoutLimits {
public:
    explicit BoutLimits(core::App& app) : app_(app) {}

    int of(const kf::Str<5>& weightClass)
    {
        const std::string key = kf::upper(weightClass.view());
        if (const auto found = limits_.find(key); found != limits_.end()) return found->second;
        auto& w = app_.Weights;
        w.rec.CLASS = weightClass.view();
        const int limit = w.get(records::WT_WEIGHTKEY) == kf::Ok ? limitOf(w.rec) : NoBouts;
        limits_.emplace(key, limit);
        return limit;
    }

private:
    static int limitOf(const records::Weights& w)
    {
        if (!core::IsRoundRobinWeight(w)) return 249;
        return w.SESSIONS >= 1 && w.SESSIONS <= 32 ? w.STARTSTOP(w.SESSIONS, 2) : NoBouts;
    }

    core::App& app_;
    std::map<std::string, int> limits_;
};

void countUp(kf::Byte& counter)
{
    if (counter < 255) ++counter;
}

// A bout that counts in a record (wrestled, not a bye), as its two slots count it.
struct CountedBout {
    int winner = 0;
    bool forfeit = false;
};
using CountedBouts = std::unordered_map<int, CountedBout>;

// Every bout that counts, by its number, each read once: a bout has a slot for each wrestler.
bool readCountedBouts(core::App& app, RecountFiles& files, CountedBouts& bouts)
{
    auto& r = app.Results;
    r.clearBuffer();
    if (r.set(records::RTL_BIGMATCHKEY) != kf::Ok) return files.readFailed(r);
    int e;
    while ((e = r.next()) == kf::Ok)
        if (r.rec.WRESTLED == 1 && r.rec.BYEMATCH == 0)
            bouts[r.rec.BIGMATCH] = {r.rec.WINNER, r.rec.HOWENDED == records::HowEnded::Forfeit};
    return e == kf::NoRecord || files.readFailed(r);
}

// The wrestler in the buffer: his bouts, through his slots.
bool recountWrestler(core::App& app, RecountFiles& files, BoutLimits& limits, const CountedBouts& bouts,
                     kf::Long wrestler)
{
    auto& x = app.xRef;
    kf::Byte wins = 0, losses = 0;
    x.clearBuffer();
    x.rec.WRSNUM = wrestler;
    if (x.setFrom(records::X_XWRS) != kf::Ok) return files.readFailed(x);
    int e;
    while ((e = x.next()) == kf::Ok && x.rec.WRSNUM == wrestler) {
        if (x.rec.MCH > limits.of(x.rec.WTCLASS)) continue;
        // A slot whose match is not there counts for nobody.
        if (x.rec.BIGMATCH <= 0 || x.rec.BIGMATCH > 32767) continue;
        const auto bout = bouts.find(int(x.rec.BIGMATCH));
        if (bout == bouts.end()) continue;
        if (bout->second.winner == x.rec.TOPBOTTOM)
            countUp(wins);
        else if (!bout->second.forfeit)
            countUp(losses);
    }
    if (e != kf::Ok && e != kf::NoRecord) return files.readFailed(x);

    auto& w = app.wrestlers.rec;
    if (w.WINLOSE(1, 2) == wins && w.WINLOSE(2, 2) == losses) return true;
    w.WINLOSE(1, 2) = wins;
    w.WINLOSE(2, 2) = losses;
    return files.write();
}

bool recountAll(core::App& app, RecountFiles& files)
{
    BoutLimits limits(app);
    CountedBouts bouts;
    if (!readCountedBouts(app, files, bouts)) return false;
    auto& w = app.wrestlers;
    w.clearBuffer();
    if (w.set() != kf::Ok) return files.readFailed(w);
    int e;
    while ((e = w.next()) == kf::Ok)
        if (!recountWrestler(app, files, limits, bouts, kf::Long(w.position()))) return false;
    return e == kf::NoRecord || files.readFailed(w);
}

}  // namespace

bool UpdateWinLossRecords(core::App& app, const WriteProbe& probe)
{
    KeptRecord kept(app.Weights);
    bool done = false;
    {
        RecountFiles files(app, app.wrestlers, probe);
        done = files.take(app.xRef) && files.take(app.wrestlers) && files.take(app.Results) && files.take(app.Weights) &&
               files.begin({&app.xRef, &app.Results, &app.Weights}) && recountAll(app, files) && files.commit();
        if (!done) files.report();
    }
    return done;
}

}  // namespace results
