// A built tournament whose weight classes can be filled with wrestlers and seeded.
#pragma once

#include "brackets/builders/tourney_builders.h"
#include "brackets/seeding/seed_chart.h"
#include "brackets/seeding/seed_weight.h"
#include "tourney_fixture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace testing_support {

class SeedingTest : public TourneyTest {
protected:
    // A tournament (its Misc record open, as the frame keeps it) with these weight classes,
    // built with its bye lines, matches and slots. Weights stays open.
    void build(const std::vector<std::pair<std::string, std::string>>& classes, kf::Byte kind = records::TourneyKind::OpenTourney)
    {
        {
            core::FileUse misc(app, app.Misc);
            app.Misc.clearBuffer();
            app.Misc.rec.NAME = "Valley Open";
            app.Misc.rec.TOURNEYNUM = 1;
            app.Misc.rec.OPENTRNY = kind;
            app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
            app.Misc.rec.AUTOSEED = records::SeedMethod::Automatic;
            app.Misc.rec.SHOWBYES = 1;
            ASSERT_EQ(app.Misc.add(), kf::Ok);
            app.OpenTourneyPointer = long(app.Misc.position());
        }
        addWeights(classes);
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
        weights = std::make_unique<core::FileUse>(app, app.Weights);
    }

    // Turns the first "Bye" lines of the weight class (record order) into these wrestlers:
    // the i-th with 20 - i wins and i losses brought in, so the list by record keeps their
    // order. With a team: in a team tournament that team's lines, in an open one with that
    // team. Returns their record positions.
    std::vector<long> enter(const std::string& cls, const std::vector<std::string>& names, const std::string& team = "")
    {
        core::FileUse use(app, app.wrestlers);
        std::vector<long> lines;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.WEIGHT == cls && records::IsByeName(app.wrestlers.rec.NAME.view()) &&
                (team.empty() || app.wrestlers.rec.TEAM.blank() || app.wrestlers.rec.TEAM == team))
                lines.push_back(long(app.wrestlers.position()));
        EXPECT_GE(lines.size(), names.size()) << cls;
        std::vector<long> entered;
        for (std::size_t i = 0; i < names.size() && i < lines.size(); ++i) {
            EXPECT_EQ(app.wrestlers.getAt(lines[i]), kf::Ok);
            app.wrestlers.rec.NAME = names[i];
            if (!team.empty()) app.wrestlers.rec.TEAM = team;
            app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(20 - i);
            app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(i);
            EXPECT_EQ(app.wrestlers.put(), kf::Ok);
            entered.push_back(lines[i]);
        }
        return entered;
    }

    // Makes the weight class the current Weights record, as the seeding window list does.
    void select(const std::string& cls)
    {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok) << cls;
    }

    records::Weights weightOf(const std::string& cls)
    {
        const records::Weights buffer = app.Weights.rec;
        const auto at = app.Weights.position();
        core::FileUse use(app, app.Weights);
        records::Weights found{};
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        if (app.Weights.get(records::WT_WEIGHTKEY) == kf::Ok) found = app.Weights.rec;
        if (at != 0) { EXPECT_EQ(app.Weights.getAt(at), kf::Ok); }
        app.Weights.rec = buffer;
        return found;
    }

    // X:WRSNUM and X:TEAM of a slot.
    std::pair<long, std::string> slot(const std::string& cls, int match, int side)
    {
        core::FileUse use(app, app.xRef);
        app.xRef.clearBuffer();
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        EXPECT_EQ(app.xRef.get(records::X_XCOMBO), kf::Ok) << cls << " " << match << "/" << side;
        return {app.xRef.rec.WRSNUM, app.xRef.rec.TEAM.str()};
    }
    void setSlot(const std::string& cls, int match, int side, long wrestler)
    {
        core::FileUse use(app, app.xRef);
        app.xRef.clearBuffer();
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        ASSERT_EQ(app.xRef.get(records::X_XCOMBO), kf::Ok);
        app.xRef.rec.WRSNUM = kf::Long(wrestler);
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }
    long lineHolder(const std::string& cls, int line) { return slot(cls, (line + 1) / 2, 2 - line % 2).first; }

    std::vector<records::Seeds> seeds()
    {
        std::vector<records::Seeds> all;
        EXPECT_EQ(app.Seeds.set(), kf::Ok);
        while (app.Seeds.next() == kf::Ok) all.push_back(app.Seeds.rec);
        return all;
    }
    // The pick list: names in SD:SEEDPOS order.
    std::vector<std::string> pickList()
    {
        std::vector<std::string> names;
        app.Seeds.clearBuffer();
        EXPECT_EQ(app.Seeds.set(records::SD_SEEDPOS), kf::Ok);
        while (app.Seeds.next() == kf::Ok) names.push_back(app.Seeds.rec.NAME.str());
        return names;
    }
    // Puts the pick-list entry with this name into the Seeds buffer, as the window does for Set.
    void pick(const std::string& name)
    {
        EXPECT_EQ(app.Seeds.set(), kf::Ok);
        while (app.Seeds.next() == kf::Ok)
            if (app.Seeds.rec.NAME == name && app.Seeds.rec.KEYNUM == 0) return;
        ADD_FAILURE() << "no unplaced entry " << name;
    }
    // The first entry of the pick list, as the window highlights it.
    void pickFirst()
    {
        app.Seeds.clearBuffer();
        EXPECT_EQ(app.Seeds.set(records::SD_SEEDPOS), kf::Ok);
        ASSERT_EQ(app.Seeds.next(), kf::Ok);
    }

    // A chart text as a chart line holds it: cut to 40 characters.
    static std::string shown(const std::string& text) { return kf::Str<40>(text).str(); }
    static std::string marker(int number, bool seedSteps) { return shown(brackets::ChartMarker(number, seedSteps)); }

    records::ShowBrackets chart(int num)
    {
        app.ShowBrackets.clearBuffer();
        app.ShowBrackets.rec.NUM = kf::Short(num);
        EXPECT_EQ(app.ShowBrackets.get(records::SHO_SHOWKEY), kf::Ok) << num;
        return app.ShowBrackets.rec;
    }
    // The chart lines that carry a marker.
    std::map<int, std::string> markers()
    {
        std::map<int, std::string> found;
        EXPECT_EQ(app.ShowBrackets.set(records::SHO_SHOWKEY), kf::Ok);
        while (app.ShowBrackets.next() == kf::Ok)
            if (app.ShowBrackets.rec.LINE(1).str().find("** ") != std::string::npos)
                found[app.ShowBrackets.rec.NUM] = app.ShowBrackets.rec.LINE(1).str();
        return found;
    }

    records::Misc storedMisc()
    {
        core::FileUse misc(app, app.Misc);
        const records::Misc buffer = app.Misc.rec;
        records::Misc found{};
        if (app.Misc.getAt(app.OpenTourneyPointer) == kf::Ok) found = app.Misc.rec;
        app.Misc.rec = buffer;
        return found;
    }

    // A copy of catalogue format `like` under a new name, with its forced byes on `lines`
    // and `change` applied, added to the catalogue; returns its record position.
    long addCustomFormat(const std::string& like, const std::string& name, const std::vector<int>& forced,
                         const std::function<void(records::FormatLayout&)>& change = {})
    {
        records::FormatLayout f = catalogue.formats[std::size_t(positionOf(like) - 2)];
        f.NAME = name;
        f.FORCEBYE.clear();
        for (int line : forced) f.FORCEBYE(line) = 1;
        if (change) change(f);
        core::FileUse formats(app, app.Formats);
        app.Formats.rec = f;
        EXPECT_EQ(app.Formats.add(), kf::Ok);
        return long(app.Formats.position());
    }
    void setFormat(const std::string& cls, long position)
    {
        select(cls);
        app.Weights.rec.FORMATPTR = position;
        ASSERT_TRUE(tourney::ApplyFormatToWeight(app));
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }

    // Runs SQL on a closed data file, as another program might have changed it.
    void onFile(const std::filesystem::path& file, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    std::vector<std::string> messageCaptions() const
    {
        std::vector<std::string> captions;
        for (const ui::ShownMessage& m : ui.messages()) captions.push_back(m.box.caption);
        return captions;
    }

    std::unique_ptr<core::FileUse> weights;
};

}  // namespace testing_support
