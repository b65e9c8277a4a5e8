// A tournament of two weight classes on formats with different rounds, whose results a test
// sets by hand: "103" on 8 lines (Quarterfinals, Semifinals, Finals) and "98" on 4 lines
// (Semifinals, Finals), with teams Central High (CEN) and Westside (WES).
#pragma once

#include "printing_fixture.h"
#include "core/output/comma_fields.h"

namespace results_lists_test {

using printing_test::Lines;
using testing_support::FileLines;

class ResultListsTest : public printing_test::PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        build({{"103", "08:Single Elim 3rd"}, {"98", "04:WB 3rd"}}, start);
        team("WES", "Westside");
        joe = wrestler("Joe Smith", "CEN", "12");
        tom = wrestler("Tom Brown", "WES", "11");
        amy = wrestler("Amy Lee", "WES", "");
        cy = wrestler("Cy Ode", "CEN", "9");
        dee = wrestler("Dee Fox", "WES", "10");
        eve = wrestler("Eve Oak", "CEN", "12");
        app.Misc.rec.TEAMSCORES = 1;
    }

    // Sets both slots of a match and its result: winner side, how it ended, score text.
    void result(const std::string& cls, int m, kf::Long top, kf::Long bottom, int winner, int how, const std::string& score)
    {
        setSlot(cls, m, 1, top);
        setSlot(cls, m, 2, bottom);
        changeMatch(cls, m, [&](records::Results& r) {
            r.WRESTLED = 1;
            r.WINNER = kf::Byte(winner);
            r.HOWENDED = kf::Byte(how);
            r.ENDMSG = score;
        });
    }

    // The results every test starts from, in the order their records are stored.
    void usualResults()
    {
        using namespace records::HowEnded;
        result("103", 1, joe, tom, 1, Decision, "5-3");
        changeMatch("103", 2, [](records::Results& r) { r.WRESTLED = 1; r.BYEMATCH = 1; r.WINNER = 1; });
        result("103", 3, amy, eve, 3, Forfeit, "");  // a double forfeit
        result("103", 5, joe, amy, 1, Fall, "");
        result("103", 7, joe, tom, 2, Fall, "1:30");
        result("98", 1, cy, records::SlotWrestler::SlotForfeit, 1, Decision, "");
        result("98", 2, eve, dee, 2, MajorDecision, "12-2");
        result("98", 3, cy, dee, 2, Decision, "3-2");
    }

    static std::size_t Fields(const std::string& line) { return core::SplitCommaLine(line).fields.size(); }

    short start = 1;
    kf::Long joe = 0, tom = 0, amy = 0, cy = 0, dee = 0, eve = 0;
};

inline const std::string kJoeOverTom = "Joe Smith (12), Central High Dec Tom Brown (11), Westside, 5-3";
inline const std::string kJoeOverAmy = "Joe Smith (12), Central High Fall Amy Lee, Westside";
inline const std::string kTomOverJoe = "Tom Brown (11), Westside Fall Joe Smith (12), Central High, 1:30";
inline const std::string kCyOverForfeit = "Cy Ode (9), Central High Dec  Forfeit";
inline const std::string kDeeOverEve = "Dee Fox (10), Westside M-Dec Eve Oak (12), Central High, 12-2";
inline const std::string kDeeOverCy = "Dee Fox (10), Westside Dec Cy Ode (9), Central High, 3-2";

}  // namespace results_lists_test
