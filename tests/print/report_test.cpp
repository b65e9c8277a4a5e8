/*
 * Lays out reports from small bands with round heights, so that the place of each text and page
 * break can be worked out by hand. A test declares its bands, groups and controls first, then
 * feeds rows through print(), and takes the Document from finish(). Pages are built while rows are
 * printed, so a change to a control between two prints affects what is drawn later and not what is
 * already there. Places inside a band count from the band's top-left corner; the results are in
 * page coordinates.
 */
#include "print/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace print {
namespace {

// One record type serves all the tests. The layout reads team and wrestler through groupOn,
// pageBreak through pageBreakOn and underline through showWhen; a test fills in only what its
// layout looks at.
struct Row {
    std::string team;
    std::string wrestler;
    std::string text;
    int pageBreak = 0;
    bool underline = false;
};

using Lines = std::vector<std::string>;

// A body one inch high starting two inches down; details 100 high, so ten to a page.
constexpr PageFrame smallFrame{letterPortrait, {1000, 2000, 6000, 1000}};

std::string textOf(const Row& r) { return r.text; }

Report<Row>& withTextDetail(Report<Row>& report)
{
    report.detail(100).text({200, 0, 5000, 100}, fixed(10), Align::Left, textOf);
    return report;
}

std::vector<Row> rows(const std::vector<int>& pageBreaks)
{
    std::vector<Row> out;
    // The size is read before the row is added, so the lines are numbered from 1.
    for (int value : pageBreaks) out.push_back({"", "", "line " + std::to_string(out.size() + 1), value});
    return out;
}

TEST(Report, TwoNestedGroupsSpanTwoPagesWithTheirHeadersAndFooters)
{
    Report<Row> report(smallFrame);
    report.pageHeader({1000, 1000, 6000, 500})
        .text({0, 0, 6000, 200}, bold(serif(12)), Align::Centre, [](const Row& r) { return "Team: " + r.team; });

    // Groups nest in the order they are declared: team is the outer one and wrestler lies inside
    // it. When the team changes, the wrestler's footer comes before the team's.
    auto& team = report.groupOn([](const Row& r) { return r.team; });
    team.header(200).text({0, 0, 4000, 200}, bold(sans(10)), Align::Left, [](const Row& r) { return r.team; });
    team.footer(100).text({0, 0, 4000, 100}, sans(8), Align::Left,
                          [](const Row& r) { return r.team + " done"; });

    auto& wrestler = report.groupOn([](const Row& r) { return r.wrestler; });
    wrestler.header(150).text({100, 0, 4000, 150}, sans(10), Align::Left,
                              [](const Row& r) { return r.wrestler; });
    // A footer is drawn with the last record of the group it closes. "Abel total" is printed when
    // the first Ames row arrives, and still names Abel.
    wrestler.footer(50).text({100, 0, 4000, 50}, sans(6), Align::Left,
                             [](const Row& r) { return r.wrestler + " total"; });
    withTextDetail(report);

    const std::vector<Row> input{
        {"Alton", "Abel", "a1"}, {"Alton", "Abel", "a2"}, {"Alton", "Ames", "a3"},
        {"Baker", "Bond", "b1"}, {"Baker", "Bond", "b2"}, {"Baker", "Bond", "b3"},
    };
    for (const Row& r : input) report.print(r);
    Document doc = report.finish();

    // Page 1 ends exactly full with Alton's footer; Baker's header, its wrestler's
    // header and first line need a fresh page.
    ASSERT_EQ(doc.pageCount(), 2u);
    EXPECT_EQ(doc.pages[0].readLines(), (Lines{"Team: Alton", "Alton", "Abel", "a1", "a2", "Abel total", "Ames",
                                               "a3", "Ames total", "Alton done"}))
        << describe(doc.pages[0]);
    EXPECT_EQ(doc.pages[1].readLines(),
              (Lines{"Team: Baker", "Baker", "Bond", "b1", "b2", "b3", "Bond total", "Baker done"}))
        << describe(doc.pages[1]);

    // Bands stack from the body's top in their own heights.
    const Page& first = doc.pages[0];
    // Abel is at 1000 + 100 across and 2000 + 200 down. a1 comes 150 lower, below Abel's header.
    // Alton's footer starts after 900 of bands, at 2900.
    EXPECT_EQ(first.findText("Alton")->box.topLeft(), (Point{1000, 2000}));
    EXPECT_EQ(first.findText("Abel")->box.topLeft(), (Point{1100, 2200}));
    EXPECT_EQ(first.findText("a1")->box.topLeft(), (Point{1200, 2350}));
    EXPECT_EQ(first.findText("Alton done")->box.topLeft(), (Point{1000, 2900}));
    EXPECT_EQ(first.findText("Team: Alton")->font, bold(serif(12)));
    EXPECT_EQ(first.findText("Team: Alton")->align, Align::Centre);
    EXPECT_EQ(doc.pages[1].findText("Baker")->box.topLeft(), (Point{1000, 2000}));
}

TEST(Report, AGroupHeaderIsKeptOnThePageOfItsFirstDetail)
{
    Report<Row> report(smallFrame);
    auto& team = report.groupOn([](const Row& r) { return r.team; });
    team.header(200).text({0, 0, 4000, 200}, bold(sans(10)), Align::Left, [](const Row& r) { return r.team; });
    withTextDetail(report);

    // 200 + 6 x 100 leaves 200: room for Baker's header, not for its first line.
    for (int i = 1; i <= 6; ++i) report.print({"Alton", "", "a" + std::to_string(i)});
    report.print({"Baker", "", "b1"});
    Document doc = report.finish();

    ASSERT_EQ(doc.pageCount(), 2u);
    // The header is measured together with its first line: 300 is needed and 200 is left, so both
    // move. Measuring the header alone would leave Baker at the foot of page one with nothing
    // under it.
    EXPECT_EQ(doc.pages[0].readLines().back(), "a6");
    EXPECT_EQ(doc.pages[1].readLines(), (Lines{"Baker", "b1"}));
}

TEST(Report, NewPageWhenThePageBreakValueChangesOrThePageIsFull)
{
    struct Case {
        std::vector<int> pageBreaks;
        Mils bodyHeight;
        std::vector<std::size_t> linesPerPage;
    };
    // The first case breaks on the value alone and the second on the height alone, with two lines
    // of 100 in a body of 200. In the last case the first value seen is not a change, so no blank
    // page comes before it.
    const Case cases[] = {
        {{1, 1, 2, 2, 2, 3}, 1000, {2, 3, 1}},
        {{1, 1, 1, 1, 1}, 200, {2, 2, 1}},
        {{1, 1, 1, 2}, 300, {3, 1}},  // full and changed at once: one new page, not two
        {{7}, 1000, {1}},
    };
    for (const Case& c : cases) {
        Report<Row> report({letterPortrait, {1000, 2000, 6000, c.bodyHeight}});
        report.pageBreakOn([](const Row& r) { return std::to_string(r.pageBreak); });
        withTextDetail(report);
        for (const Row& r : rows(c.pageBreaks)) report.print(r);
        Document doc = report.finish();

        std::vector<std::size_t> counts;
        // There is no header and a line has one text, so the number of texts is the number of
        // lines on the page.
        for (const Page& page : doc.pages) counts.push_back(page.texts().size());
        EXPECT_EQ(counts, c.linesPerPage) << "case with " << c.pageBreaks.size() << " lines, body " << c.bodyHeight;
    }
}

// The page break value acts as a group outside all the others. When it changes, the team's footer
// is drawn on the old page before the new one starts, and the team opens again there, so "Alton
// done" appears twice although the team stays the same.
TEST(Report, PageBreakValueClosesTheGroupsInsideIt)
{
    Report<Row> report(smallFrame);
    report.pageBreakOn([](const Row& r) { return std::to_string(r.pageBreak); });
    auto& team = report.groupOn([](const Row& r) { return r.team; });
    team.footer(100).text({0, 0, 4000, 100}, sans(8), Align::Left, [](const Row& r) { return r.team + " done"; });
    withTextDetail(report);

    report.print({"Alton", "", "a1", 1});
    report.print({"Alton", "", "a2", 2});  // same team, new page value
    Document doc = report.finish();

    ASSERT_EQ(doc.pageCount(), 2u);
    EXPECT_EQ(doc.pages[0].readLines(), (Lines{"a1", "Alton done"}));
    EXPECT_EQ(doc.pages[1].readLines(), (Lines{"a2", "Alton done"}));
}

TEST(Report, PageHeaderAndFooterShowTheRecordThatBeginsThePage)
{
    Report<Row> report({letterPortrait, {1000, 2000, 6000, 200}});
    report.pageHeader({1000, 1000, 6000, 500})
        .text({0, 0, 6000, 200}, sans(10), Align::Left, [](const Row& r) { return "from " + r.text; });
    report.pageFooter({1000, 10000, 6000, 200})
        .text({0, 0, 6000, 200}, sans(8), Align::Right, [](const Row& r) { return "foot " + r.text; });
    withTextDetail(report);
    for (const Row& r : rows({0, 0, 0, 0, 0})) report.print(r);
    Document doc = report.finish();

    ASSERT_EQ(doc.pageCount(), 3u);
    const char* firstOfPage[] = {"line 1", "line 3", "line 5"};
    for (std::size_t p = 0; p < 3; ++p) {
        const Page& page = doc.pages[p];
        ASSERT_NE(page.textAt({1000, 1000}), nullptr) << describe(page);
        EXPECT_EQ(page.textAt({1000, 1000})->text, std::string("from ") + firstOfPage[p]);
        ASSERT_NE(page.textAt({1000, 10000}), nullptr) << describe(page);
        EXPECT_EQ(page.textAt({1000, 10000})->text, std::string("foot ") + firstOfPage[p]);
    }
}

TEST(Report, HiddenControlsKeepTheirSpaceAndMovedControlsMoveFromTheNextBand)
{
    Report<Row> report(smallFrame);
    auto& header = report.pageHeader({1000, 1000, 6000, 500});
    header.text({0, 0, 2000, 200}, sans(10), Align::Left, "Title");
    auto& note = header.text({0, 250, 2000, 200}, sans(10), Align::Left, "Note");

    // Two bands of 500 fill the body, so the third record begins the second page.
    auto& detail = report.detail(500);
    detail.text({0, 0, 1000, 100}, sans(10), Align::Left, "A");
    // The reference is kept while more controls are added to the same band and is used again
    // between prints, so adding a control must not move those already there.
    auto& b = detail.text({1000, 0, 1000, 100}, sans(10), Align::Left, "B");
    detail.text({2000, 0, 1000, 100}, sans(10), Align::Left, "C");
    detail.line({0, 100}, {1000, 100}).showWhen([](const Row& r) { return r.underline; });

    // The page header is drawn when the first record begins the page, not in finish(). Hiding the
    // note after that print would come too late for page one.
    note.hide();  // before the first page: no note on it
    report.print({"", "", "", 0, true});
    b.hide();
    report.print({"", "", "", 0, false});
    b.unhide();
    b.moveTo({3000, 50});
    // The header of page one is already drawn, so this and the move show first on page two, which
    // the next print begins.
    note.unhide();
    note.moveTo({4000, 0});
    report.print({"", "", "", 0, true});  // the page is full: a second page
    Document doc = report.finish();

    ASSERT_EQ(doc.pageCount(), 2u);
    const Page& first = doc.pages[0];
    EXPECT_EQ(first.findText("Note"), nullptr);
    EXPECT_EQ(first.readLines(), (Lines{"Title", "A B C", "A C"}));
    // C is 2000 across in a band that starts at (1000,2500), the second one on the page. It does
    // not slide left into the gap B leaves.
    EXPECT_EQ(first.textAt({3000, 2500})->text, "C") << "C keeps its place beside the hidden B";
    ASSERT_EQ(first.lines().size(), 1u) << "the underline only where the record asks for it";
    EXPECT_EQ(first.lines()[0]->from, (Point{1000, 2100}));

    const Page& second = doc.pages[1];
    ASSERT_NE(second.textAt({4000, 2050}), nullptr) << describe(second);
    // B was moved to (3000,50) in a band at (1000,2000), which gives (4000,2050). The note's new
    // place counts from the page header at (1000,1000) in the same way.
    EXPECT_EQ(second.textAt({4000, 2050})->text, "B");
    ASSERT_NE(second.textAt({5000, 1000}), nullptr) << describe(second);
    EXPECT_EQ(second.textAt({5000, 1000})->text, "Note");
    EXPECT_EQ(second.lines().size(), 1u);
}

// A page is begun by a record, so without records even the fixed texts of the page header and
// footer are not drawn, and finish() returns an empty document.
TEST(Report, NoRecordsNoPages)
{
    Report<Row> report(smallFrame);
    report.pageHeader({1000, 1000, 6000, 500}).text({0, 0, 6000, 200}, sans(10), Align::Left, "Bout List");
    report.pageFooter({1000, 10000, 6000, 200}).text({0, 0, 6000, 200}, sans(10), Align::Left, "foot");
    report.groupOn([](const Row& r) { return r.team; }).header(200);
    withTextDetail(report);

    Document doc = report.finish();
    EXPECT_TRUE(doc.empty());
    EXPECT_EQ(doc.pageCount(), 0u);
}

TEST(Report, AFooterThatEndsThePageLeavesNoBlankPageAtTheEnd)
{
    Report<Row> report(smallFrame);
    report.pageHeader({1000, 1000, 6000, 500})
        .text({0, 0, 6000, 200}, sans(10), Align::Left, [](const Row& r) { return "Results for: " + r.team; });
    auto& team = report.groupOn([](const Row& r) { return r.team; });
    // The footer has no controls, only a height and the order to end the page after it. That order
    // alone puts Baker on a new page.
    team.footer(52).pageAfter();
    withTextDetail(report);

    // Ten lines of 100 fill the first page; a11 and a12 go on the second, where the footer follows
    // them and ends the page.
    for (int i = 1; i <= 12; ++i) report.print({"Alton", "", "a" + std::to_string(i)});
    report.print({"Baker", "", "b1"});
    Document doc = report.finish();

    // Alton fills one page and continues on a second; Baker starts a page of its own.
    ASSERT_EQ(doc.pageCount(), 3u);
    EXPECT_EQ(doc.pages[0].readLines().front(), "Results for: Alton");
    EXPECT_EQ(doc.pages[1].readLines(), (Lines{"Results for: Alton", "a11", "a12"}));
    // Baker's footer ends its page as well, but the next page would only begin with another
    // record, so the count stays at three.
    EXPECT_EQ(doc.pages[2].readLines(), (Lines{"Results for: Baker", "b1"}));
}

TEST(Report, NarrowBandsStandSideBySideLikeLabels)
{
    // A sheet of labels: 2750 by 1000 each, three across and ten down a page.
    Report<Row> report({letterPortrait, {500, 500, 8500, 10500}});
    // The second number is the band's width. Bands narrower than the body are set left to right
    // before the next row starts: 8500 / 2750 gives three across and 10500 / 1000 ten down, so 30
    // to a page.
    auto& label = report.detail(1000, 2750);
    label.text({146, 73, 2500, 200}, bold(sans(10)), Align::Left, textOf);

    // The round brackets matter: they make 31 zeros, where braces would make the two values 31 and
    // 0.
    for (const Row& r : rows(std::vector<int>(31, 0))) report.print(r);
    Document doc = report.finish();

    ASSERT_EQ(doc.pageCount(), 2u);
    const Page& first = doc.pages[0];
    EXPECT_EQ(first.texts().size(), 30u);
    EXPECT_EQ(first.findText("line 1")->box.topLeft(), (Point{646, 573}));
    EXPECT_EQ(first.findText("line 2")->box.topLeft(), (Point{3396, 573}));
    EXPECT_EQ(first.findText("line 3")->box.topLeft(), (Point{6146, 573}));
    EXPECT_EQ(first.findText("line 4")->box.topLeft(), (Point{646, 1573}));
    EXPECT_EQ(first.findText("line 30")->box.topLeft(), (Point{6146, 9573}));
    EXPECT_EQ(doc.pages[1].findText("line 31")->box.topLeft(), (Point{646, 573}));
}

// A band of 5000 never fits a body of 1000, so moving on until there is room would not end. It is
// placed at the top of a page regardless, with no blank page before the first one.
TEST(Report, ABandTallerThanTheBodyGetsAPageOfItsOwn)
{
    Report<Row> report({letterPortrait, {500, 500, 7500, 1000}});
    auto& card = report.detail(5000);
    card.text({0, 0, 7500, 200}, sans(10), Align::Left, textOf);
    for (const Row& r : rows({0, 0})) report.print(r);
    EXPECT_EQ(report.finish().pageCount(), 2u);
}

TEST(Report, OneRecordAPageWithAlternativeDetailBands)
{
    // Cards: every record a page, in whichever layout the caller picks for it.
    Report<Row> report({letterPortrait, {500, 500, 7500, 10000}});
    auto& full = report.detail(10000);
    full.pageAfter();
    full.text({0, 0, 7500, 200}, bold(serif(12)), Align::Centre, "Full card");
    full.box({0, 1500, 3000, 4000});
    // A second call to detail() adds a band beside the first instead of replacing it. print() uses
    // the first one unless it is given another.
    auto& names = report.detail(10000);
    names.pageAfter();
    names.text({708, 1000, 3000, 200}, sans(10), Align::Left, textOf);

    // The record's own text does not appear on page one, because the full card has only fixed
    // text.
    report.print({"", "", "Abel"});
    report.print({"", "", "Bond"}, names);
    Document doc = report.finish();

    // A card fills the body and also asks for a new page after it. The two reasons together still
    // end the page once, and the last card leaves no empty page.
    ASSERT_EQ(doc.pageCount(), 2u);
    EXPECT_EQ(doc.pages[0].readLines(), (Lines{"Full card"}));
    EXPECT_EQ(doc.pages[0].boxes().at(0)->rect, (Rect{500, 2000, 3000, 4000}));
    EXPECT_EQ(doc.pages[1].readLines(), (Lines{"Bond"}));
}

TEST(Report, FinishStartsTheNextRunAfresh)
{
    Report<Row> report(smallFrame, "Team List");
    auto& team = report.groupOn([](const Row& r) { return r.team; });
    team.header(200).text({0, 0, 4000, 200}, bold(sans(10)), Align::Left, [](const Row& r) { return r.team; });
    withTextDetail(report);

    report.print({"Alton", "", "a1"});
    Document first = report.finish();
    // The bands and groups stay declared after finish(), so the next run needs no new layout. The
    // group's last value is forgotten: if it were kept, the same team would count as still open
    // and its header would be missing.
    report.print({"Alton", "", "a1"});
    Document second = report.finish();

    EXPECT_EQ(first.title, "Team List");
    ASSERT_EQ(second.pageCount(), 1u);
    EXPECT_EQ(second.pages[0].readLines(), (Lines{"Alton", "a1"})) << "the group opens again in a new run";
}

}  // namespace
}  // namespace print
