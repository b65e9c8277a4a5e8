// A built tournament whose bracket lines, queue, results and format tables a test sets by hand,
// with wrestlers and teams to fill the lines, and the lines and pages of what it printed.
#pragma once

#include "brackets/builders/tourney_builders.h"
#include "html_check.h"
#include "tourney_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace printing_test {

using Lines = std::vector<std::string>;
using testing_support::FileLines;
using testing_support::TidyWarnings;

class PrintingTest : public testing_support::TourneyTest {
protected:
    // The tournament's matches and slots, its bouts numbered from `start`; started, and the
    // Misc buffer holds it as the open tournament's.
    void build(const std::vector<std::pair<std::string, std::string>>& classes, short start = 1)
    {
        addWeights(classes);
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, start));
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.LOCATION = "Central Gym";
        app.Misc.rec.DATE = "March 2";
        app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
        std::filesystem::create_directories(app.ProgramFolder / "export");
        std::filesystem::create_directories(app.ProgramFolder / "web");
        team("CEN", "Central High");
    }

    void team(const std::string& abbreviation, const std::string& name)
    {
        core::FileUse teams(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        app.Team.rec.NAME = name;
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }

    // A wrestler: his record brought in and this tournament's.
    kf::Long wrestler(const std::string& name, const std::string& team = "CEN", const std::string& year = "10",
                      std::array<int, 4> record = {0, 0, 0, 0})
    {
        core::FileUse w(app, app.wrestlers);
        app.wrestlers.clearBuffer();
        app.wrestlers.rec.NAME = name;
        app.wrestlers.rec.TEAM = team;
        app.wrestlers.rec.YEAR = year;
        app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(record[0]);
        app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(record[1]);
        app.wrestlers.rec.WINLOSE(1, 2) = kf::Byte(record[2]);
        app.wrestlers.rec.WINLOSE(2, 2) = kf::Byte(record[3]);
        EXPECT_EQ(app.wrestlers.add(), kf::Ok);
        return kf::Long(app.wrestlers.position());
    }

    void setSlot(const std::string& cls, int match, int side, kf::Long wrestler)
    {
        core::FileUse slots(app, app.xRef);
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        ASSERT_EQ(app.xRef.get(records::X_XCOMBO), kf::Ok) << cls << " " << match << "/" << side;
        app.xRef.rec.WRSNUM = wrestler;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }

    // Bracket lines 1, 2, ... of a class.
    void placeLines(const std::string& cls, const std::vector<kf::Long>& lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int line = int(i) + 1;
            setSlot(cls, (line + 1) / 2, records::SideOfLine(line), lines[i]);
        }
    }

    records::Results match(const std::string& cls, int m)
    {
        core::FileUse results(app, app.Results);
        app.Results.rec.WTCLASS = cls;
        app.Results.rec.MCH = kf::Short(m);
        EXPECT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok) << cls << " " << m;
        return app.Results.rec;
    }
    int bout(const std::string& cls, int m) { return match(cls, m).BIGMATCH; }

    void changeMatch(const std::string& cls, int m, const std::function<void(records::Results&)>& change)
    {
        core::FileUse results(app, app.Results);
        app.Results.rec.WTCLASS = cls;
        app.Results.rec.MCH = kf::Short(m);
        ASSERT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok);
        change(app.Results.rec);
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }
    void queue(const std::string& cls, std::initializer_list<int> matches)
    {
        for (int m : matches) changeMatch(cls, m, [](records::Results& r) { r.INQUEUE = 1; });
    }

    // Changes the class's format copy as stored, and leaves the class in the Weights buffer.
    void changeFormat(const std::string& cls, const std::function<void(records::Weights&)>& change)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        change(app.Weights.rec);
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    void makeCurrent(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }

    std::filesystem::path path(const std::string& name) const { return app.ProgramFolder / name; }
};

// "n6" of a bout number, as the lists print it.
inline std::string n6(int bout)
{
    std::string s = std::to_string(bout);
    if (bout >= 1000) s.insert(s.size() - 3, ",");
    return std::string(6 - s.size(), ' ') + s;
}

}  // namespace printing_test
