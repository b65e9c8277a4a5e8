// The bracket drawing: its lines read back from the scratch file, cell by cell, on layouts
// drawn by hand and on the catalogue's.
#include "sheet_fixture.h"

#include "formats/sheet_preview.h"
#include "printing/brackets/bracket_sheet_reports.h"
#include "printing/score_sheet_brackets/score_sheet_bracket_layout.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace sheet_test;

namespace {

using records::Side::Bottom;
using records::Side::Top;

std::string bout(int number) { return "Bout: " + ui::Picture::parse("n_6").format(ui::Value(number)); }

class BracketSheetLayout : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        build({{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
        adams = wrestler("103", "Adams", "CEN", "12", 5, 3);
        baker = wrestler("103", "Baker", "WES", "11", 7, 1);
        app.Misc.rec.BRKPRINTYEAR = 1;
        app.Misc.rec.BRKPRINTRECORD = 1;
    }

    // Bout 1 of class 103 alone on a layout of 2 columns: its top slot on line 1 and bottom
    // slot on line 5 of column `boutColumn`, its winner's slot (the champion's) on line 3 of
    // the other column.
    void oneBoutLayout(int mainColumn, int boutColumn)
    {
        const int winnerColumn = boutColumn == 1 ? 2 : 1;
        changeFormat("103", [&](records::Weights& w) {
            drawCells(w, 6, 2, mainColumn,
                      {{1, boutColumn, 1, Top}, {5, boutColumn, 1, Bottom}, {3, winnerColumn, 251, Top}});
            w.SESSIONS = 1;
            w.STARTSTOP.clear();
            w.STARTSTOP(1, 1) = 1;
            w.STARTSTOP(1, 2) = 1;
            w.WA.clear();
            w.LA.clear();
            w.WA(1, 1) = 251;
            w.WA(1, 2) = Top;
        });
        setSlot("103", 1, Top, adams);
        setSlot("103", 1, Bottom, baker);
    }

    kf::Long adams = 0, baker = 0;
};

// The layout's example, line by line: the top wrestler opens the connector of column 1, which
// runs from the next line down to the bottom wrestler's line; the winner's slot in column 2
// shows the bout number left of it and, once the bout is wrestled, its label, then its result.
TEST_F(BracketSheetLayout, TheExampleBoutDrawsLineByLine)
{
    oneBoutLayout(0, 1);
    decide("103", 1, Top, records::HowEnded::Decision, "5-2");
    const std::vector<records::ShowBrackets> lines = drawn("103");
    ASSERT_EQ(lines.size(), 6u);
    struct Expected {
        std::string column1, column2;
        bool underline1, underline2, connector1;
    };
    const Expected expected[] = {
        {"Adams CEN", "", true, false, false},
        {"(12)    5-  3", "", false, false, true},
        {bout(boutNumber("103", 1)), "Adams CEN", false, true, true},
        {"", "Champion", false, false, true},
        {"Baker WES", "Dec 5-2", true, false, true},
        {"(11)    7-  1", "", false, false, false},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const records::ShowBrackets& l = lines[i];
        EXPECT_EQ(l.NUM, int(i) + 1);
        EXPECT_EQ(l.WTCLASS, "103");
        EXPECT_EQ(l.PAGEBREAK, 1);
        EXPECT_EQ(shown(l, 1), expected[i].column1);
        EXPECT_EQ(shown(l, 2), expected[i].column2);
        EXPECT_EQ(shown(l, 3), "");
        EXPECT_EQ(l.PRINTHOR(1), expected[i].underline1);
        EXPECT_EQ(l.PRINTHOR(2), expected[i].underline2);
        EXPECT_EQ(l.VLINE(1), expected[i].connector1);
        EXPECT_EQ(l.PRINTVERT(1), expected[i].connector1);
        EXPECT_EQ(l.PRINTVERT(2), 0);
        EXPECT_EQ(l.PRINTVERT(3), 0);
    }
    // Carried and pending texts are centred in their 30 characters; slot texts are not.
    EXPECT_EQ(lines[1].LINE(1), printing::CentredText("(12)    5-  3"));
    EXPECT_EQ(lines[1].LINE(1).str().find('('), 8u);
    EXPECT_EQ(lines[0].LINE(1), "Adams CEN");
}

// A slot in column 1 has no column left of it for its feeding bout's number unless the
// drawing's main column puts the number to its right.
TEST_F(BracketSheetLayout, TheMainColumnDecidesWhichSideTheBoutNumberGoes)
{
    struct Case {
        int mainColumn, boutColumn;
        int numberColumn;  // 0: shown nowhere
    };
    for (const Case c : {Case{0, 1, 1}, Case{0, 2, 0}, Case{1, 2, 2}, Case{1, 1, 1}, Case{2, 1, 3}}) {
        SCOPED_TRACE("main column " + std::to_string(c.mainColumn) + ", bout in column " + std::to_string(c.boutColumn));
        oneBoutLayout(c.mainColumn, c.boutColumn);
        const std::vector<records::ShowBrackets> lines = drawn("103");
        ASSERT_EQ(lines.size(), 6u);
        const std::string number = bout(boutNumber("103", 1));
        for (int column = 1; column <= 3; ++column) {
            const bool here = shown(lines[2], column) == number;
            EXPECT_EQ(here, column == c.numberColumn) << "column " << column;
        }
    }
}

// Where a bout's result and the next bout's number share a cell, the number is printed whole
// inside the column, on the bracket and on the score sheet alike: the result gives way to it.
TEST_F(BracketSheetLayout, ABoutNumberBesideAResultIsPrintedWholeInsideItsColumn)
{
    // The final's top slot on line 1 of column 1 shows bout 1's result on line 2, where its
    // bottom slot in column 2 puts bout 2's number on the left.
    changeFormat("103", [](records::Weights& w) { drawCells(w, 2, 2, 0, {{1, 1, 4, Top}, {2, 2, 4, Bottom}}); });
    for (int m : {1, 2}) decide("103", m, Top, records::HowEnded::MajorDecision, "12-3 OT 5:59");
    const records::Weights w = weight("103");
    const core::BracketSheetVariant* sheet = core::BracketSheetVariantFor(w.MAXWIDE, !(w.PORTRAIT == "0"), false);
    ASSERT_NE(sheet, nullptr);
    const std::regex wholeNumber("Bout: +" + std::to_string(boutNumber("103", 2)) + "$");
    for (const auto& draw : {printing::BuildBracketSheet, printing::BuildScoreSheetBracket}) {
        const std::vector<records::ShowBrackets> lines = drawn("103", draw);
        ASSERT_EQ(lines.size(), 2u);
        const std::string cell = shown(lines[1], 1);
        EXPECT_TRUE(std::regex_search(cell, wholeNumber)) << cell;
        EXPECT_EQ(cell.rfind("MajDec", 0), 0u) << cell;
        EXPECT_TRUE(printing::FitsColumn(lines[1].LINE(1).str(), printing::ColumnRoom(*sheet, 1))) << cell;
    }
}

// What a slot shows, by what it holds.
TEST_F(BracketSheetLayout, SlotTextsFollowWhatTheSlotHolds)
{
    const int bout1 = boutNumber("103", 1);
    const kf::Long edwards = wrestler("103", "Edwards", "NOR", "", 0, 0);
    setSlot("103", 1, Top, adams);
    setSlot("103", 2, Top, ByeMarker);
    setSlot("103", 2, Bottom, SlotForfeit);
    setSlot("103", 4, Bottom, edwards);
    struct Case {
        const char* what;
        int m, side;
        std::string text, carried;
    };
    const Case cases[] = {
        {"a first-session wrestler carries his year and the record he brought in", 1, Top, "Adams CEN", "(12)    5-  3"},
        {"a bye", 2, Top, "Bye", ""},
        {"a forfeit sent on", 2, Bottom, "Forfeit", ""},
        {"waiting for a loser", 3, Top, "Loser " + ui::Picture::parse("n_6").format(ui::Value(bout1)), ""},
        {"waiting for a winner", 4, Top, "", ""},
        {"a later wrestler carries nothing", 4, Bottom, "Edwards NOR", ""},
        {"a place not yet won", 251, Top, "", ""},
    };
    core::FileUse slots(app, app.xRef), wrestlers(app, app.wrestlers), weights(app, app.Weights);
    printing::BracketSheetState state;
    state.weight = weight("103");
    state.FirstSessionEnd = state.weight.STARTSTOP(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.CarriedText.fill({});
        ASSERT_TRUE(findSlot("103", c.m, c.side));
        const printing::SlotText slot = printing::BracketSlotText(app, state, c.m, c.side, 1, true);
        EXPECT_EQ(slot.text, c.text);
        EXPECT_EQ(std::string(kf::clip(state.CarriedText[1])), c.carried);
        EXPECT_EQ(slot.wrestler != nullptr, c.text.find(' ') != std::string::npos && c.text.rfind("Loser", 0) != 0);
    }
    // "Loser" and the bout: the slot read before is the current one again.
    ASSERT_TRUE(findSlot("103", 3, Top));
    const kf::FileBase::Position at = app.xRef.position();
    printing::BracketSlotText(app, state, 3, Top, 1, true);
    EXPECT_EQ(app.xRef.position(), at);
    EXPECT_EQ(app.xRef.rec.MCH, 3);

    // A slot that could not be read shows nothing, whatever the buffer held before.
    state.CarriedText.fill({});
    ASSERT_TRUE(findSlot("103", 1, Top));
    const printing::SlotText unread = printing::BracketSlotText(app, state, 1, Top, 1, false);
    EXPECT_EQ(unread.text, "");
    EXPECT_EQ(unread.wrestler, nullptr);
    EXPECT_EQ(state.CarriedText[1], "");
}

// The year alone, the record alone, or neither, as the tournament prints them.
TEST_F(BracketSheetLayout, YearAndRecordFollowTheTournamentsSwitches)
{
    oneBoutLayout(0, 1);
    struct Case {
        int year, record;
        std::string carried;
    };
    for (const Case& c : {Case{1, 0, "(12)"}, Case{0, 1, "5-  3"}, Case{0, 0, ""}}) {
        app.Misc.rec.BRKPRINTYEAR = kf::Byte(c.year);
        app.Misc.rec.BRKPRINTRECORD = kf::Byte(c.record);
        const std::vector<records::ShowBrackets> lines = drawn("103");
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(shown(lines[1], 1), c.carried);
    }
}

// A carried text gives way to a cell drawn on the next line of its column, and a pending result
// waits under a carried text for the first free line.
TEST_F(BracketSheetLayout, CarriedTextsGiveWayToCellsAndResultsWaitForThem)
{
    changeFormat("103", [&](records::Weights& w) {
        // Bout 1's top slot with bout 2's top slot right under it; the final's top slot in
        // column 2, fed by bout 1, on the line of its own place label.
        drawCells(w, 8, 2, 0, {{1, 1, 1, Top}, {2, 1, 2, Top}, {3, 2, 251, Top}, {6, 1, 1, Bottom}});
        w.WA.clear();
        w.WA(1, 1) = 251;
        w.WA(1, 2) = Top;
    });
    setSlot("103", 1, Top, adams);
    setSlot("103", 1, Bottom, baker);
    setSlot("103", 2, Top, wrestler("103", "Cole", "EAS", "10", 2, 2));
    decide("103", 1, Bottom, records::HowEnded::Fall, "1:35");
    const std::vector<records::ShowBrackets> lines = drawn("103");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(shown(lines[0], 1), "Adams CEN");
    EXPECT_EQ(shown(lines[1], 1), "Cole EAS");  // Adams's year and record are lost under it
    EXPECT_EQ(shown(lines[2], 2), "Baker WES");
    // Cole's year and record show, and the number of the bout that sent Baker on joins them.
    EXPECT_EQ(shown(lines[2], 1), "(10)    2-  2   " + bout(boutNumber("103", 1)));
    EXPECT_EQ(shown(lines[3], 2), "Champion");
    EXPECT_EQ(shown(lines[4], 2), "Fall 1:35");
}

// Bouts completed as byes show their number but no result; bouts of a session not in use
// show neither; a result text is cut at 20 characters and a name at 30.
TEST_F(BracketSheetLayout, ByesAndSessionsNotInUseAndLongTexts)
{
    oneBoutLayout(0, 1);
    const std::string number = bout(boutNumber("103", 1));
    decide("103", 1, Top, records::HowEnded::Decision, "5-2");
    changeMatch("103", 1, [](records::Results& r) { r.BYEMATCH = 1; });
    std::vector<records::ShowBrackets> lines = drawn("103");
    EXPECT_EQ(shown(lines[2], 1), number);
    EXPECT_EQ(shown(lines[4], 2), "");

    changeMatch("103", 1, [](records::Results& r) {
        r.BYEMATCH = 0;
        r.HOWENDED = records::HowEnded::UserDefined;
        r.ENDMSG = "Tie-breaker";
    });
    app.Misc.rec.USERDEFINED = "Injury Def";
    lines = drawn("103");
    EXPECT_EQ(shown(lines[4], 2), "Injury Def Tie-break");  // 20 characters

    changeFormat("103", [](records::Weights& w) { w.STARTSTOP(1, 1) = -1; });
    lines = drawn("103");
    EXPECT_EQ(shown(lines[2], 1), "");
    EXPECT_EQ(shown(lines[4], 2), "");
    // A session number beyond the table is no session in use.
    changeFormat("103", [](records::Weights& w) { w.STARTSTOP(1, 1) = 1; });
    changeMatch("103", 1, [](records::Results& r) { r.SESSION = 40; });
    lines = drawn("103");
    EXPECT_EQ(shown(lines[2], 1), "");
    EXPECT_EQ(shown(lines[4], 2), "");

    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(adams), kf::Ok);
        app.wrestlers.rec.NAME = "Alexandrovich-Petersen";  // 22 characters
        app.wrestlers.rec.TEAM = "CENTRALS";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    lines = drawn("103");
    EXPECT_EQ(lines[0].LINE(1), "Alexandrovich-Petersen CENTRAL");  // 30 of its 31 characters
}

// The place block: blank until the champion is known; then its heading and every place, those
// not yet decided by their prefix alone, each with the whole record beside it.
TEST_F(BracketSheetLayout, ThePlaceBlockFillsOnceTheChampionIsKnown)
{
    const kf::Long cole = wrestler("103", "Cole", "EAS", "10", 2, 2), dunn = wrestler("103", "Dunn", "NOR", "", 4, 0);
    setSlot("103", 1, Top, adams);
    setSlot("103", 1, Bottom, baker);
    setSlot("103", 2, Top, cole);
    setSlot("103", 2, Bottom, dunn);
    decide("103", 1, Top);
    decide("103", 2, Bottom);
    // Lines 14 to 19 of the catalogue's drawing: heading, four places, closing cell.
    auto block = [&] {
        std::vector<std::string> texts;
        for (const records::ShowBrackets& l : drawn("103"))
            if (l.NUM >= 14 && l.NUM <= 19) texts.push_back(shown(l, 2) + " | " + shown(l, 3));
        return texts;
    };
    EXPECT_EQ(block(), (std::vector<std::string>{" | ", " | ", " | ", " | ", " | ", " | "}));

    decide("103", 4, Top, records::HowEnded::MajorDecision, "12-3");
    // The recount a print makes first: Adams won twice, Dunn once.
    {
        core::FileUse wrestlers(app, app.wrestlers);
        for (auto [who, won, lost] : {std::tuple{adams, 2, 0}, {dunn, 1, 1}, {baker, 0, 1}, {cole, 0, 1}}) {
            ASSERT_EQ(app.wrestlers.getAt(who), kf::Ok);
            app.wrestlers.rec.WINLOSE(1, 2) = kf::Byte(won);
            app.wrestlers.rec.WINLOSE(2, 2) = kf::Byte(lost);
            ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        }
    }
    EXPECT_EQ(block(), (std::vector<std::string>{"- Place Winners - | ", "1st Adams CEN | (12)     7-  3",
                                                 "2nd Dunn NOR | 5-  1", "3rd | ", "4th | ", " | "}));

    app.Misc.rec.BRKPRINTRECORD = 0;
    decide("103", 3, Top);
    EXPECT_EQ(block(), (std::vector<std::string>{"- Place Winners - | ", "1st Adams CEN | (12)", "2nd Dunn NOR | ",
                                                 "3rd Baker WES | (11)", "4th Cole EAS | (10)", " | "}));
}

// Every weight class starts a page, and so does each layout line its WT:PAGEBRK lists, once,
// however often it is listed; line 1 listed adds no empty page. SHO:NUM runs on.
TEST_F(BracketSheetLayout, PagesBreakAtEveryClassAndAtTheListedLinesOnce)
{
    changeFormat("112", [](records::Weights& w) {
        w.PAGEBRK.clear();
        w.PAGEBRK(1) = 1;
        w.PAGEBRK(2) = 10;
        w.PAGEBRK(3) = 10;
        w.PAGEBRK(4) = 0;
        w.PAGEBRK(5) = 20;
    });
    const records::Weights small = weight("103"), large = weight("112");
    const std::vector<records::ShowBrackets> lines = drawnAll({"103", "112"});
    ASSERT_EQ(int(lines.size()), small.LINES + large.LINES);
    std::map<int, std::set<int>> pagesOf;  // page counter -> layout lines of 112
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].NUM, int(i) + 1);
        const bool first = int(i) < small.LINES;
        EXPECT_EQ(lines[i].WTCLASS, first ? "103" : "112");
        if (first) EXPECT_EQ(lines[i].PAGEBREAK, 1);
        else pagesOf[lines[i].PAGEBREAK].insert(int(i) + 1 - small.LINES);
    }
    ASSERT_EQ(pagesOf.size(), 3u);
    EXPECT_EQ(pagesOf.begin()->first, 3);  // 2 for the class, 3 for its line 1
    EXPECT_EQ(*pagesOf[3].begin(), 1);
    EXPECT_EQ(*pagesOf[4].begin(), 10);
    EXPECT_EQ(*pagesOf[5].begin(), 20);
    EXPECT_EQ(*pagesOf[5].rbegin(), large.LINES);
}

// An unreadable slot, wrestler or match is drawn blank, never from the record read before.
TEST_F(BracketSheetLayout, WhatCannotBeReadIsDrawnBlank)
{
    oneBoutLayout(0, 1);
    decide("103", 1, Top);
    {
        core::FileUse wrestlers(app, app.wrestlers), results(app, app.Results), slots(app, app.xRef);
        ASSERT_EQ(app.wrestlers.getAt(baker), kf::Ok);
        ASSERT_EQ(app.wrestlers.erase(), kf::Ok);
        app.Results.rec.WTCLASS = "103";
        app.Results.rec.MCH = 1;
        ASSERT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok);
        ASSERT_EQ(app.Results.erase(), kf::Ok);
        ASSERT_TRUE(findSlot("103", 251, Top));
        ASSERT_EQ(app.xRef.erase(), kf::Ok);
    }
    const std::vector<records::ShowBrackets> lines = drawn("103");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(shown(lines[0], 1), "Adams CEN");
    EXPECT_EQ(shown(lines[2], 1), "");  // no bout number
    EXPECT_EQ(shown(lines[2], 2), "");  // no slot: not Adams again
    EXPECT_EQ(shown(lines[4], 1), "");  // the wrestler is gone: not Adams again
    EXPECT_EQ(shown(lines[4], 2), "");  // no result
    EXPECT_EQ(shown(lines[5], 1), "");
    EXPECT_EQ(lines[2].PRINTHOR(2), 1);  // the cell is still underlined
}

// A layout too wide for a line or too long for its tables is refused, naming the class.
TEST_F(BracketSheetLayout, ALayoutBeyondTheLimitsIsRefusedByName)
{
    for (auto [width, lines] : {std::pair{15, 20}, {4, 256}}) {
        changeFormat("103", [&](records::Weights& w) {
            w.MAXWIDE = kf::Byte(width);
            w.LINES = kf::Short(lines);
        });
        ui.message("N O T I C E").answer(ui::Ok);
        EXPECT_TRUE(drawn("103").empty());
        EXPECT_NE(ui.messages().back().box.text.find("weight class 103 cannot be drawn"), std::string::npos)
            << ui.messages().back().box.text;
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// Every catalogue format with every slot filled draws the connectors and underlines that its
// text preview shows, line by line.
TEST_F(BracketSheetLayout, EveryCatalogueFormatDrawsTheConnectorsItsPreviewShows)
{
    std::vector<std::pair<std::string, std::string>> classes;
    for (const records::FormatLayout& f : catalogue.formats)
        classes.emplace_back(std::to_string(100 + classes.size()), f.NAME.str());
    // A fresh tournament of its own, one class per format.
    core::SetTourneyFileNames(app, 2);
    app.Misc.rec.TOURNEYNUM = 2;
    addWeights(classes);
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    const kf::Long someone = wrestler("100", "Fox", "SOU", "9", 1, 1);
    {
        core::FileUse slots(app, app.xRef);
        ASSERT_EQ(app.xRef.stream(), kf::Ok);
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok) {
            app.xRef.rec.WRSNUM = someone;
            ASSERT_EQ(app.xRef.put(), kf::Ok);
        }
        ASSERT_EQ(app.xRef.flush(), kf::Ok);
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const records::FormatLayout& f = catalogue.formats[i];
        SCOPED_TRACE(f.NAME.str());
        const std::vector<formats::PreviewLine> preview = formats::PreviewSheetLines(f);
        const std::vector<records::ShowBrackets> lines = drawn(classes[i].first);
        ASSERT_EQ(lines.size(), preview.size());
        for (std::size_t l = 0; l < lines.size(); ++l) {
            for (int c = 1; c <= f.MAXWIDE; ++c) {
                EXPECT_EQ(lines[l].PRINTVERT(c) == 1, bool(preview[l].connector[std::size_t(c - 1)]))
                    << "line " << l + 1 << " column " << c;
                const bool cell = (f.SPACE(int(l) + 1) >> (c - 1)) & 1;
                const int code = f.POSN(int(l) + 1, c, 1);
                const bool inBlock = code == records::LayoutCode::PlaceWinnersHeading ||
                                     (records::PlaceSlot::IsPlaceSlot(code) && preview[l].text[std::size_t(c - 1)].rfind("*", 0) != 0);
                EXPECT_EQ(lines[l].PRINTHOR(c) == 1, cell && !inBlock) << "line " << l + 1 << " column " << c;
            }
            EXPECT_EQ(lines[l].PRINTVERT(f.MAXWIDE + 1), 0);
        }
    }
}

}  // namespace
