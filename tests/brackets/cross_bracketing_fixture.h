// A built tournament whose weight classes' loser drops can be read, reordered and stored.
#pragma once

#include "brackets/cross_bracketing/loser_drop_table.h"
#include "seeding_fixture.h"

#include <vector>

namespace testing_support {

// Builds a tournament with a chosen first bout number and reads back where the losers of its bouts
// drop. buildFrom() must run first, as it creates the Weights and xRef records that the readers
// need. tableOf() goes through the selected class and builds the table as the window does, while
// drops() and storedWeights() read the stored records, so a test can compare the two views.
class CrossBracketingTest : public SeedingTest {
protected:
    // As build(), with the bouts numbered from `start`.
    void buildFrom(short start, const std::vector<std::pair<std::string, std::string>>& classes)
    {
        {
            // The inner block ends this use of Misc before the weight classes are added and the
            // tourney files are created.
            core::FileUse misc(app, app.Misc);
            app.Misc.clearBuffer();
            app.Misc.rec.NAME = "Valley Open";
            app.Misc.rec.TOURNEYNUM = 1;
            app.Misc.rec.OPENTRNY = records::TourneyKind::OpenTourney;
            app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
            app.Misc.rec.AUTOSEED = records::SeedMethod::Automatic;
            ASSERT_EQ(app.Misc.add(), kf::Ok);
            // Read straight after the add, while the file still stands on the new record.
            app.OpenTourneyPointer = long(app.Misc.position());
        }
        addWeights(classes);
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, start));
        weights = std::make_unique<core::FileUse>(app, app.Weights);
    }

    // The table of the weight class, as the window builds it.
    brackets::LoserDropTable tableOf(const std::string& cls)
    {
        select(cls);
        core::FileUse xRef(app, app.xRef);
        brackets::LoserDropTable table;
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(brackets::BuildLoserDropList(app, table));
        return table;
    }

    static std::vector<int> targets(const brackets::LoserDropEntry& entry)
    {
        std::vector<int> t;
        for (const brackets::LoserDropRow& r : entry.rows) t.push_back(r.target);
        return t;
    }
    static std::vector<std::string> texts(const brackets::LoserDropEntry& entry)
    {
        std::vector<std::string> t;
        for (const brackets::LoserDropRow& r : entry.rows) t.push_back(r.text);
        return t;
    }

    // WT:LA [d,1] and [d,2] of bouts first..last of the stored weight class.
    std::vector<std::pair<int, int>> drops(const std::string& cls, int first, int last)
    {
        const records::Weights w = weightOf(cls);
        std::vector<std::pair<int, int>> d;
        // The first number is the bout the loser goes to, the second the side: 1 for top, 2 for
        // bottom.
        for (int m = first; m <= last; ++m) d.emplace_back(w.LA(m, 1), w.LA(m, 2));
        return d;
    }

    std::vector<records::Weights> storedWeights()
    {
        core::FileUse use(app, app.Weights);
        // Reading through the file overwrites the record buffer, so it is kept here and put back
        // for tests that go on working with the selected class.
        const records::Weights buffer = app.Weights.rec;
        std::vector<records::Weights> all;
        EXPECT_EQ(app.Weights.set(), kf::Ok);
        while (app.Weights.next() == kf::Ok) all.push_back(app.Weights.rec);
        app.Weights.rec = buffer;
        return all;
    }
};

}  // namespace testing_support
