// A tournament built as New Tourney builds it (weight classes on delivered formats, "Bye"
// bracket lines, matches and slots), open in the App, with helpers to place wrestlers, seed,
// queue and read back what the entry windows wrote.
#pragma once

#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/browse/handshake.h"
#include "tourney_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class EntriesTest : public TourneyTest {
protected:
    using Weights = std::vector<std::pair<std::string, std::string>>;

    // The tournament with these weight classes, of this kind, at this status; its Misc record
    // stored and in the buffer, its number 1.
    void buildTourney(kf::Byte kind, kf::Byte status, const Weights& weights)
    {
        addWeights(weights);
        app.Misc.rec.NAME = "Entries Open";
        app.Misc.rec.OPENTRNY = kind;
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.STATUS = status;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
    }

    // The status of the open tournament, stored and in the buffer.
    void setStatus(kf::Byte status)
    {
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.STATUS = status;
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }
    kf::Byte storedStatus()
    {
        const records::Misc buffer = app.Misc.rec;
        core::FileUse misc(app, app.Misc);
        EXPECT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        const kf::Byte status = app.Misc.rec.STATUS;
        app.Misc.rec = buffer;
        return status;
    }

    void setSeedState(const std::string& weight, kf::Byte state)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = weight;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        app.Weights.rec.HASSEEDED = state;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    kf::Byte seedStateOf(const std::string& weight)
    {
        const records::Weights buffer = app.Weights.rec;
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = weight;
        EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        const kf::Byte state = app.Weights.rec.HASSEEDED;
        app.Weights.rec = buffer;
        return state;
    }
    // Makes the weight class current, as the entry windows have it.
    void makeWeightCurrent(const std::string& weight)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = weight;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }

    // The record positions of a weight class's bracket lines, in record order.
    std::vector<long> linesOf(const std::string& weight)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        std::vector<long> lines;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.WEIGHT == weight) lines.push_back(long(app.wrestlers.position()));
        return lines;
    }
    records::WrestlerLayout wrestlerAt(long position)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        records::WrestlerLayout w{};
        EXPECT_EQ(app.wrestlers.getAt(position), kf::Ok);
        w = app.wrestlers.rec;
        return w;
    }
    // Writes a wrestler over a bracket line; returns its position.
    long enter(long position, const std::string& name, const std::string& team)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.getAt(position), kf::Ok);
        records::WrestlerLayout& w = app.wrestlers.rec;
        w.NAME = name;
        w.TEAM = team;
        w.YEAR = "Sr";
        w.COMMENT = "state qualifier";
        w.PICTUREFILENAME = "wrestler.jpg";
        w.WINLOSE(1, 1) = 20;
        w.WINLOSE(2, 1) = 4;
        w.WINLOSE(1, 2) = 2;
        w.WINLOSEPCT.set(80);
        w.SCORER = 0;
        w.SD_AUTO = 3;
        w.SD_MANUAL = 5;
        EXPECT_EQ(app.wrestlers.put(), kf::Ok);
        return position;
    }
    // Reads a wrestler into the buffer and watches it, as a list does before it calls.
    void makeCurrent(long position)
    {
        app.wrestlers.watch();
        ASSERT_EQ(app.wrestlers.getAt(position), kf::Ok);
    }

    void addTeam(const std::string& abbreviation, const std::string& name)
    {
        core::FileUse team(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        app.Team.rec.NAME = name;
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }
    // The abbreviations stored, in key order.
    std::string teams()
    {
        core::FileUse team(app, app.Team);
        std::string out;
        EXPECT_EQ(app.Team.set(records::TM_TMABBRVKEY), kf::Ok);
        while (app.Team.next() == kf::Ok) out += (out.empty() ? "" : " ") + app.Team.rec.ABBRV.str();
        return out;
    }

    // Puts a wrestler (or a slot value) with his team into the slot of (weight, match, side).
    void place(const std::string& weight, int match, int side, kf::Long wrestler, const std::string& team)
    {
        core::FileUse slots(app, app.xRef);
        ASSERT_EQ(findSlot(weight, match, side), kf::Ok);
        app.xRef.rec.WRSNUM = wrestler;
        app.xRef.rec.TEAM = team;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }
    // "weight/match/side=team" for every slot whose team is not blank, sorted.
    std::string slotTeams()
    {
        core::FileUse slots(app, app.xRef);
        std::vector<std::string> found;
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok) {
            const records::XRef& x = app.xRef.rec;
            if (x.TEAM.blank()) continue;
            found.push_back(x.WTCLASS.str() + "/" + std::to_string(x.MCH) + "/" + std::to_string(x.TOPBOTTOM) + "=" +
                            x.TEAM.str());
        }
        std::sort(found.begin(), found.end());
        std::string out;
        for (const std::string& f : found) out += (out.empty() ? "" : " ") + f;
        return out;
    }
    // "name=team" for every wrestler who is not a bye, sorted.
    std::string wrestlerTeams()
    {
        core::FileUse wrestlers(app, app.wrestlers);
        std::vector<std::string> found;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (!records::IsByeName(app.wrestlers.rec.NAME.view()))
                found.push_back(app.wrestlers.rec.NAME.str() + "=" + app.wrestlers.rec.TEAM.str());
        std::sort(found.begin(), found.end());
        std::string out;
        for (const std::string& f : found) out += (out.empty() ? "" : " ") + f;
        return out;
    }
    // Reads a team into the buffer and watches it, as a list does before it calls.
    void makeTeamCurrent(const std::string& abbreviation)
    {
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
        app.Team.watch();
        ASSERT_EQ(app.Team.getAt(app.Team.position()), kf::Ok);
    }
    // The cells of a list's column, one row after the other, "a b c".
    static std::string column(const ui::WindowModel& m, ui::Id list, int column)
    {
        std::string out;
        const ui::ControlState* c = m.find(list);
        for (int row = 1; c && row <= int(c->rows.size()); ++row)
            out += (out.empty() ? "" : " ") + m.rowTexts(list, row).at(std::size_t(column));
        return out;
    }

    // Queues (or marks wrestled) the match whose top slot is (weight, match, 1).
    void markMatch(const std::string& weight, int match, bool queued, bool wrestled)
    {
        core::FileUse slots(app, app.xRef);
        core::FileUse results(app, app.Results);
        ASSERT_EQ(findSlot(weight, match, 1), kf::Ok);
        app.Results.clearBuffer();
        app.Results.rec.BIGMATCH = kf::Short(app.xRef.rec.BIGMATCH);
        ASSERT_EQ(app.Results.get(records::RTL_BIGMATCHKEY), kf::Ok);
        app.Results.rec.INQUEUE = queued ? 1 : 0;
        app.Results.rec.WRESTLED = wrestled ? 1 : 0;
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }

    // Makes every write of `table` in `file` (matching `when`, an SQL condition on NEW or
    // OLD) fail, as a damaged disk would. The file must be closed.
    static void failWrites(const std::filesystem::path& file, const std::string& table, const std::string& operation,
                           const std::string& when = "1")
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TRIGGER injected_" + operation + " BEFORE " + operation + " ON \"" + table +
                                "\" WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The captions of the message boxes shown, in order.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const ui::ShownMessage& m : ui.messages()) out.push_back(m.box.caption);
        return out;
    }

private:
    int findSlot(const std::string& weight, int match, int side)
    {
        app.xRef.clearBuffer();
        app.xRef.rec.WTCLASS = weight;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        return app.xRef.get(records::X_XCOMBO);
    }
};

}  // namespace testing_support
