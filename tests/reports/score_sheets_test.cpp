// The score sheets by bout number and by round on the worked tournament of the team scoring:
// the points of each bout, the bye and non-scorer lines, no double forfeit, and each weight
// class's own bouts of a round.
#include "points_fixture.h"
#include "reports/score_sheets/score_sheet_by_weight.h"
#include "reports/score_sheets/score_sheets.h"

#include <algorithm>
#include <map>

using namespace results_test;

namespace {

using SheetLines = std::vector<std::string>;

// The bout number as the sheets print it, right-aligned in six columns: 12 becomes four blanks and
// "12". It holds for numbers of up to six digits, because the count of blanks is unsigned.
std::string n6(int bout)
{
    std::string s = std::to_string(bout);
    return std::string(6 - s.size(), ' ') + s;
}

class ScoreSheetsTest : public PointsTest {
protected:
    // Adds a 16-line class to the worked example. Its bouts take longer rounds than those of 103,
    // which the round tests need, and they win nothing until winIn112 is called.
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample({{"112", "16:Dbl Elim 8 Places"}});
        wrestleExample();
    }

    // The bout lines of the one printed sheet (the captions are bold).
    SheetLines sheetLines(std::size_t n = 0, print::Font font = print::fixed(9))
    {
        SheetLines out;
        EXPECT_GT(ui.printed().size(), n);
        // EXPECT does not stop the function, so this return keeps the index below within range.
        // The caller then gets an empty list.
        if (ui.printed().size() <= n) return out;
        for (const print::Page& page : ui.printed()[n].document.pages)
            for (const print::TextItem* t : page.texts())
                if (t->font == font && !t->text.empty()) out.push_back(t->text);
        return out;
    }

    // Turns a match number within a class into the bout number printed on the sheets, which is
    // what lineOf looks for.
    int bout(const std::string& cls, int m) { return match(cls, m).BIGMATCH; }

    // Finds the first line whose first six columns hold the bout number, or gives nullptr. The
    // pointer leads into the caller's list, so that list must be kept in a variable for as long as
    // the line is used.
    static const std::string* lineOf(const SheetLines& lines, int bout)
    {
        for (const std::string& l : lines)
            if (l.compare(0, 6, n6(bout)) == 0) return &l;
        return nullptr;
    }

    // Prints with the range the window opens with, which takes in every scored bout. The windows
    // named without an action only have to appear. Each call adds one document, so a second sheet
    // is read with sheetLines(1).
    void printRange()
    {
        ui.window("Scoresheet by Match # ...").press("&Print");
        ui.window("Calculate Team Scores");
        ui.window("Setting up Report ...");
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press("Print");
        reports::ScoreSheetByMatch(app);
    }

    // A decided bout of 112 won by A1 from the top of match m.
    void winIn112(int m)
    {
        // Only the top slot is filled. The bottom one stays as the bracket left it, which is
        // enough for the bout to be listed on the sheets.
        setSlot("112", m, 1, wrestlerAt["A1"], "A");
        changeMatch("112", m, [](records::Results& r) {
            r.WRESTLED = 1;
            r.WINNER = records::MatchWinner::Top;
            r.HOWENDED = records::HowEnded::Decision;
        });
    }
};

TEST_F(ScoreSheetsTest, TheBoutSheetShowsEveryScoredBoutButTheDoubleForfeit)
{
    printRange();
    const SheetLines lines = sheetLines();
    // Thirteen lines is the whole count, so a bout listed twice or a stray line fails even where
    // the checks below would pass.
    EXPECT_EQ(lines.size(), 13u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lineOf(lines, bout("103", 12)), nullptr);
    ASSERT_NE(lineOf(lines, bout("103", 5)), nullptr);
    // The parts add up to the total: 4.00 for advancing, 2.00 bonus and 6.00 for the place make
    // 12.00.
    EXPECT_EQ(*lineOf(lines, bout("103", 5)),
              n6(bout("103", 5)) + "   103       4.00      2.00        6.00                 12.00");
    ASSERT_NE(lineOf(lines, bout("103", 6)), nullptr);
    // From column 53 on only the deduction of 0.5 and the total of 7.50 are left, so the check
    // does not depend on the columns before them.
    EXPECT_EQ(lineOf(lines, bout("103", 6))->substr(53), "  0.5     7.50");
    ASSERT_NE(lineOf(lines, bout("103", 8)), nullptr);
    EXPECT_EQ(*lineOf(lines, bout("103", 8)), n6(bout("103", 8)) + "   103  NonScorer");
    // Bye lines are compared at their end only: the total and the word "Bye" take the last ten
    // characters.
    for (const auto& [m, total] : std::vector<std::pair<int, std::string>>{{1, "  6.00 Bye"}, {7, "  6.00 Bye"}, {11, "  4.00 Bye"}}) {
        ASSERT_NE(lineOf(lines, bout("103", m)), nullptr) << m;
        const std::string& l = *lineOf(lines, bout("103", m));
        EXPECT_EQ(l.substr(l.size() - total.size()), total) << l;
    }
    // The report works with this file and has to remove it before it returns.
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ScoreSheetsTest, TheWeightSheetGivesEachBoutItsPointsAndTheByesLessNothing)
{
    ui.window("Results by Weight").press("&Print").press("Close");
    ui.window("Setting up Report");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ScoreSheetByWeight(app);
    const SheetLines lines = sheetLines(0, print::fixed(8));
    // On this sheet the two caption lines have the same font as the bouts, so they come first in
    // the list and add 2 to the 13 bouts.
    ASSERT_EQ(lines.size(), 2u + 13u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "                                           Top Bottom");
    EXPECT_EQ(lines[1], " Match AdPts     BonusPts     PlacePts     Deductions     Total");
    EXPECT_EQ(lineOf(lines, bout("103", 12)), nullptr);
    EXPECT_EQ(*lineOf(lines, bout("103", 5)), n6(bout("103", 5)) + "  4.00       2.00         6.00                      12.00");
    const std::string& six = *lineOf(lines, bout("103", 6));
    // The last 15 characters are the deduction and the total. This sheet writes 0.50 where the one
    // by bout number writes 0.5, and "Non Scorer" as two words.
    EXPECT_EQ(six.substr(six.size() - 15), " 0.50      7.50") << six;
    EXPECT_EQ(*lineOf(lines, bout("103", 8)), n6(bout("103", 8)) + " Non Scorer");
    for (const auto& [m, total] : std::vector<std::pair<int, std::string>>{{1, "  6.00 Bye"}, {7, "  6.00 Bye"}, {11, "  4.00 Bye"}}) {
        ASSERT_NE(lineOf(lines, bout("103", m)), nullptr) << m;
        const std::string& l = *lineOf(lines, bout("103", m));
        EXPECT_EQ(l.substr(l.size() - total.size()), total) << l;
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ScoreSheetsTest, ForfeitByesChangeTheByeLines)
{
    printRange();
    const SheetLines before = sheetLines();
    // The option is changed between two prints of the same range. Bout 1 of 103 is a bye and keeps
    // its number, so a difference between its two lines must come from what follows the number.
    changeTourney([](records::Misc& m) { m.FORFEITBYES = 1; });
    printRange();
    const SheetLines after = sheetLines(1);
    ASSERT_NE(lineOf(before, bout("103", 1)), nullptr);
    ASSERT_NE(lineOf(after, bout("103", 1)), nullptr);
    EXPECT_NE(*lineOf(before, bout("103", 1)), *lineOf(after, bout("103", 1)));
}

TEST_F(ScoreSheetsTest, AFirstBoutAboveTheLastListsNothingAndShowsNoPreview)
{
    ui.window("Scoresheet by Match # ...")
        .inspect([this](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(1)->value.asNumber(), 1);
            EXPECT_GT(m.find(2)->value.asNumber(), 13);
        })
        .type("Start Match:", "40000").type("Start Match:", "9").type("End Match:", "3").press("&Print");
    ui.window("Calculate Team Scores");
    ui.window("Setting up Report ...");
    ui.window("Generating Report").tickUntilClosed();
    reports::ScoreSheetByMatch(app);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(ui.wasSeen("Report Preview"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ScoreSheetsTest, EachClassGivesItsOwnBoutsOfARoundAndNoneOfASessionItDoesNotUse)
{
    // 112 holds 16 lines: its first round runs to match 8, 103's to match 4.
    winIn112(7);
    // The change does nothing to the record. It is made for its side effect, which leaves 103 as
    // the current class when the round window opens.
    changeFormat("103", [](records::Weights&) {});
    ui.window("ScoreSheet by Round ...").press("&Print");
    ui.window("Calculate Team Scores");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ScoreSheetByRound(app);
    SheetLines round1 = sheetLines();
    // Match 7 belongs to round 1 in 112 but would not in 103, and match 5 of 103 must stay out
    // although 112's first round reaches to 8. One class's limits used for both would fail one of
    // these checks.
    EXPECT_NE(lineOf(round1, bout("112", 7)), nullptr);
    EXPECT_NE(lineOf(round1, bout("103", 1)), nullptr);
    EXPECT_EQ(lineOf(round1, bout("103", 5)), nullptr);
    EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));

    // Session 1 out of use in 112: its bouts from 1 on are not taken into the round.
    winIn112(1);
    changeFormat("112", [](records::Weights& w) { w.STARTSTOP(1, 1) = -1; });
    // Changing 112 made it the current class, so 103 is selected again to keep the conditions of
    // the first print.
    changeFormat("103", [](records::Weights&) {});
    ui.window("ScoreSheet by Round ...").press("&Print");
    ui.window("Calculate Team Scores");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ScoreSheetByRound(app);
    round1 = sheetLines(1);
    EXPECT_EQ(lineOf(round1, bout("112", 1)), nullptr);
    EXPECT_EQ(lineOf(round1, bout("112", 7)), nullptr);
    EXPECT_NE(lineOf(round1, bout("103", 1)), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

// With the smaller class current, Print All still lists every bout the bout-number sheet lists,
// once, under the round name of its own class: 112's last sessions, which 103 does not have, too.
TEST_F(ScoreSheetsTest, PrintAllWithTheSmallerClassCurrentListsEveryBoutOnceUnderItsOwnClasssRound)
{
    std::map<std::string, records::Weights> classes;
    {
        core::FileUse weights(app, app.Weights);
        for (const char* cls : {"103", "112"}) {
            app.Weights.rec.CLASS = cls;
            ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
            // A copy of the whole record, so the rounds and names can still be looked up after the
            // report has moved the file to other records.
            classes[cls] = app.Weights.rec;
        }
    }
    const records::Weights& w112 = classes["112"];
    ASSERT_GT(w112.SESSIONS, classes["103"].SESSIONS);
    // STARTSTOP(s, 2) is the last match of session s, which is match 8 for session 1. A win there
    // and in the last session puts 112 at both ends of the list of rounds.
    for (int s : {1, int(w112.SESSIONS)}) winIn112(w112.STARTSTOP(s, 2));
    changeFormat("103", [](records::Weights&) {});

    ui.window("ScoreSheet by Round ...").press("Print &All");
    ui.window("Calculate Team Scores");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ScoreSheetByRound(app);
    std::map<std::string, std::string> roundOf;  // a bout line and the round it is printed under
    std::string round;
    SheetLines byRound;
    for (const print::Page& page : ui.printed().at(0).document.pages)
        for (const print::TextItem* t : page.texts()) {
            // A round's name is the text in this bold font. It holds for the bout lines after it
            // until the next name, so the page's texts have to be read in their stored order.
            if (t->font == print::bold(print::sans(11))) round = t->text;
            if (t->font != print::fixed(9) || t->text.empty()) continue;
            // The list keeps a line that is printed twice, which the map of rounds would hide. The
            // comparison with the other sheet needs those duplicates.
            byRound.push_back(t->text);
            roundOf[t->text] = round;
        }
    std::map<std::string, std::string> roundOfBout;  // "n6" of each bout, the round name its class gives it
    {
        core::FileUse results(app, app.Results);
        int code = app.Results.set();
        // Reads every result from the start of the file and stops at the first code other than Ok.
        // The round name comes from the bout's own class, as the same session can have another
        // name in the other class.
        while (code == kf::Ok && (code = app.Results.next()) == kf::Ok)
            roundOfBout[n6(app.Results.rec.BIGMATCH)] = classes[app.Results.rec.WTCLASS.str()].SSNNAME(app.Results.rec.SESSION).str();
    }
    for (const std::string& line : byRound) EXPECT_EQ(roundOf[line], roundOfBout[line.substr(0, 6)]) << line;

    ui.window("Scoresheet by Match # ...").press("&Print");
    ui.window("Calculate Team Scores");
    ui.window("Setting up Report ...");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ScoreSheetByMatch(app);
    SheetLines byBout = sheetLines(1);
    // The sheets list the same lines in different orders, by round and by bout number. Sorting
    // makes the comparison one of content, in which a missing or repeated bout still shows.
    std::sort(byRound.begin(), byRound.end());
    std::sort(byBout.begin(), byBout.end());
    EXPECT_EQ(byRound, byBout);
    // Two sheets that both lost 112's last session would still be equal, so its bout is looked up
    // by itself.
    EXPECT_NE(lineOf(byRound, bout("112", w112.STARTSTOP(w112.SESSIONS, 2))), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ScoreSheetsTest, WithoutTeamScoringNeitherWindowOpensAndTheRoundListIsGone)
{
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    // The notice is answered twice, once for each of the two reports called below. Either one
    // opening its window instead would leave an answer unused.
    ui.message("N O T I C E").answer(ui::Ok, 2);
    reports::ScoreSheetByRound(app);
    reports::ScoreSheetByMatch(app);
    EXPECT_FALSE(ui.wasSeen("ScoreSheet by Round ..."));
    EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ScoreSheetsTest, TheCloseBoxOfTheRoundWindowRemovesTheRoundList)
{
    changeFormat("103", [](records::Weights&) {});
    // Leaving by the close box skips the print, but the work file of rounds has to be removed on
    // this way out too.
    ui.window("ScoreSheet by Round ...").closeBox();
    reports::ScoreSheetByRound(app);
    EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
