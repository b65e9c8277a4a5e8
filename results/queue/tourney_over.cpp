#include "results/queue/tourney_over.h"

#include "core/app/open_data_file.h"
#include "results/advancing/format_copy_rules.h"

#include <map>
#include <string>

namespace results {
namespace {

// What the test reads of a match.
struct Bout {
    kf::Byte session = 0;
    kf::Byte winner = 0;
    bool decided = false;
};

using ClassBouts = std::map<int, Bout>;

bool startWon(const ClassBouts& bouts, int start)
{
    const auto it = bouts.find(start);
    return it != bouts.end() && it->second.decided && it->second.winner >= records::MatchWinner::Top &&
           it->second.winner <= records::MatchWinner::DoubleForfeit;
}

// Whether both slots of match m of the class in the Weights buffer hold a wrestler or a forfeit.
int bothKnown(StepFiles& files, int m, bool& known)
{
    known = true;
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (const int e = files.readSlot(m, side); e != kf::Ok) return e;
        const kf::Long value = files.app().xRef.rec.WRSNUM;
        if (value == records::SlotWrestler::SlotNotFilled || value == records::SlotWrestler::ByeMarker) known = false;
    }
    return kf::Ok;
}

// Every bout of the class in the Weights buffer decided.
int classDecided(StepFiles& files, const ClassBouts& bouts, bool& decided)
{
    core::App& app = files.app();
    const records::Weights& w = app.Weights.rec;
    decided = false;
    for (const auto& [m, bout] : bouts) {
        if (m > LastBout(w) || EmptySession(w, bout.session) || bout.decided || IsSkippedPlaceBout(w, app.Misc.rec, m))
            continue;
        if (!ResolvedByLink(w, app.Misc.rec, m) || !startWon(bouts, ChainStart(w, app.Misc.rec, m))) return kf::Ok;
        bool known = false;
        if (const int e = bothKnown(files, m, known); e != kf::Ok || !known) return e;
    }
    decided = true;
    return kf::Ok;
}

}  // namespace

int TourneyIsOver(StepFiles& files, bool& over)
{
    over = false;
    core::App& app = files.app();
    auto& r = app.Results;
    const long long queued = r.records(records::RTL_QUEUEKEY);
    if (queued < 0) return files.fail(r);
    if (queued > 0) return kf::Ok;
    const long long wrestled = r.records(records::RTL_WRESTLEDKEY);
    if (wrestled < 0) return files.fail(r);
    if (wrestled == 0) return kf::Ok;

    core::FileUse weights(app, app.Weights, core::FileUse::Directly);
    KeptRecord<records::Weights> keptWeight(app.Weights);
    KeptResults keptMatch(app);
    // The matches read first, class by class, so judging a linked bout by its chain's start
    // reads nothing of Results in the middle of the walk.
    std::map<std::string, ClassBouts> classes;
    r.clearBuffer();
    int e = r.set(records::RTL_WTMCHKEY);
    while (e == kf::Ok && (e = r.next()) == kf::Ok) {
        const bool decided = r.rec.WRESTLED != 0 || r.rec.BYEMATCH != 0;
        classes[r.rec.WTCLASS.str()][r.rec.MCH] = Bout{r.rec.SESSION, r.rec.WINNER, decided};
    }
    if (e != kf::NoRecord) return files.fail(r);
    for (const auto& [cls, bouts] : classes) {
        r.rec.WTCLASS = cls;
        if (const int failed = files.readMatchWeight(); failed != kf::Ok) return failed;
        bool decided = false;
        if (const int failed = classDecided(files, bouts, decided); failed != kf::Ok || !decided) return failed;
    }
    over = true;
    return kf::Ok;
}

}  // namespace results
