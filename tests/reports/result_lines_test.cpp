// The rules every result list shares, on the worked tournament: which matches are results, how
// each side reads, the abbreviations, the winner's points and when a bye earns a line.
#include "reports_fixture.h"

#include <gtest/gtest.h>

using namespace reports_test;
using reports::MatchKind;

namespace {

// Every test starts from the same wrestled tournament and reads single matches through lineOf().
// The records may be changed between two reads, because each call finds and reads its match
// afresh.
class ResultLines : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildWrestled();
    }
};

TEST_F(ResultLines, EachMatchOfTheWorkedTournamentReadsAsItsListsPrintIt)
{
    // Matches 1, 7 and 11 are missing because they are byes, which another test covers. The points
    // are text five characters wide; five blanks stand for no points.
    const struct {
        int match;
        MatchKind kind;
        const char *winner, *loser, *abbreviation, *points;
    } cases[] = {
        {2, MatchKind::Decided, "C1", "B1", "Fall", "  8.0"},
        {3, MatchKind::Decided, "A2", "B2", "T-Fall", "  8.0"},
        {4, MatchKind::Decided, "D1", "C2", "M-Dec", "  8.0"},
        {5, MatchKind::Decided, "A1", "C1", "Def", " 12.0"},
        {6, MatchKind::Decided, "D1", "A2", "Dec", "  7.5"},  // his own half point docked
        {8, MatchKind::Decided, "C2", "B2", "Fall", "     "},  // C2 does not score
        {9, MatchKind::Decided, "B1", "A2", "DQ", "  9.0"},
        {10, MatchKind::Decided, "C1", "C2", "Forf", "  6.0"},
        {12, MatchKind::DoubleForfeit, "A2", "C2", "Forf", "     "},
        {13, MatchKind::Decided, "B1", "C1", "P-Dec", "  1.0"},
        {14, MatchKind::Decided, "D1", "A1", "UD", "  7.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        const reports::ResultLine line = lineOf(c.match);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.winner.name, c.winner);
        EXPECT_EQ(line.loser.name, c.loser);
        EXPECT_EQ(line.abbreviation, c.abbreviation);
        // For a double forfeit there is no winner to earn points, so the text is not compared.
        if (c.kind == MatchKind::Decided) {
            EXPECT_EQ(line.pointsText(), c.points);
        }
    }
    // The same ending has another abbreviation in the list of a team's wrestlers: match 10 reads
    // "Forf" above and "Frft" here.
    EXPECT_EQ(lineOf(10, reports::ResultList::TeamWrestlers).abbreviation, "Frft");
    const reports::ResultLine fall = lineOf(2);
    EXPECT_EQ(fall.winner.team, "C");
    EXPECT_EQ(fall.winner.teamName, "Team C");
    // A side is name, blank and team abbreviation, filled up to 31 characters: "C1 C" takes 4, so
    // 27 blanks follow.
    EXPECT_EQ(fall.winner.sideText(), "C1 C" + std::string(27, ' '));
}

TEST_F(ResultLines, ByesEarnALineOnlyWithPointsShownAndByTheForfeitByesSetting)
{
    const reports::ResultLine bye = lineOf(1);
    // The kind is asserted first, since the checks after it make sense for a bye alone.
    ASSERT_EQ(bye.kind, MatchKind::Bye);
    EXPECT_EQ(bye.winner.name, "A1");
    EXPECT_EQ(bye.loser.name, "");
    EXPECT_TRUE(bye.printsByWeightByeLine(app.Misc.rec));
    EXPECT_EQ(bye.byWeightByePointsText(app.Misc.rec), "  6.0");

    changeTourney([](records::Misc& m) { m.FORFEITBYES = 1; });
    const reports::ResultLine forfeitBye = lineOf(11);
    EXPECT_TRUE(forfeitBye.printsByWeightByeLine(app.Misc.rec));
    // The expected text is derived from the line's own cents, so this checks that the forfeit-byes
    // setting shows the earned amount, whatever it is.
    EXPECT_EQ(forfeitBye.byWeightByePointsText(app.Misc.rec), reports::PicturedCents("n-5.1b", forfeitBye.earnedCents));

    changeTourney([](records::Misc& m) {
        m.FORFEITBYES = 0;
        m.TEAMSCORES = 0;
    });
    // With team scoring off, none of the three byes earns a line, and their points read as five
    // blanks.
    for (int m : {1, 7, 11}) {
        const reports::ResultLine off = lineOf(m);
        EXPECT_FALSE(off.printsByWeightByeLine(app.Misc.rec)) << m;
        EXPECT_EQ(off.byWeightByePointsText(app.Misc.rec), "     ");
    }
    // Decided matches lose their points text as well: match 5 reads 12.0 while scoring is on.
    EXPECT_EQ(lineOf(5).pointsText(), "     ");
}

TEST_F(ResultLines, AForfeitSideABlankOrUnknownTeamAndAnUnreadableWrestlerReadAsTheRulesSay)
{
    // Match 13's loser becomes the forfeit a double forfeit sends on; the winner's team is
    // held in other letters, and another's team is unknown.
    setSlot("103", 13, 2, results_test::SlotForfeit, "");
    // The wrestlers still carry team "B" while the team record now says "b", so finding "Team B"
    // below depends on a comparison that ignores case.
    changeTeam("B", [](records::TeamLayout& t) { t.ABBRV = "b"; });
    reports::ResultLine line = lineOf(13);
    EXPECT_TRUE(line.loser.forfeit);
    EXPECT_EQ(line.loser.name, "Forfeit");
    EXPECT_EQ(line.loser.teamName, "");
    // "Forfeit" takes 7 of the 31 characters and has no team after it.
    EXPECT_EQ(line.loser.sideText(), "Forfeit" + std::string(24, ' '));
    EXPECT_EQ(line.winner.teamName, "Team B");

    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at("C1")), kf::Ok);
        // No team has this abbreviation, so C1 keeps his name but gets no team name.
        app.wrestlers.rec.TEAM = "ZZ";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at("A1")), kf::Ok);
        // Removes the record just read by getAt, so the slots of A1's matches now point to a
        // wrestler who cannot be read.
        ASSERT_EQ(app.wrestlers.erase(), kf::Ok);
    }
    line = lineOf(5);  // A1 (gone) over C1 (team ZZ)
    EXPECT_EQ(line.winner.name, "");
    EXPECT_EQ(line.winner.teamName, "");
    // Match 5 earned 12.0 with A1 present; without a readable winner there are no points to show.
    EXPECT_EQ(line.pointsText(), "     ");
    EXPECT_EQ(line.loser.name, "C1");
    EXPECT_EQ(line.loser.teamName, "");
    // Read after a match whose wrestlers were read: nothing of them stays.
    lineOf(2);
    line = lineOf(14);  // D1 over A1 (gone)
    // The match read just before had a loser with a name and a team. Both must be empty now, so a
    // failed read may not leave the earlier record's values in the line.
    EXPECT_EQ(line.loser.name, "");
    EXPECT_EQ(line.loser.team, "");
}

TEST(ResultLineRules, AbbreviationsTextsAndWidthsCountCharacters)
{
    records::Misc tourney;
    // Two characters but three bytes in UTF-8, so that a width counted in bytes would show.
    tourney.USERABBRV = "Ü&";
    // The index is the code of how a match ended. Code 9 gives the tournament's own abbreviation;
    // 0 and the out-of-range 10 give an empty text.
    const char* expected[] = {"", "Dec", "M-Dec", "T-Fall", "Fall", "Def", "DQ", "Forf", "P-Dec", "Ü&", ""};
    for (int h = 0; h <= 10; ++h) EXPECT_EQ(reports::HowEndedAbbreviation(tourney, h), expected[h]) << h;
    EXPECT_EQ(reports::HowEndedAbbreviation(tourney, 7, reports::ResultList::TeamWrestlers), "Frft");

    EXPECT_EQ(reports::HowEndedText("Dec", "5-3", 15), "Dec 5-3        ");
    EXPECT_EQ(reports::HowEndedText("Fall", "", 15), "Fall           ");
    // The blank between the two parts is written even if the first part is empty, so the text
    // starts one column in.
    EXPECT_EQ(reports::HowEndedText("", "1:23", 15), " 1:23          ");
    // Longer text is cut at the width: the first 15 characters end in the middle of the time.
    EXPECT_EQ(reports::HowEndedText("T-Fall", "18-2 (4:59)", 15), "T-Fall 18-2 (4:");
    EXPECT_EQ(reports::FixedWidth("Müller", 8), "Müller  ");
    // Nine characters are kept, which are twelve bytes here because three of them take two bytes
    // each.
    EXPECT_EQ(reports::FixedWidth("Åström-Ödegård", 9), "Åström-Öd");
    // Cents become units with one decimal, right-aligned in five characters: -150 gives " -1.5". A
    // zero gives blanks, as the next line shows.
    EXPECT_EQ(reports::PicturedCents("n-5.1b", -150), " -1.5");
    EXPECT_EQ(reports::PicturedCents("n-5.1b", 0), "     ");
    // This picture has no decimals and groups the thousands: 123400 cents are 1,234, right-aligned
    // in six characters.
    EXPECT_EQ(reports::PicturedCents("n6", 123400), " 1,234");

    records::Results match;
    EXPECT_EQ(reports::KindOfMatch(match), MatchKind::NotAResult);
    // The flags are added one after another without clearing the earlier ones, so the checks also
    // fix their rank: a bye outranks a wrestled match, and a double bye outranks both and is no
    // result.
    match.WRESTLED = 1;
    EXPECT_EQ(reports::KindOfMatch(match), MatchKind::Decided);
    match.BYEMATCH = 1;
    EXPECT_EQ(reports::KindOfMatch(match), MatchKind::Bye);
    match.DBLBYE = 1;
    EXPECT_EQ(reports::KindOfMatch(match), MatchKind::NotAResult);
}

}  // namespace
