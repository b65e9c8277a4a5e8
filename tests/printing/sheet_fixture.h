// A tournament for the bracket-sheet tests: weight classes on catalogue formats (a test may
// redraw a class's layout by hand), wrestlers placed on chosen slots and results written as
// they would stand after the bouts, straight into the files.
#pragma once

#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "printing/brackets/bracket_sheet_layout.h"
#include "tourney_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace sheet_test {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotForfeit;
using records::SlotWrestler::SlotNotFilled;

class SheetTest : public testing_support::TourneyTest {
protected:
    // The tournament's matches and slots, its Misc record stored and in the buffer.
    void build(const std::vector<std::pair<std::string, std::string>>& classes)
    {
        addWeights(classes);
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
        app.Misc.rec.USERDEFINED = "Injury";
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
    }

    // A wrestler of the class with the record he brings in; his record position.
    kf::Long wrestler(const std::string& cls, const std::string& name, const std::string& team, const std::string& year = "",
                      int won = 0, int lost = 0)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        app.wrestlers.clearBuffer();
        app.wrestlers.rec.NAME = name;
        app.wrestlers.rec.TEAM = team;
        app.wrestlers.rec.WEIGHT = cls;
        app.wrestlers.rec.YEAR = year;
        app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(won);
        app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(lost);
        EXPECT_EQ(app.wrestlers.add(), kf::Ok);
        return kf::Long(app.wrestlers.position());
    }

    void setSlot(const std::string& cls, int match, int side, kf::Long held)
    {
        core::FileUse slots(app, app.xRef);
        ASSERT_TRUE(findSlot(cls, match, side)) << cls << " " << match << "/" << side;
        app.xRef.rec.WRSNUM = held;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }

    kf::Long slotHolder(const std::string& cls, int match, int side)
    {
        core::FileUse slots(app, app.xRef);
        EXPECT_TRUE(findSlot(cls, match, side));
        return app.xRef.rec.WRSNUM;
    }

    void changeMatch(const std::string& cls, int m, const std::function<void(records::Results&)>& change)
    {
        core::FileUse results(app, app.Results);
        app.Results.rec.WTCLASS = cls;
        app.Results.rec.MCH = kf::Short(m);
        ASSERT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok) << cls << " " << m;
        change(app.Results.rec);
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }

    int boutNumber(const std::string& cls, int m)
    {
        core::FileUse results(app, app.Results);
        app.Results.rec.WTCLASS = cls;
        app.Results.rec.MCH = kf::Short(m);
        EXPECT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok);
        return app.Results.rec.BIGMATCH;
    }

    // Match m ended as told: its record marked wrestled, and its winner and loser moved on to
    // the slots the class's format names.
    void decide(const std::string& cls, int m, int winner, kf::Byte how = records::HowEnded::Decision,
                const std::string& score = "5-2")
    {
        const records::Weights w = weight(cls);
        const kf::Long top = slotHolder(cls, m, records::Side::Top), bottom = slotHolder(cls, m, records::Side::Bottom);
        changeMatch(cls, m, [&](records::Results& r) {
            r.WRESTLED = 1;
            r.WINNER = kf::Byte(winner);
            r.HOWENDED = how;
            r.ENDMSG = score;
        });
        const kf::Long won = winner == records::Side::Top ? top : bottom, lost = winner == records::Side::Top ? bottom : top;
        if (w.WA(m, 1) != 0) setSlot(cls, w.WA(m, 1), w.WA(m, 2), won);
        if (w.LA(m, 1) != 0) setSlot(cls, w.LA(m, 1), w.LA(m, 2), lost);
    }

    records::Weights weight(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok) << cls;
        return app.Weights.rec;
    }

    // Changes the class's format copy as stored.
    void changeFormat(const std::string& cls, const std::function<void(records::Weights&)>& change)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        change(app.Weights.rec);
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }

    // A layout drawn by hand: only the cells given, on `lines` lines of `width` columns.
    struct Cell {
        int line, column, code, side;
    };
    static void drawCells(records::Weights& w, int lines, int width, int mainColumn, const std::vector<Cell>& cells)
    {
        w.POSN.clear();
        w.SPACE.clear();
        w.PAGEBRK.clear();
        w.LINES = kf::Short(lines);
        w.MAXWIDE = kf::Byte(width);
        w.MAINCOL = kf::Byte(mainColumn);
        for (const Cell& c : cells) {
            w.POSN(c.line, c.column, 1) = kf::Byte(c.code);
            w.POSN(c.line, c.column, 2) = kf::Byte(c.side);
            w.SPACE(c.line) = kf::Short(w.SPACE(c.line) | (1 << (c.column - 1)));
        }
    }

    // The lines BuildBracketSheet (or another drawing) appends for the class, the drawing's
    // files held as the print holds them.
    std::vector<records::ShowBrackets> drawn(const std::string& cls, const std::function<int(core::App&)>& draw = printing::BuildBracketSheet)
    {
        return drawnAll({cls}, draw);
    }
    std::vector<records::ShowBrackets> drawnAll(const std::vector<std::string>& classes,
                                                const std::function<int(core::App&)>& draw = printing::BuildBracketSheet)
    {
        std::vector<records::ShowBrackets> lines;
        ui.window("Setting up Bracket");
        ui.window("Setting up ScoreSheet Bracket");
        EXPECT_EQ(app.ShowBrackets.create(), kf::Ok);
        {
            core::FileUse show(app, app.ShowBrackets), slots(app, app.xRef), weights(app, app.Weights),
                wrestlers(app, app.wrestlers), results(app, app.Results);
            EXPECT_EQ(app.ShowBrackets.stream(), kf::Ok);
            app.ShowBrackets.clearBuffer();
            for (const std::string& cls : classes) {
                app.Weights.rec.CLASS = cls;
                EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
                EXPECT_EQ(draw(app), kf::Ok);
            }
            EXPECT_EQ(app.ShowBrackets.flush(), kf::Ok);
            EXPECT_EQ(app.ShowBrackets.set(), kf::Ok);
            while (app.ShowBrackets.next() == kf::Ok) lines.push_back(app.ShowBrackets.rec);
        }
        EXPECT_EQ(app.session.remove(app.ShowBrackets.name()), kf::Ok);
        return lines;
    }

    bool findSlot(const std::string& cls, int match, int side)
    {
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        return app.xRef.get(records::X_XCOMBO) == kf::Ok;
    }
};

// A column's text as the line holds it, its leading blanks removed.
inline std::string shown(const records::ShowBrackets& line, int column)
{
    std::string t = line.LINE(column).str();
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    return t;
}

}  // namespace sheet_test
