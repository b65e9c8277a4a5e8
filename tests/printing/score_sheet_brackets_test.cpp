// The score sheets on the bracket: the points under each bout, byes and double forfeits, the
// sheet each class goes on, and the note at the foot of every page.
#include "sheet_fixture.h"

#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"
#include "printing/score_sheet_brackets/score_sheet_bracket_layout.h"

#include <gtest/gtest.h>

using namespace sheet_test;

namespace {

using records::Side::Bottom;
using records::Side::Top;

constexpr const char* kNote =
    "Pts earned in bye matches may not appear on bracket.  See other ScoreSheet reports for all points scored.";

class ScoreSheetBrackets : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        build({{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
        records::Misc& m = app.Misc.rec;
        m.ADPTS(records::AdvancementCategory::Consolation) = *kf::Decimal<7, 2>::fromDouble(1);
        m.ADPTS(records::AdvancementCategory::Championship) = *kf::Decimal<7, 2>::fromDouble(2);
        m.BONUSPTS(records::HowEnded::Decision) = *kf::Decimal<7, 2>::fromDouble(1);
        m.BONUSPTS(records::HowEnded::Forfeit) = *kf::Decimal<7, 2>::fromDouble(2);
        m.FIRSTADPTS = 1;
        m.FIRSTBONUSPTS = 1;
        m.FORFEITBYES = 1;
        ui.window("Setting up ScoreSheet Bracket");
        adams = wrestler("103", "Adams", "CEN", "12", 5, 3);
        baker = wrestler("103", "Baker", "WES", "11", 7, 1);
        cole = wrestler("103", "Cole", "EAS", "10", 2, 2);
    }

    kf::Long adams = 0, baker = 0, cole = 0;
};

// Under each bout: how it ended (or "Bye") and its advancement, bonus and placement points;
// never its score text.
TEST_F(ScoreSheetBrackets, EachBoutShowsHowItEndedAndItsPoints)
{
    setSlot("103", 1, Top, adams);
    setSlot("103", 1, Bottom, baker);
    setSlot("103", 2, Top, cole);
    setSlot("103", 2, Bottom, ByeMarker);
    decide("103", 1, Top, records::HowEnded::Decision, "5-2");
    decide("103", 2, Top, records::HowEnded::Decision, "");
    changeMatch("103", 2, [](records::Results& r) { r.BYEMATCH = 1; });
    decide("103", 3, records::MatchWinner::DoubleForfeit, records::HowEnded::Forfeit, "");

    std::vector<std::string> texts;
    for (const records::ShowBrackets& l : drawn("103", printing::BuildScoreSheetBracket))
        for (int c = 1; c <= 4; ++c)
            if (!shown(l, c).empty()) texts.push_back(shown(l, c));
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Dec   2.0+  1.0+  0.0"));
    EXPECT_TRUE(has("Bye   2.0+  2.0+  0.0"));
    EXPECT_TRUE(has("Forf   0.0+  0.0+  0.0"));
    for (const std::string& t : texts) EXPECT_EQ(t.find("5-2"), std::string::npos) << t;

    // The bracket sheet shows the same bouts with their score, and nothing under the bye.
    std::vector<std::string> sheet;
    for (const records::ShowBrackets& l : drawn("103"))
        for (int c = 1; c <= 4; ++c) sheet.push_back(shown(l, c));
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "Dec 5-2"), sheet.end());
    for (const std::string& t : sheet) EXPECT_EQ(t.rfind("Bye ", 0), std::string::npos) << t;
}

// Print All: one preview with every class on its score sheet, the class in bold in the header,
// the note on bye points at the foot of every page; printed when the preview says Print.
TEST_F(ScoreSheetBrackets, PrintAllShowsEveryClassWithTheNoteOnEveryPage)
{
    setSlot("103", 1, Top, adams);
    setSlot("103", 1, Bottom, baker);
    decide("103", 1, Top);
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    app.PrintAllWeights = 1;
    printing::PrintScoreSheetBrackets(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Document& doc = ui.printed()[0].document;
    ASSERT_GE(doc.pageCount(), 2u);
    std::set<std::string> classes;
    for (const print::Page& p : doc.pages) {
        const print::TextItem* note = p.findText(kNote);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->font, print::serif(8));
        EXPECT_GT(note->box.y, 10000);  // below the body of a portrait page
        for (const print::TextItem* t : p.texts())
            if (t->box.y == 1000) {
                classes.insert(t->text);
                EXPECT_TRUE(t->font.bold);
            }
        EXPECT_EQ(p.setup, print::letterPortrait);
    }
    EXPECT_EQ(classes, (std::set<std::string>{"103", "112"}));
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

// Exit in the preview prints nothing.
TEST_F(ScoreSheetBrackets, ExitInThePreviewPrintsNothing)
{
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Exit");
    app.PrintAllWeights = 0;
    printing::PrintScoreSheetBrackets(app);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
