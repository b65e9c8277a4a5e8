// The worked tournament of the team scoring, wrestled out, as the result lists read it: the
// tournament's abbreviation of its own result is "UD" and every file the lists read is held
// open while a test reads a line.
#pragma once

#include "points_fixture.h"
#include "reports/result_lines/result_lines.h"

#include <optional>

namespace reports_test {

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ReportsTest : public results_test::PointsTest {
protected:
    void buildWrestled()
    {
        buildExample();
        changeTourney([](records::Misc& m) {
            m.USERABBRV = "UD";
            m.LOCATION = "Central Gym";
            m.DATE = "March 2";
        });
        wrestleExample();
    }

    // The line of match m of class "103", read as a list reads it.
    reports::ResultLine lineOf(int m, reports::ResultList list = reports::ResultList::Matches)
    {
        core::FileUse results(app, app.Results), slots(app, app.xRef), wrestlers(app, app.wrestlers),
            teams(app, app.Team), weights(app, app.Weights);
        EXPECT_TRUE(findMatch("103", m)) << m;
        return reports::ReadResultLine(app, list);
    }
};

}  // namespace reports_test
