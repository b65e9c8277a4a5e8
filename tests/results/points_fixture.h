// The worked tournament of the team scoring: one weight class of 8 lines on
// "08:Dbl Elim 8 Places" with teams A to D, wrestled out match by match through the result
// step, under the scoring settings below. C2 does not score.
#pragma once

#include "results/points/match_points.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"
#include "results/queue/start_tourney.h"
#include "results_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace results_test {

// The scored figures of one team, as stored.
struct TeamFigures {
    std::string score, deductions;
    int warning = 0, nonScorer = 0;
    std::vector<int> places;  // PLACEWINNERS[1..8]
    std::string adjustment;
};

class PointsTest : public ResultsTest {
protected:
    // Lines 1-8: A1, bye, B1, C1, A2, B2, D1, C2.
    static constexpr const char* Lines[8] = {"A1", "", "B1", "C1", "A2", "B2", "D1", "C2"};

    // The tournament built and seeded, its Misc record stored with the example's settings, its
    // teams and wrestlers written; nothing started. Further weight classes follow "103".
    void buildExample(std::vector<std::pair<std::string, std::string>> more = {})
    {
        more.insert(more.begin(), {"103", "08:Dbl Elim 8 Places"});
        build(more, records::TourneyStatus::ReadyToEnterResults);
        changeTourney([](records::Misc& m) {
            const char* places[8] = {"16", "12", "10", "9", "7", "6", "4", "3"};
            for (int p = 1; p <= 8; ++p) m.PLACEPTS(p) = *kf::Decimal<7, 2>::parse(places[p - 1]);
            m.ADPTS(1) = *kf::Decimal<7, 2>::parse("1");
            m.ADPTS(2) = *kf::Decimal<7, 2>::parse("2");
            const char* bonus[9] = {"0", "1", "1.5", "2", "2", "2", "2", "5", "3"};
            for (int h = 1; h <= 9; ++h) m.BONUSPTS(h) = *kf::Decimal<7, 2>::parse(bonus[h - 1]);
            m.TEAMSCORES = 1;
            m.FIRSTADVANCE = 1;
            m.FIRSTADPTS = 1;
            m.FIRSTBONUSPTS = 0;
            m.DOUBLEBONUS = 1;
            m.FORFEITBYES = 0;
        });
        {
            core::FileUse teams(app, app.Team);
            for (const char* abbrv : {"A", "B", "C", "D"}) {
                app.Team.clearBuffer();
                app.Team.rec.NAME = std::string("Team ") + abbrv;
                app.Team.rec.ABBRV = abbrv;
                ASSERT_EQ(app.Team.add(), kf::Ok);
                teamAt[abbrv] = app.Team.position();
            }
        }
        // The "Bye" records the builder made for the class's lines become the wrestlers.
        std::vector<long long> byes;
        {
            core::FileUse wrestlers(app, app.wrestlers);
            EXPECT_EQ(app.wrestlers.set(), kf::Ok);
            while (app.wrestlers.next() == kf::Ok)
                if (app.wrestlers.rec.WEIGHT == "103") byes.push_back(app.wrestlers.position());
            ASSERT_GE(byes.size(), 7u);
            std::size_t next = 0;
            for (const char* name : Lines) {
                if (*name == 0) continue;
                ASSERT_EQ(app.wrestlers.getAt(byes[next++]), kf::Ok);
                app.wrestlers.rec.NAME = name;
                app.wrestlers.rec.TEAM = std::string(1, name[0]);
                app.wrestlers.rec.SCORER = std::string(name) == "C2" ? 0 : 1;
                ASSERT_EQ(app.wrestlers.put(), kf::Ok);
                wrestlerAt[name] = kf::Long(app.wrestlers.position());
            }
        }
        for (int line = 1; line <= 8; ++line) {
            const std::string name = Lines[line - 1];
            const int m = (line + 1) / 2, side = records::SideOfLine(line);
            if (name.empty())
                setSlot("103", m, side, ByeMarker, "");
            else
                setSlot("103", m, side, wrestlerAt[name], teamCase.count(name) ? teamCase[name] : name.substr(0, 1));
        }
    }

    void start()
    {
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
    }

    // Enters the result of match m as the result form does: the winning side (3 a double
    // forfeit), how it ended, each side's deduction and warning.
    void enter(int m, kf::Byte winner, kf::Byte howEnded, const char* deductTop = "0", const char* deductBottom = "0",
               kf::Byte warnTop = 0, kf::Byte warnBottom = 0)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m)) << m;
        app.Results.watch();
        ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        records::Results& r = app.Results.rec;
        ASSERT_EQ(r.INQUEUE, 1) << "match " << m << " is not queued";
        r.WINNER = winner;
        r.HOWENDED = howEnded;
        r.ENDMSG = "x";
        r.DEDUCTPTS(1) = *kf::Decimal<7, 2>::parse(deductTop);
        r.DEDUCTPTS(2) = *kf::Decimal<7, 2>::parse(deductBottom);
        r.TMWARNING(1) = warnTop;
        r.TMWARNING(2) = warnBottom;
        ASSERT_EQ(results::SaveMatchResult(app, 1), core::RecordSaved) << m;
    }

    // The example's results, in bout order; byes 1, 7 and 11 complete themselves.
    void wrestleExample()
    {
        using namespace records::HowEnded;
        constexpr kf::Byte Top = records::MatchWinner::Top, Bottom = records::MatchWinner::Bottom;
        start();
        enter(2, Bottom, Fall);                                  // C1 over B1
        enter(3, Top, TechFall, "0", "1.00");                    // A2 over B2, B2 docked 1
        enter(4, Top, MajorDecision);                            // D1 over C2
        enter(5, Top, Default);                                  // A1 over C1
        enter(6, Bottom, Decision, "0", "0.50", 0, 1);           // D1 over A2, D1 docked and warned
        enter(8, Bottom, Fall);                                  // C2 over B2
        enter(9, Top, Disqualification);                         // B1 over A2
        enter(10, Bottom, Forfeit);                              // C1 over C2
        enter(12, records::MatchWinner::DoubleForfeit, Forfeit, "1.00", "0");  // A2 and C2, A2 docked 1
        enter(13, Top, Prior);                                   // B1 over C1
        enter(14, Bottom, UserDefined);                          // D1 over A1
    }

    bool calculate(const results::WriteProbe& probe = {})
    {
        ui.window("Calculate Team Scores");
        return results::CalculateTeamScores(app, probe);
    }

    TeamFigures figures(const std::string& abbrv)
    {
        core::FileUse teams(app, app.Team);
        TeamFigures f;
        EXPECT_EQ(app.Team.getAt(teamAt.at(abbrv)), kf::Ok);
        const records::TeamLayout& t = app.Team.rec;
        f.score = t.SCORE.text();
        f.deductions = t.DEDUCTPTS.text();
        f.warning = t.TMWARNING;
        f.nonScorer = t.HASNONSCORER;
        for (int p = 1; p <= 8; ++p) f.places.push_back(t.PLACEWINNERS(p));
        f.adjustment = t.ADJUSTPTS.text();
        return f;
    }
    std::map<std::string, std::string> scores()
    {
        std::map<std::string, std::string> s;
        for (const auto& [abbrv, position] : teamAt) s[abbrv] = figures(abbrv).score;
        return s;
    }

    void changeTeam(const std::string& abbrv, const std::function<void(records::TeamLayout&)>& change)
    {
        core::FileUse teams(app, app.Team);
        ASSERT_EQ(app.Team.getAt(teamAt.at(abbrv)), kf::Ok);
        change(app.Team.rec);
        ASSERT_EQ(app.Team.put(), kf::Ok);
    }

    // Won-lost of this tournament as stored: "wins-losses".
    std::string record(const std::string& name)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.getAt(wrestlerAt.at(name)), kf::Ok);
        return std::to_string(app.wrestlers.rec.WINLOSE(1, 2)) + "-" + std::to_string(app.wrestlers.rec.WINLOSE(2, 2));
    }

    std::map<std::string, long long> teamAt;
    std::map<std::string, kf::Long> wrestlerAt;
    std::map<std::string, std::string> teamCase;  // a line's slot team other than its team's abbreviation
};

}  // namespace results_test
