// A built tournament whose weight classes are seeded through the seeding windows.
#pragma once

#include "brackets/seeding_windows/seed_weight_window.h"
#include "brackets/seeding_windows/seeding_window_kinds.h"
#include "seeding_fixture.h"

#include <string>
#include <vector>

namespace testing_support {

class SeedingWindowsTest : public SeedingTest {
protected:
    static std::vector<std::string> names(int count, const std::string& stem = "W")
    {
        std::vector<std::string> n;
        for (int i = 1; i <= count; ++i) n.push_back(stem + std::to_string(i));
        return n;
    }

    // The names the pick list shows, top first.
    static std::vector<std::string> pickNames(const ui::WindowModel& m)
    {
        std::vector<std::string> shown;
        for (const ui::Row& r : m.find(brackets::kPickList)->rows) shown.push_back(r.cells[1].asText());
        return shown;
    }
    static int number(const ui::WindowModel& m) { return int(m.find(brackets::kNumber)->value.asNumber()); }
    // Shown and usable: what a user can press.
    static bool usable(const ui::WindowModel& m, ui::Id id) { return m.isShown(id) && m.isUsable(id); }

    // Seeds the weight class through SeedWeight, with the method given; the windows are scripted
    // by the caller.
    void seedWeight(const std::string& cls, kf::Byte method = records::SeedMethod::Automatic)
    {
        app.Misc.rec.AUTOSEED = method;
        select(cls);
        ui.window("Preparing Seeds ...");
        brackets::SeedWeight(app);
    }

    // The first-round slots of the weight class, line by line.
    std::vector<long> lineHolders(const std::string& cls, int lines)
    {
        std::vector<long> holders;
        for (int line = 1; line <= lines; ++line) holders.push_back(lineHolder(cls, line));
        return holders;
    }

    // Marks the match of the top slot of match `match` of the weight class queued (or wrestled).
    void startMatch(const std::string& cls, int match, bool wrestled = false)
    {
        const long bout = [&] {
            core::FileUse use(app, app.xRef);
            app.xRef.clearBuffer();
            app.xRef.rec.WTCLASS = cls;
            app.xRef.rec.MCH = kf::Byte(match);
            app.xRef.rec.TOPBOTTOM = 1;
            EXPECT_EQ(app.xRef.get(records::X_XCOMBO), kf::Ok) << cls << " " << match;
            return long(app.xRef.rec.BIGMATCH);
        }();
        core::FileUse use(app, app.Results);
        app.Results.clearBuffer();
        app.Results.rec.BIGMATCH = kf::Short(bout);
        ASSERT_EQ(app.Results.get(records::RTL_BIGMATCHKEY), kf::Ok) << bout;
        (wrestled ? app.Results.rec.WRESTLED : app.Results.rec.INQUEUE) = 1;
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }
};

}  // namespace testing_support
