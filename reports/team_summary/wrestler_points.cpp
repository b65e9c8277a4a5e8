/*
 * Adds up one wrestler's points by going through all slots of his team and looking up the bout of
 * each slot that is his. The caller must have his team in the Team buffer; the xRef, Results and
 * Weights buffers are overwritten. ComputeMatchPoints is given only the app, so the bout and its
 * weight class are loaded before it is called.
 */
#include "reports/team_summary/wrestler_points.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "results/points/match_points.h"

#include <cmath>

namespace reports {
namespace {

// Rounds to the nearest cent instead of cutting: 1.15 * 100 is slightly under 115 in binary and
// would otherwise become 114.
std::int64_t WholeCents(double points) { return std::llround(points * 100); }

bool RetrievalFailed(core::App& app, const kf::FileBase& file)
{
    core::ShowRetrievalError(app, file.label());
    return false;
}

}  // namespace

std::optional<std::int64_t> WrestlerPointCents(core::App& app, kf::Long wrestler)
{
    const std::string team = app.Team.rec.ABBRV.str();
    auto& x = app.xRef;
    auto& r = app.Results;
    std::int64_t earned = 0, deducted = 0;
    x.clearBuffer();
    x.rec.TEAM = team;
    int code = x.setFrom(records::X_XTEAMKEY);
    while (code == kf::Ok && (code = x.next()) == kf::Ok && kf::equalsNoCase(x.rec.TEAM.view(), team)) {
        const records::XRef slot = x.rec;
        if (slot.WRSNUM != wrestler) continue;
        const int side = slot.TOPBOTTOM;
        if (side != records::Side::Top && side != records::Side::Bottom) continue;
        // A place slot names no bout (its bout number is 0): it must not stand for the bout
        // read before it, so nothing read is taken for it.
        if (slot.BIGMATCH <= 0 || slot.BIGMATCH > 32767) continue;
        r.clearBuffer();
        // The range check above keeps the number within 1 to 32767, so the narrowing loses
        // nothing.
        r.rec.BIGMATCH = kf::Short(slot.BIGMATCH);
        if (const int found = r.get(records::RTL_BIGMATCHKEY); found != kf::Ok) {
            if (found == kf::NotFound) continue;
            RetrievalFailed(app, r);
            return std::nullopt;
        }
        if (r.rec.WRESTLED == 0) continue;
        if (!core::LoadResultWeight(app)) continue;
        const records::Weights& w = app.Weights.rec;
        const int sessions = w.SESSIONS;
        // The session count is checked before it is used as an index. A bout numbered past the end
        // of the last session is skipped: with an end of 40, bout 41 does not count.
        if (sessions < 1 || sessions > 32 || r.rec.MCH > w.STARTSTOP(sessions, 2)) continue;
        const int session = r.rec.SESSION;
        if (session >= 1 && session <= 32 && w.STARTSTOP(session, 1) < 0) continue;
        const results::MatchPoints points = results::ComputeMatchPoints(app);
        const std::int64_t all = WholeCents(points.advancement) + WholeCents(points.bonus) + WholeCents(points.placement);
        // A bye needs no winner test. With 1.00 for advancement, no bonus and 3.00 for placement
        // it earns 400 cents if FORFEITBYES is set, otherwise 300.
        if (r.rec.BYEMATCH != 0)
            earned += app.Misc.rec.FORFEITBYES != 0 ? all : WholeCents(points.placement);
        else if (side == r.rec.WINNER)
            earned += all;
        // Deductions follow the wrestler's side whether he won or lost, so the result can be
        // negative.
        deducted += WholeCents(side == records::Side::Top ? points.deductTop : points.deductBottom);
    }
    if (code != kf::Ok && code != kf::NoRecord) {
        RetrievalFailed(app, x);
        return std::nullopt;
    }
    return earned - deducted;
}

}  // namespace reports
