// The pre-entry files beside a built tournament: helpers that fill them and read them back.
#pragma once

#include "entries_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

class PreEntryTest : public EntriesTest {
protected:
    // A pre-entry team with a city, a coach, a comment and a score from an earlier tournament.
    void preEnterTeam(const std::string& abbreviation)
    {
        core::FileUse use(app, app.Imp_Team);
        app.Imp_Team.clearBuffer();
        records::TeamLayout& t = app.Imp_Team.rec;
        t.ABBRV = abbreviation;
        t.NAME = "Team " + abbreviation;
        t.CITY = "Lakeside";
        t.HEADCOACH = "Coach " + abbreviation;
        t.COMMENT = "about " + abbreviation;
        t.SCORE.set(42.5);
        ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
    }

    // A pre-entry wrestler with every field set; returns his record position.
    long preEnterWrestler(const std::string& name, const std::string& team, const std::string& weight,
                          kf::Byte scorer = 1)
    {
        core::FileUse use(app, app.Imp_Wrs);
        app.Imp_Wrs.clearBuffer();
        records::WrestlerLayout& w = app.Imp_Wrs.rec;
        w.NAME = name;
        w.TEAM = team;
        w.WEIGHT = weight;
        w.YEAR = "Jr";
        w.COMMENT = "pre-entered " + name;
        w.SCORER = scorer;
        w.WINLOSE(1, 1) = 7;
        w.WINLOSE(2, 1) = 3;
        w.WINLOSE(1, 2) = 1;
        w.WINLOSEPCT.set(70);
        w.PICTUREFILENAME = name + ".jpg";
        w.SD_AUTO = 2;
        w.SD_MANUAL = 4;
        EXPECT_EQ(app.Imp_Wrs.add(), kf::Ok);
        return long(app.Imp_Wrs.position());
    }

    // The pre-entry teams' abbreviations in key order.
    std::string importTeams()
    {
        core::FileUse use(app, app.Imp_Team);
        std::string out;
        EXPECT_EQ(app.Imp_Team.set(records::IMT_TMABBRVKEY), kf::Ok);
        while (app.Imp_Team.next() == kf::Ok) out += (out.empty() ? "" : " ") + app.Imp_Team.rec.ABBRV.str();
        return out;
    }
    // "name=team" of every pre-entry wrestler, sorted.
    std::string importWrestlers()
    {
        core::FileUse use(app, app.Imp_Wrs);
        std::vector<std::string> found;
        EXPECT_EQ(app.Imp_Wrs.set(), kf::Ok);
        while (app.Imp_Wrs.next() == kf::Ok) found.push_back(app.Imp_Wrs.rec.NAME.str() + "=" + app.Imp_Wrs.rec.TEAM.str());
        std::sort(found.begin(), found.end());
        std::string out;
        for (const std::string& f : found) out += (out.empty() ? "" : " ") + f;
        return out;
    }
    std::vector<records::ImpWrestlerLayout> importWrestlerRecords()
    {
        core::FileUse use(app, app.Imp_Wrs);
        std::vector<records::ImpWrestlerLayout> out;
        EXPECT_EQ(app.Imp_Wrs.set(), kf::Ok);
        while (app.Imp_Wrs.next() == kf::Ok) out.push_back(app.Imp_Wrs.rec);
        return out;
    }
    // Every line of a weight class, in record order.
    std::vector<records::WrestlerLayout> linesRecords(const std::string& weight)
    {
        std::vector<records::WrestlerLayout> out;
        for (long line : linesOf(weight)) out.push_back(wrestlerAt(line));
        return out;
    }
};

}  // namespace testing_support
