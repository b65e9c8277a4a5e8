// A tournament the output benchmarks print or publish: every first-round line of every class
// holds a wrestler, and bouts are decided for the top side in match order, each winner and
// loser moved on as the format says.
#pragma once

#include "catalogue_folder.h"
#include "core/app/open_data_file.h"
#include "core/records/format_layout.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct DecidedTourneyPlan {
    int classes = 14;
    // 0: no team records, the wrestlers' teams "LHS0".."LHS8" by line; otherwise teams T1..Tn
    // whose scorers are dealt round the lines of every class, each slot naming its team.
    int teams = 0;
    // Every bout of the last session, a fall every fifth and the bouts out of the queue; or
    // only the first half of the bouts, all decisions.
    bool wholeTourney = false;
};

// Tournament 1 on the format at `format`, its Misc record as `describe` fills it; false when a
// step failed.
inline bool BuildDecidedTourney(core::App& app, ui::ScriptedRuntime& rt, long format, const DecidedTourneyPlan& plan,
                                const std::function<void(records::Misc&)>& describe)
{
    if (!BuildWeightClasses(app, rt, format, plan.classes)) return false;

    core::FileUse misc(app, app.Misc), weights(app, app.Weights), wrestlers(app, app.wrestlers), slotFile(app, app.xRef),
        results(app, app.Results), team(app, app.Team);
    app.Misc.clearBuffer();
    describe(app.Misc.rec);
    app.Misc.rec.FIRSTADPTS = app.Misc.rec.FIRSTBONUSPTS = 1;
    app.Misc.rec.ADPTS(2) = *kf::Decimal<7, 2>::fromDouble(2);
    app.Misc.rec.BONUSPTS(1) = *kf::Decimal<7, 2>::fromDouble(1);
    if (app.Misc.add() != kf::Ok) return false;
    app.OpenTourneyPointer = long(app.Misc.position());

    for (int t = 1; t <= plan.teams; ++t) {
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Valley Regional Team " + std::to_string(t);
        app.Team.rec.ABBRV = "T" + std::to_string(t);
        if (app.Team.add() != kf::Ok) return false;
    }
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.wrestlers, &app.xRef, &app.Results})
        if (f->stream() != kf::Ok) return false;
    static const char* names[] = {"Christopher Montgomery", "Dakota Fairweather", "Maximilian Okonkwo",
                                  "Jonathan Abernathy", "Sebastian Villanueva", "Mateo Castellanos"};
    std::map<std::pair<int, int>, kf::Long> holder;  // (match, side) -> wrestler, per class
    std::map<kf::Long, std::string> teamOf;
    auto place = [&](const std::string& cls, int m, int side, kf::Long who) {
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(m);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        if (app.xRef.get(records::X_XCOMBO) != kf::Ok) return false;
        app.xRef.rec.WRSNUM = who;
        if (plan.teams) app.xRef.rec.TEAM = teamOf[who];
        holder[{m, side}] = who;
        return app.xRef.put() == kf::Ok;
    };
    if (app.Weights.set(records::WT_WTNUMBERKEY) != kf::Ok) return false;
    std::vector<records::Weights> classes;
    while (app.Weights.next() == kf::Ok) classes.push_back(app.Weights.rec);
    int spread = 0;  // with teams, the lines of the classes deal their wrestlers round them
    for (const records::Weights& w : classes) {
        const std::string cls = w.CLASS.str();
        holder.clear();
        for (int line = 1; line <= 64; ++line) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.NAME = names[line % 6];
            app.wrestlers.rec.TEAM = plan.teams ? "T" + std::to_string(1 + spread++ % plan.teams)
                                                : "LHS" + std::to_string(line % 9);
            app.wrestlers.rec.WEIGHT = cls;
            app.wrestlers.rec.YEAR = std::to_string(9 + line % 4);
            if (plan.teams) app.wrestlers.rec.SCORER = 1;
            app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(line % 30);
            app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(line % 7);
            if (app.wrestlers.add() != kf::Ok) return false;
            teamOf[kf::Long(app.wrestlers.position())] = app.wrestlers.rec.TEAM.str();
            if (!place(cls, (line + 1) / 2, records::SideOfLine(line), kf::Long(app.wrestlers.position()))) return false;
        }
        const int last = w.STARTSTOP(w.SESSIONS, 2);
        for (int m = 1; m <= (plan.wholeTourney ? last : last / 2); ++m) {
            const kf::Long top = holder[{m, 1}], bottom = holder[{m, 2}];
            if (top == 0 || bottom == 0) continue;
            app.Results.rec.WTCLASS = cls;
            app.Results.rec.MCH = kf::Short(m);
            if (app.Results.get(records::RTL_WTMCHKEY) != kf::Ok) return false;
            app.Results.rec.WRESTLED = 1;
            if (plan.wholeTourney) app.Results.rec.INQUEUE = 0;
            app.Results.rec.WINNER = 1;
            const bool fall = plan.wholeTourney && m % 5 == 0;
            app.Results.rec.HOWENDED = fall ? records::HowEnded::Fall : records::HowEnded::Decision;
            app.Results.rec.ENDMSG = fall ? "1:45" : "7-3";
            if (app.Results.put() != kf::Ok) return false;
            if (w.WA(m, 1) != 0 && !place(cls, w.WA(m, 1), w.WA(m, 2), top)) return false;
            if (w.LA(m, 1) != 0 && !place(cls, w.LA(m, 1), w.LA(m, 2), bottom)) return false;
        }
    }
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.wrestlers, &app.xRef, &app.Results})
        if (f->flush() != kf::Ok) return false;
    return true;
}

}  // namespace bench
