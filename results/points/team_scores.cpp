#include "results/points/team_scores.h"

#include "core/lookups/shared_lookups.h"
#include "results/points/match_points.h"
#include "results/points/recount_files.h"
#include "ui/progress_window.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace results {
namespace {

using Cents = std::int64_t;

Cents cents(double points)
{
    return std::llround(points * 100);
}

// Two decimals to one, rounded once, half away from zero.
std::int64_t tenths(Cents c)
{
    return c >= 0 ? (c + 5) / 10 : -((-c + 5) / 10);
}

// A place slot counts for the place it stands for, unless the tournament skips that bout.
void countPlaceWinner(core::App& app, const records::XRef& slot)
{
    const int place = records::PlaceOfSlot(slot.MCH, slot.TOPBOTTOM);
    if (place == 0) return;
    if ((place == 5 || place == 6) && app.Misc.rec.SKIP5TH != 0) return;
    if ((place == 7 || place == 8) && app.Misc.rec.SKIP7TH != 0) return;
    auto& count = app.Team.rec.PLACEWINNERS(place);
    if (count < 32767) ++count;
}

// A wrestled bout as its two slots count it: each slot is met from its own team.
struct WrestledBout {
    int winner = 0;
    MatchPoints points;
    kf::Byte warning[2] = {0, 0};  // by side
};
using WrestledBouts = std::unordered_map<int, WrestledBout>;

// Every wrestled bout by its number, with its points, each read and counted once.
bool readWrestledBouts(core::App& app, RecountFiles& files, WrestledBouts& bouts)
{
    auto& r = app.Results;
    r.clearBuffer();
    if (r.set(records::RTL_BIGMATCHKEY) != kf::Ok) return files.readFailed(r);
    int e;
    while ((e = r.next()) == kf::Ok) {
        if (r.rec.WRESTLED == 0) continue;
        WrestledBout& bout = bouts[r.rec.BIGMATCH];
        bout.winner = r.rec.WINNER;
        bout.points = ComputeMatchPoints(app);
        bout.warning[0] = r.rec.TMWARNING(records::Side::Top);
        bout.warning[1] = r.rec.TMWARNING(records::Side::Bottom);
    }
    return e == kf::NoRecord || files.readFailed(r);
}

// The team in the Team buffer, through the slots that carry its abbreviation.
bool scoreTeam(core::App& app, RecountFiles& files, const WrestledBouts& bouts)
{
    auto& t = app.Team.rec;
    auto& x = app.xRef;
    t.HASNONSCORER = 0;
    for (int p = 1; p <= 8; ++p) t.PLACEWINNERS(p) = 0;
    Cents won = 0, deducted = 0;
    // A wrestler holds a slot in each bout he reaches: whether he scores is read once.
    std::unordered_map<long, bool> scorers;

    x.clearBuffer();
    x.rec.TEAM = t.ABBRV.view();
    if (x.setFrom(records::X_XTEAMKEY) != kf::Ok) return files.readFailed(x);
    int e;
    while ((e = x.next()) == kf::Ok && kf::equalsNoCase(x.rec.TEAM.view(), t.ABBRV.view())) {
        const records::XRef slot = x.rec;
        const int side = slot.TOPBOTTOM;
        // A bye, a slot still waiting and a forfeit hold nobody of the team: a double forfeit
        // in a final sends its teams into place slots nobody won.
        if (!records::SlotWrestler::HoldsWrestler(slot.WRSNUM)) continue;
        if (side != records::Side::Top && side != records::Side::Bottom) continue;
        countPlaceWinner(app, slot);
        // A place slot has no match; a bout number beyond the bouts names none.
        if (slot.BIGMATCH <= 0 || slot.BIGMATCH > 32767) continue;
        auto known = scorers.find(slot.WRSNUM);
        if (known == scorers.end()) {
            if (app.wrestlers.getAt(slot.WRSNUM) != kf::Ok) continue;
            known = scorers.emplace(slot.WRSNUM, app.wrestlers.rec.SCORER != 0).first;
        }
        const bool scorer = known->second;
        const auto wrestled = bouts.find(int(slot.BIGMATCH));
        if (wrestled == bouts.end()) continue;
        const WrestledBout& bout = wrestled->second;
        const MatchPoints& points = bout.points;
        deducted += cents(side == records::Side::Top ? points.deductTop : points.deductBottom);
        if (t.TMWARNING == 0) t.TMWARNING = bout.warning[side == records::Side::Top ? 0 : 1];
        if (!scorer) {
            t.HASNONSCORER = 1;
            continue;
        }
        if (side == bout.winner) won += cents(points.advancement) + cents(points.bonus) + cents(points.placement);
    }
    if (e != kf::Ok && e != kf::NoRecord) return files.readFailed(x);

    const std::int64_t deductions = tenths(deducted);
    if (!t.DEDUCTPTS.setScaled(deductions)) return files.doesNotFit("The deductions of team " + t.ABBRV.str());
    if (!t.SCORE.setScaled(won + t.ADJUSTPTS.scaled() - deductions * 10))
        return files.doesNotFit("The score of team " + t.ABBRV.str());
    return true;
}

bool scoreTeams(core::App& app, RecountFiles& files, ui::ProgressWindow& progress)
{
    auto& team = app.Team;
    const long long total = team.records();
    if (total < 0) return files.readFailed(team);
    const bool scoring = app.Misc.rec.TEAMSCORES != 0;
    WrestledBouts bouts;
    if (scoring && !readWrestledBouts(app, files, bouts)) return false;
    team.clearBuffer();
    if (team.set() != kf::Ok) return files.readFailed(team);
    long long done = 0;
    int e;
    while ((e = team.next()) == kf::Ok) {
        const records::TeamLayout stored = team.rec;
        ++done;
        progress.setPercent(int(total > 0 ? done * 100 / total : 100));
        progress.setText(team.rec.NAME.str());
        progress.display();
        team.rec.SCORE = {};
        team.rec.DEDUCTPTS = {};
        team.rec.TMWARNING = 0;
        // With team scoring off the adjustment waits, unchanged, for scoring to be switched on.
        if (scoring && !scoreTeam(app, files, bouts)) return false;
        if (team.rec == stored) continue;
        if (!files.write()) return false;
    }
    return e == kf::NoRecord || files.readFailed(team);
}

}  // namespace

bool CalculateTeamScores(core::App& app, const WriteProbe& probe)
{
    // The points of each match make its weight class current; the caller's comes back.
    KeptRecord kept(app.Weights);
    core::CachedWeightClasses classes(app);
    ui::ProgressWindow progress(app.rt, "Calculate Team Scores", "",
                                ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 40});
    progress.open();
    progress.display();
    bool done = false;
    {
        RecountFiles files(app, app.Team, probe);
        // Weights is held too, so the weight class of each match is not opened anew.
        done = files.take(app.xRef) && files.take(app.Team) && files.take(app.wrestlers) && files.take(app.Results) &&
               files.take(app.Weights) && files.begin({&app.xRef, &app.wrestlers, &app.Results, &app.Weights}) &&
               scoreTeams(app, files, progress) && files.commit();
        progress.close();
        if (!done) files.report();
    }
    return done;
}

}  // namespace results
