// The team-score check's own count against the program's, on the worked tournament of the team
// scoring (a bye, deductions, a double forfeit, a non-scorer, every way a bout ends) under each
// scoring setting that changes the rules; and the stored figures broken by hand.
#include "points_fixture.h"
#include "team_score_recount.h"

#include <functional>

using namespace results_test;

namespace {

class TeamScoreRecount : public PointsTest {
protected:
    // Returns one "where: what" line per fault, in the order the check reports them. An empty
    // string means the two counts agree.
    std::string faults()
    {
        closeFiles();
        std::string text;
        for (const day::Fault& f : day::CheckTeamScores(app.ProgramFolder, 1)) text += f.where + ": " + f.what + "\n";
        return text;
    }
};

struct Settings {
    const char* name;
    std::function<void(records::Misc&)> change;
};

// Each change is applied on top of the example's settings, not of the row before it. A new row
// that sets another field needs that field in the reset at the end of the test's loop, or it leaks
// into the rows after it.
const Settings kSettings[] = {
    {"the example's", [](records::Misc&) {}},
    {"byes count as forfeits", [](records::Misc& m) { m.FORFEITBYES = 1; }},
    {"first-session bonus, no double bonus", [](records::Misc& m) { m.FIRSTBONUSPTS = 1; m.DOUBLEBONUS = 0; }},
    {"no first-session points", [](records::Misc& m) { m.FIRSTADPTS = 0; m.FIRSTBONUSPTS = 0; }},
    {"5th and 7th skipped", [](records::Misc& m) { m.SKIP5TH = 1; m.SKIP7TH = 1; }},
    {"team scoring off", [](records::Misc& m) { m.TEAMSCORES = 0; }},
};

}  // namespace

TEST_F(TeamScoreRecount, AgreesWithTheProgramsCountUnderEveryScoringSetting)
{
    buildExample();
    changeTourney([](records::Misc& m) { m.TOURNEYNUM = 1; });
    wrestleExample();
    // Set once before the loop and left alone by the reset, so every setting is counted with a
    // negative, fractional adjustment in place.
    changeTeam("D", [](records::TeamLayout& t) { t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-2.50"); });
    for (const Settings& s : kSettings) {
        changeTourney(s.change);
        ASSERT_TRUE(calculate()) << s.name;
        EXPECT_EQ(faults(), "") << s.name;
        changeTourney([](records::Misc& m) {
            m.FORFEITBYES = 0, m.FIRSTBONUSPTS = 0, m.DOUBLEBONUS = 1, m.FIRSTADPTS = 1, m.SKIP5TH = 0, m.SKIP7TH = 0;
            m.TEAMSCORES = 1;
        });
    }
    // Back on the example's settings, its worked figures.
    ASSERT_TRUE(calculate());
    // Agreement alone would also pass if both counts made the same mistake; these literal figures
    // pin the result itself.
    EXPECT_EQ(scores().at("A"), "25.00");
    EXPECT_EQ(scores().at("D"), "20.00");
    EXPECT_EQ(faults(), "");
}

TEST_F(TeamScoreRecount, FindsEveryStoredFigureThatTheResultsDoNotGive)
{
    buildExample();
    changeTourney([](records::Misc& m) { m.TOURNEYNUM = 1; });
    wrestleExample();
    ASSERT_TRUE(calculate());
    // One break per team, each in a different field, made after calculate() has stored its
    // figures. A's score is off by 0.01, the smallest step two decimals can hold.
    changeTeam("A", [](records::TeamLayout& t) { t.SCORE = *kf::Decimal<9, 2>::parse("25.01"); });
    changeTeam("B", [](records::TeamLayout& t) { t.DEDUCTPTS = *kf::Decimal<5, 1>::parse("0"); });
    changeTeam("C", [](records::TeamLayout& t) { t.HASNONSCORER = 0; });
    changeTeam("D", [](records::TeamLayout& t) { ++t.PLACEWINNERS(1); });
    // The whole text is compared, so an extra fault, a missing one or another team order fails
    // too.
    EXPECT_EQ(faults(),
              "team A: scores 25.01 where its results give 25.00\n"
              "team B: has deductions 0.0 where its results give 1.0\n"
              "team C: has a non-scorer in a wrestled match but no flag for it\n"
              "team D: counts 2 wrestlers in place 1 where the place slots hold 1\n");
}
