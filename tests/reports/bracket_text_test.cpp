// The bracket text of the web pages and the HTML bracket file, read back as a browser shows it:
// hand-drawn layouts line by line, the catalogue's double elimination brackets cell by cell,
// their connectors against the bracket sheets', every column of the widest layouts, and names
// that are markup or wider than one byte a character.
#include "bracket_page_fixture.h"

#include "ui/picture.h"

#include <gtest/gtest.h>

#include <map>

using namespace bracket_page_test;
using namespace sheet_test;
using testing_support::TidyWarnings;

namespace {

using records::Side::Bottom;
using records::Side::Top;

const std::string kDashes(30, '-');

std::string centred(const std::string& t)
{
    const std::size_t n = text::length(t);
    const std::size_t left = (30 - n) / 2;
    return std::string(left, ' ') + t + std::string(30 - n - left, ' ');
}

std::string cut30(const std::string& t) { return std::string(text::prefix(t, 30)); }

std::string picture(const char* p, long v) { return ui::Picture::parse(p).format(ui::Value(v)); }

// A drawn line from its columns' texts and separators.
std::string drawnLine(const std::vector<std::pair<std::string, char>>& columns)
{
    std::string line;
    for (const auto& [t, sep] : columns) {
        line += t;
        line.append(30 - text::length(t), ' ');
        line += sep;
    }
    return line;
}

struct CellAt {
    int line = 0, column = 0;
    bool placeBlock = false;
};

// Where the layout draws slot (code, side), outside the place block (or inside it).
CellAt cellOf(const records::Weights& w, int code, int side, bool inPlaceBlock = false)
{
    bool block = false;
    for (int l = 1; l <= w.LINES; ++l)
        for (int c = 1; c <= w.MAXWIDE; ++c) {
            if (((w.SPACE(l) >> (c - 1)) & 1) == 0) continue;
            const int code_ = w.POSN(l, c, 1);
            if (code_ == 250) block = true;
            if (code_ == 255) block = false;
            if (code_ == code && w.POSN(l, c, 2) == side && block == inPlaceBlock) return {l, c, block};
        }
    return {};
}

// The first cell of the layout holding `code`, on either side.
CellAt cellOfCode(const records::Weights& w, int code)
{
    for (int l = 1; l <= w.LINES; ++l)
        for (int c = 1; c <= w.MAXWIDE; ++c)
            if (((w.SPACE(l) >> (c - 1)) & 1) != 0 && w.POSN(l, c, 1) == code) return {l, c, false};
    return {};
}

bool hasCell(const records::Weights& w, int line, int column) { return ((w.SPACE(line) >> (column - 1)) & 1) != 0; }

class BracketText : public BracketPageTest {
protected:
    void SetUp() override
    {
        BracketPageTest::SetUp();
        app.Misc.rec.BRKPRINTYEAR = 1;
        app.Misc.rec.BRKPRINTRECORD = 1;
    }

    // Bout 1 of class 103 alone on 2 columns: its top slot on line 1 and bottom slot on line
    // `bottomLine` of column 1, its winner's slot (the champion's) on line `winnerLine` of
    // column 2; wrestled, the top side winning.
    void oneBout(int bottomLine, int winnerLine)
    {
        build({{"103", "04:WB 3rd"}});
        adams = wrestler("103", "Adams", "CEN", "12", 5, 3);
        baker = wrestler("103", "Baker", "WES", "11", 7, 1);
        changeFormat("103", [&](records::Weights& w) {
            drawCells(w, 6, 2, 0, {{1, 1, 1, Top}, {bottomLine, 1, 1, Bottom}, {winnerLine, 2, 251, Top}});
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
        decide("103", 1, Top, records::HowEnded::Decision, "5-2");
    }

    // Every first-round slot of the class holds a wrestler; with `decided`, every bout is then
    // won by its top side in bout order, so every slot and place is filled.
    void fillClass(const std::string& cls, bool decided)
    {
        const records::Weights w = weight(cls);
        core::FileUse slotsOpen(app, app.xRef), resultsOpen(app, app.Results), wrestlersOpen(app, app.wrestlers),
            weightsOpen(app, app.Weights);
        int n = 0;
        for (int m = w.STARTSTOP(1, 1); m <= w.STARTSTOP(1, 2); ++m)
            for (int side : {Top, Bottom}) {
                ++n;
                setSlot(cls, m, side, wrestler(cls, "W" + std::to_string(n), "T" + std::to_string(n % 7), "1" + std::to_string(n % 4), n % 9, n % 5));
            }
        if (!decided) return;
        const int last = w.STARTSTOP(w.SESSIONS, 2);
        for (int m = 1; m <= last; ++m) decide(cls, m, Top, records::HowEnded::Fall, "1:" + std::to_string(10 + m % 50));
    }

    kf::Long adams = 0, baker = 0;
};

// The layout's example, line by line, in both forms: the top wrestler's slot starts the
// connector of column 1 ("+"), which runs down ("|") to the bottom wrestler's slot; the
// first-session wrestlers' years and records follow on the next line; the winner's slot has
// its bout number left of it (the main column is 0), then the place label, then the result.
TEST_F(BracketText, OneBoutLineByLine)
{
    oneBout(5, 3);
    const std::string bout = "Bout: " + picture("n_6", boutNumber("103", 1));
    const std::vector<std::string> expected = {
        drawnLine({{cut30("-Adams CEN" + kDashes), '+'}, {"", ' '}, {"", ' '}}),
        drawnLine({{centred("(12)    5-  3"), '|'}, {"", ' '}, {"", ' '}}),
        drawnLine({{centred(bout), '|'}, {cut30("-Adams CEN" + kDashes), ' '}, {"", ' '}}),
        drawnLine({{"", '|'}, {centred("Champion"), ' '}, {"", ' '}}),
        drawnLine({{cut30("-Baker WES" + kDashes), '+'}, {centred("Dec 5-2"), ' '}, {"", ' '}}),
        drawnLine({{centred("(11)    7-  1"), ' '}, {"", ' '}, {"", ' '}}),
    };
    EXPECT_EQ(drawnText("103", reports::PublishedText), expected);
    EXPECT_EQ(drawnText("103", reports::WebPageText), expected);
    EXPECT_EQ(TidyWarnings(page), "");
}

// A bout number added to a text already in its column: two blanks before "Bout:" on the web,
// three in the file; a bout from 10,000 on in full in both ("n6" with its comma on the web);
// a bout of a session not in use numbered on the web only.
TEST_F(BracketText, BoutNumbersOfTheTwoForms)
{
    oneBout(3, 2);
    const int bout = boutNumber("103", 1);
    auto secondLine = [&](const reports::BracketTextForm& form) { return Trimmed(Column(drawnText("103", form).at(1), 1)); };
    EXPECT_EQ(secondLine(reports::WebPageText), "(12)    5-  3  Bout: " + picture("n6", bout));
    EXPECT_EQ(secondLine(reports::PublishedText), "(12)    5-  3   Bout: " + picture("n_6", bout));

    changeMatch("103", 1, [](records::Results& r) { r.BIGMATCH = 10001; });
    EXPECT_EQ(secondLine(reports::WebPageText), "(12)    5-  3  Bout: 10,001");
    EXPECT_EQ(secondLine(reports::PublishedText), "(12)    5-  3   Bout:  10001");

    changeFormat("103", [](records::Weights& w) { w.STARTSTOP(1, 1) = -1; });
    EXPECT_EQ(secondLine(reports::WebPageText), "(12)    5-  3  Bout: 10,001");
    EXPECT_EQ(secondLine(reports::PublishedText), "(12)    5-  3");
}

// A bout's result and the next bout's number in one column: the number stays whole, the
// result gives way to it, in both forms.
TEST_F(BracketText, ABoutNumberBesideAResultStaysWhole)
{
    build({{"103", "04:WB 3rd"}});
    changeFormat("103", [](records::Weights& w) { drawCells(w, 2, 2, 0, {{1, 1, 4, Top}, {2, 2, 4, Bottom}}); });
    for (int m : {1, 2}) decide("103", m, Top, records::HowEnded::MajorDecision, "12-3 OT 5:59");
    const std::string number = std::to_string(boutNumber("103", 2));
    for (const reports::BracketTextForm* form : {&reports::WebPageText, &reports::PublishedText}) {
        const std::string cell = Trimmed(Column(drawnText("103", *form).at(1), 1));
        EXPECT_TRUE(cell.ends_with("Bout: " + number)) << cell;
        EXPECT_NE(cell.find("12-3"), std::string::npos) << cell;
    }
}

// The bracket pages' own abbreviations of how a bout ended.
TEST_F(BracketText, Abbreviations)
{
    const std::map<int, std::string> expected = {{1, "Dec"},  {2, "M-Dec"}, {3, "T-Fall"}, {4, "Fall"}, {5, "Dflt"},
                                                 {6, "Dq"},   {7, "Forf"},  {8, "P-Dec"},  {9, "<I>"}, {0, ""}};
    for (const auto& [code, text] : expected) EXPECT_EQ(reports::BracketPageAbbreviation(code, "<I>"), text) << code;
}

// The catalogue's 8-man double elimination with 8 places, its first bout wrestled: the slots'
// texts where the layout draws them, the result under the winner, the labels under the place
// cells, the place block blank until the tournament is finished, and the bout number left of
// a winner's slot right of the main column, right of it up to the main column.
TEST_F(BracketText, DoubleEliminationCellByCell)
{
    build({{"103", "08:Dbl Elim 8 Places"}});
    fillClass("103", false);
    const records::Weights w = weight("103");
    const int first = w.STARTSTOP(1, 1), second = first + 1;
    decide("103", first, Top, records::HowEnded::MajorDecision, "12-3");
    std::vector<std::string> lines = drawnText("103", reports::WebPageText);
    ASSERT_EQ(int(lines.size()), int(w.LINES));
    auto at = [&](const CellAt& c, int down = 0) { return Column(lines.at(std::size_t(c.line - 1 + down)), c.column); };

    // The first wrestler, his year and record below.
    const CellAt top = cellOf(w, first, Top);
    EXPECT_EQ(at(top), cut30("-W1 T1" + kDashes));
    // (and, the main column being 0, the number of the bout whose winner's slot is right of it)
    EXPECT_EQ(Trimmed(at(top, 1)).substr(0, 13), "(11)    1-  1");

    // His next slot, and the result under it on the first line of the column without a cell.
    const CellAt won = cellOf(w, w.WA(first, 1), w.WA(first, 2));
    EXPECT_EQ(at(won), cut30("-W1 T1" + kDashes));
    ASSERT_FALSE(hasCell(w, won.line + 1, won.column));
    EXPECT_EQ(Trimmed(at(won, 1)), "M-Dec 12-3");

    // Empty slots: a loser's names the bout he loses in, a winner's is a dash line.
    EXPECT_EQ(at(cellOf(w, w.LA(second, 1), w.LA(second, 2))),
              cut30("-Loser " + picture("n5", boutNumber("103", second)) + kDashes));
    EXPECT_EQ(at(cellOf(w, w.WA(second, 1), w.WA(second, 2))), kDashes);

    // The labels under the place cells of the main bracket, at any status.
    EXPECT_EQ(Trimmed(at(cellOf(w, 251, Top), 1)), "Champion");
    EXPECT_EQ(Trimmed(at(cellOf(w, 252, Top), 1)), "3rd Place");

    // The place block: blank before the end, filled once the tournament is finished.
    const CellAt heading = cellOfCode(w, 250);
    ASSERT_NE(heading.line, 0);
    const CellAt firstPlace = cellOf(w, 251, Top, true);
    EXPECT_EQ(Trimmed(at(heading)), "");
    EXPECT_EQ(Trimmed(at(firstPlace)), "");
    app.Misc.rec.STATUS = records::TourneyStatus::Finished;
    lines = drawnText("103", reports::WebPageText);
    EXPECT_EQ(Trimmed(at(heading)), "- Place Winners -");
    EXPECT_EQ(at(firstPlace).substr(0, 4), "1st ");
    EXPECT_EQ(Trimmed(at(cellOf(w, 252, Bottom, true))).substr(0, 4), "4th ");

    // The bout number of the first bout beside his next slot, by the main column.
    const std::string number = "Bout: " + picture("n6", boutNumber("103", first));
    ASSERT_GT(won.column, 1);
    changeFormat("103", [](records::Weights& f) { f.MAINCOL = 0; });
    lines = drawnText("103", reports::WebPageText);
    EXPECT_NE(Column(lines.at(std::size_t(won.line - 1)), won.column - 1).find(number), std::string::npos);
    changeFormat("103", [&](records::Weights& f) { f.MAINCOL = kf::Byte(won.column); });
    lines = drawnText("103", reports::WebPageText);
    EXPECT_NE(Column(lines.at(std::size_t(won.line - 1)), won.column + 1).find(number), std::string::npos);
}

// The 64-man double elimination, every bout wrestled and the tournament finished: every line
// holds all ten columns and the one right of them, and every cell of the layout shows its
// slot, the 3rd-, 5th- and 7th-place bouts and places of the last two columns included.
TEST_F(BracketText, EveryColumnOfTheWidestFormat)
{
    build({{"215", "64:Dbl Elim 8 Places"}});
    fillClass("215", true);
    app.Misc.rec.STATUS = records::TourneyStatus::Finished;
    const records::Weights w = weight("215");
    ASSERT_EQ(w.MAXWIDE, 10);
    const std::vector<std::string> lines = drawnText("215", reports::PublishedText);
    ASSERT_EQ(int(lines.size()), int(w.LINES));
    for (const std::string& line : lines) EXPECT_EQ(text::length(line), 11 * kColumn) << line;

    bool block = false;
    int placeRows = 0;
    for (int l = 1; l <= w.LINES; ++l)
        for (int c = 1; c <= w.MAXWIDE; ++c) {
            if (!hasCell(w, l, c)) continue;
            const int code = w.POSN(l, c, 1);
            const std::string shown = Trimmed(Column(lines.at(std::size_t(l - 1)), c));
            if (code == 250) block = true;
            if (code == 255) {
                block = false;
                EXPECT_EQ(shown, "") << l << "/" << c;
                continue;
            }
            EXPECT_NE(shown, "") << "line " << l << " column " << c << " code " << code;
            if (block && code >= 251 && code <= 254) {
                ++placeRows;
                EXPECT_NE(Trimmed(Column(lines.at(std::size_t(l - 1)), c + 1)), "") << "the record right of line " << l;
            }
        }
    EXPECT_EQ(placeRows, 8);
    for (int code : {252, 253, 254}) {
        const CellAt bout = cellOf(w, code, Top);
        EXPECT_EQ(bout.column, 10) << code;
        const CellAt feeder = cellOf(w, core::FindFeedingBout(w, code, Top), Top);
        EXPECT_EQ(feeder.column, 9) << code;
    }
    EXPECT_EQ(TidyWarnings(page), "");
}

// A custom copy whose main column is the tenth, with its place block there too: the bout
// number and the place winners' records go to column 11. A copy wider than 14 columns or
// longer than 255 lines gives a line naming the class; one without a layout an empty block.
TEST_F(BracketText, CustomCopiesAtTheEdges)
{
    build({{"103", "04:WB 3rd"}});
    adams = wrestler("103", "Adams", "CEN", "12", 5, 3);
    baker = wrestler("103", "Baker", "WES", "11", 7, 1);
    changeFormat("103", [&](records::Weights& w) {
        drawCells(w, 12, 10, 10,
                  {{1, 9, 1, Top},
                   {5, 9, 1, Bottom},
                   {3, 10, 251, Top},
                   {7, 10, 250, 0},
                   {8, 10, 251, Top},
                   {9, 10, 251, Bottom},
                   {10, 10, 255, 0},
                   {11, 9, 251, Bottom}});
        w.SESSIONS = 1;
        w.STARTSTOP.clear();
        w.STARTSTOP(1, 1) = 1;
        w.STARTSTOP(1, 2) = 1;
        w.WA.clear();
        w.LA.clear();
        w.WA(1, 1) = 251;
        w.WA(1, 2) = Top;
        w.LA(1, 1) = 251;
        w.LA(1, 2) = Bottom;
    });
    setSlot("103", 1, Top, adams);
    setSlot("103", 1, Bottom, baker);
    decide("103", 1, Top);
    app.Misc.rec.STATUS = records::TourneyStatus::Finished;
    const std::vector<std::string> lines = drawnText("103", reports::PublishedText);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(Trimmed(Column(lines[2], 11)), "Bout: " + picture("n_6", boutNumber("103", 1)));
    EXPECT_EQ(Trimmed(Column(lines[6], 10)), "- Place Winners -");
    EXPECT_EQ(Column(lines[7], 10).substr(0, 13), "1st Adams CEN");
    EXPECT_EQ(Trimmed(Column(lines[7], 11)), "(12)     5-  3");
    EXPECT_EQ(Trimmed(Column(lines[8], 11)), "(11)     7-  1");
    EXPECT_EQ(Trimmed(Column(lines[8], 10)), "2nd Baker WES");
    EXPECT_EQ(Trimmed(Column(lines[11], 9)), "RunnerUp");

    changeFormat("103", [](records::Weights& w) { w.MAXWIDE = 15; });
    drawnText("103", reports::PublishedText);
    const std::string shown = FileText(page);
    EXPECT_NE(shown.find("The bracket of weight class 103 cannot be drawn"), std::string::npos);
    EXPECT_EQ(shown.find("<pre"), std::string::npos);
    changeFormat("103", [](records::Weights& w) {
        w.MAXWIDE = 10;
        w.LINES = 256;
    });
    drawnText("103", reports::WebPageText);
    EXPECT_NE(FileText(page).find("The bracket of weight class 103 cannot be drawn"), std::string::npos);
    EXPECT_EQ(TidyWarnings(page), "");

    changeFormat("103", [](records::Weights& w) {
        w.MAXWIDE = 0;
        w.LINES = 0;
    });
    EXPECT_EQ(drawnText("103", reports::WebPageText), std::vector<std::string>{});
    EXPECT_EQ(PreBlocks(page).size(), 1u);
}

// A custom copy of 14 columns, its main column the last: every column is written, and the
// bout number of its last column goes to the fifteenth; left of the main column a slot's
// connector runs down the column left of it.
TEST_F(BracketText, FourteenColumns)
{
    build({{"103", "04:WB 3rd"}});
    changeFormat("103", [&](records::Weights& w) {
        drawCells(w, 6, 14, 14, {{1, 13, 1, Top}, {5, 13, 1, Bottom}, {3, 14, 251, Top}});
        w.WA.clear();
        w.WA(1, 1) = 251;
        w.WA(1, 2) = Top;
    });
    const std::vector<std::string> lines = drawnText("103", reports::WebPageText);
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_EQ(text::length(line), 15 * kColumn);
    EXPECT_EQ(Trimmed(Column(lines[2], 15)), "Bout: " + picture("n6", boutNumber("103", 1)));
    EXPECT_EQ(Separator(lines[0], 12), "+");
    EXPECT_EQ(Separator(lines[1], 12), "|");
    EXPECT_EQ(Separator(lines[4], 12), "+");
    EXPECT_EQ(Separator(lines[5], 12), " ");
    EXPECT_EQ(Separator(lines[2], 14), " ");
    EXPECT_EQ(TidyWarnings(page), "");
}

// A slot whose wrestler cannot be read is drawn blank, and a place row without a wrestler
// shows no year or record: nothing of a wrestler read before it.
TEST_F(BracketText, WhatCannotBeReadIsBlank)
{
    oneBout(5, 3);
    changeFormat("103", [&](records::Weights& w) {
        drawCells(w, 9, 2, 0,
                  {{1, 1, 1, Top}, {5, 1, 1, Bottom}, {3, 2, 251, Top}, {6, 2, 250, 0}, {7, 2, 251, Top},
                   {8, 2, 251, Bottom}, {9, 2, 255, 0}});
    });
    setSlot("103", 1, Top, 9999);
    setSlot("103", 251, Bottom, SlotForfeit);
    app.Misc.rec.STATUS = records::TourneyStatus::Finished;
    const std::vector<std::string> lines = drawnText("103", reports::PublishedText);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(Trimmed(Column(lines[0], 1)), "");
    EXPECT_EQ(Separator(lines[0], 1), "+");
    EXPECT_EQ(Column(lines[6], 2).substr(0, 13), "1st Adams CEN");
    EXPECT_EQ(Trimmed(Column(lines[6], 3)), "(12)     5-  3");
    EXPECT_EQ(Trimmed(Column(lines[7], 2)), "2nd Forfeit");
    EXPECT_EQ(Trimmed(Column(lines[7], 3)), "");
}

// Names that are markup, entities or wider than a byte a character show as text, each
// column in its place: widths count characters, and escaping comes after the cut.
TEST_F(BracketText, NamesShowAsText)
{
    oneBout(5, 3);
    const kf::Long script = wrestler("103", "<script>alert(1)</script>", "A&B", "\"'");
    const kf::Long accents = wrestler("103", "Zoë Ñúñez", "Ünïón", "12");
    setSlot("103", 1, Top, script);
    setSlot("103", 1, Bottom, accents);
    changeMatch("103", 1, [](records::Results& r) {
        r.ENDMSG = "<b>&amp;";
        r.HOWENDED = records::HowEnded::UserDefined;
    });
    app.Misc.rec.USERABBRV = "<i";
    const std::vector<std::string> lines = drawnText("103", reports::WebPageText);
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_EQ(text::length(line), 3 * kColumn) << line;
    EXPECT_EQ(Column(lines[0], 1), cut30("-<script>alert(1)</scri A&B" + kDashes));
    EXPECT_EQ(Separator(lines[0], 1), "+");
    EXPECT_EQ(Trimmed(Column(lines[1], 1)), "(\"')    0-  0");
    EXPECT_EQ(Column(lines[4], 1), cut30("-Zoë Ñúñez Ünïón" + kDashes));
    EXPECT_EQ(Separator(lines[4], 1), "+");
    EXPECT_EQ(Trimmed(Column(lines[4], 2)), "<i <b>&amp;");
    const std::string html = FileText(page);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<b>&amp;"), std::string::npos);
    EXPECT_EQ(TidyWarnings(page), "");
}

// Every format of the catalogue: a "|" stands only where the sheet draws a connector on that
// line, and each connector of the sheet shows as "|" or "+".
TEST_F(BracketText, ConnectorsAsTheSheetsDrawThem)
{
    std::vector<std::pair<std::string, std::string>> classes;
    for (std::size_t i = 0; i < catalogue.formats.size(); ++i)
        classes.push_back({"F" + std::to_string(i + 1), catalogue.formats[i].NAME.str()});
    build(classes);
    int connectors = 0;
    for (const auto& [cls, format] : classes) {
        const records::Weights w = weight(cls);
        const std::vector<records::ShowBrackets> sheet = drawn(cls);
        const std::vector<std::string> web = drawnText(cls, reports::WebPageText);
        ASSERT_EQ(sheet.size(), web.size()) << format;
        for (std::size_t l = 0; l < web.size(); ++l)
            for (int c = 1; c <= w.MAXWIDE; ++c) {
                const std::string sep = Separator(web[l], c);
                const bool drawnThere = sheet[l].VLINE(c) != 0;
                connectors += drawnThere;
                if (sep == "|") {
                    EXPECT_TRUE(drawnThere) << format << " line " << l + 1 << " column " << c;
                }
                if (drawnThere) {
                    EXPECT_TRUE(sep == "|" || sep == "+") << format << " line " << l + 1 << " column " << c;
                }
            }
    }
    EXPECT_GT(connectors, 1000);
}

}  // namespace
