#include "results/points/match_points.h"

#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "results/advancing/step_files.h"

#include <algorithm>
#include <cstdint>

namespace results {
namespace {

using Cents = std::int64_t;

// The tables are indexed by values read from the files: a value outside a table is worth
// nothing, never an index the arrays refuse.
Cents advancementPoints(const records::Misc& mis, int category)
{
    return category >= 1 && category <= 3 ? mis.ADPTS(category).scaled() : 0;
}

Cents placePoints(const records::Misc& mis, int place)
{
    return place >= 1 && place <= 8 ? mis.PLACEPTS(place).scaled() : 0;
}

// A prior earns no bonus, whatever the table holds for it.
Cents bonusPoints(const records::Misc& mis, int howEnded)
{
    if (howEnded == records::HowEnded::Prior) return 0;
    return howEnded >= 1 && howEnded <= 9 ? mis.BONUSPTS(howEnded).scaled() : 0;
}

int categoryOf(const records::Weights& w, int match)
{
    return match >= 1 && match <= 255 ? w.AD(match) : 0;
}

// A session with at least as many bye slots as matches earns nobody bye points. A slot that
// cannot be read counts as no bye.
bool countSessionByePoints(core::App& app, int session)
{
    const records::Weights& w = app.Weights.rec;
    const int first = w.STARTSTOP(session, 1), last = w.STARTSTOP(session, 2);
    const int matches = last - first + 1;
    if (matches <= 0) return false;

    core::FileUse slots(app, app.xRef, core::FileUse::Directly);
    KeptRecord kept(app.xRef);
    auto& x = app.xRef;
    const int from = std::max(first, 1), to = std::min(last, 255);
    int byes = 0;
    if (from <= to) {
        x.clearBuffer();
        x.rec.WTCLASS = app.Results.rec.WTCLASS.view();
        x.rec.MCH = kf::Byte(from);
        if (x.setFrom(records::X_XCOMBO) == kf::Ok)
            while (x.next() == kf::Ok && kf::equalsNoCase(x.rec.WTCLASS.view(), app.Results.rec.WTCLASS.view()) &&
                   x.rec.MCH <= to)
                if (x.rec.WRSNUM == records::SlotWrestler::ByeMarker &&
                    (x.rec.TOPBOTTOM == records::Side::Top || x.rec.TOPBOTTOM == records::Side::Bottom))
                    ++byes;
    }
    return byes < matches;
}

double asPoints(Cents c)
{
    return double(c) / 100.0;
}

}  // namespace

MatchPoints ComputeMatchPoints(core::App& app)
{
    MatchPoints points;
    Cents advancement = 0, bonus = 0, placement = 0;
    auto done = [&] {
        points.advancement = asPoints(advancement);
        points.bonus = asPoints(bonus);
        points.placement = asPoints(placement);
        return points;
    };

    const records::Results& r = app.Results.rec;
    if (r.WRESTLED == 0) return points;
    points.deductTop = asPoints(r.DEDUCTPTS(1).scaled());
    points.deductBottom = asPoints(r.DEDUCTPTS(2).scaled());
    if (r.WINNER == records::MatchWinner::DoubleForfeit) return points;
    // Another class's format tables would score the match wrongly: without its own, it earns
    // nothing but its deductions.
    if (!core::LoadResultWeight(app)) return points;

    const records::Weights& w = app.Weights.rec;
    const records::Misc& mis = app.Misc.rec;
    const int m = r.MCH;
    const bool inTable = m >= 1 && m <= 255;
    placement = inTable ? placePoints(mis, w.PLACE(m, 1)) - placePoints(mis, w.PLACE(m, 2)) : 0;
    const bool firstSession = r.SESSION == 1;

    if (r.BYEMATCH != 0) {
        if (mis.FORFEITBYES == 0) return done();
        if (!firstSession || mis.FIRSTADPTS != 0) advancement = advancementPoints(mis, categoryOf(w, m));
        if (!firstSession || mis.FIRSTBONUSPTS != 0) bonus = bonusPoints(mis, records::HowEnded::Forfeit);
        return done();
    }

    advancement = advancementPoints(mis, categoryOf(w, m));
    bonus = bonusPoints(mis, r.HOWENDED);
    if (firstSession) {
        if (mis.FIRSTADPTS == 0) advancement = 0;
        if (mis.FIRSTBONUSPTS == 0) bonus = 0;
        return done();
    }
    // With byes counted as forfeits the bye matches earned their own points.
    if (mis.FORFEITBYES != 0) return done();

    const int winner = r.WINNER;
    if (winner != records::Side::Top && winner != records::Side::Bottom) return done();
    const int byeMatch = r.MISSEDAD(winner);
    const int byeSession = r.MISSEDSSN(winner);
    if (byeMatch == 0) return done();
    if (byeSession < 1 || byeSession > 32 ||
        !core::SessionGivesByePoints(app, byeSession, [&] { return countSessionByePoints(app, byeSession); }))
        return done();
    const bool firstSessionBye = byeSession == 1;
    if (!firstSessionBye || mis.FIRSTADPTS != 0) advancement += advancementPoints(mis, categoryOf(w, byeMatch));
    if (mis.DOUBLEBONUS != 0 && (!firstSessionBye || mis.FIRSTBONUSPTS != 0)) bonus *= 2;
    return done();
}

}  // namespace results
