// The points of one result, case by case on a match set up in the Results buffer, and what the
// computation leaves of its caller's buffers.
#include "points_fixture.h"

using namespace results_test;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid number for this
// decimal type.
kf::Decimal<7, 2> dec(const char* text)
{
    return *kf::Decimal<7, 2>::parse(text);
}

// The tests fill the record buffers, call the computation and compare its five figures. Scoring
// settings are changed straight in app.Misc.rec, while table entries go through changeFormat into
// the weight class record.
class MatchPointsTest : public PointsTest {
protected:
    // "103" as in the worked tournament (nothing wrestled), and "119" on 16 lines, whose first
    // session has 8 matches.
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample({{"119", "16:Dbl Elim 8 Places"}});
        // Known table entries: match 9 of "119" (a quarterfinal) and match 5 of "103".
        changeFormat("119", [](records::Weights& w) {
            w.AD(9) = records::AdvancementCategory::Championship;
            // Match 1 is the bye match the tests let a winner skip. Its own category decides what
            // advancement that bye is worth, so it needs a known value too.
            w.AD(1) = records::AdvancementCategory::Championship;
            w.PLACE(9, 1) = 6;
            // With no place for the loser, match 9 has a placement of 6.00, the points for 6th
            // place with nothing taken off.
            w.PLACE(9, 2) = 0;
        });
        core::FileUse weights(app, app.Weights);
        // The key field is filled first because get looks the record up by it. Tests therefore
        // start with "103" as the current weight class.
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        reloadTourney();
    }

    // A decided match 5 of "103" (a semifinal, session 2: advancement 2, places 2 over 6):
    // the top side won by decision, and reached it through no bye.
    static records::Results semifinal()
    {
        records::Results r;
        r.WTCLASS = "103";
        r.MCH = 5;
        r.SESSION = 2;
        r.WRESTLED = 1;
        r.WINNER = records::MatchWinner::Top;
        r.HOWENDED = records::HowEnded::Decision;
        return r;
    }

    // ComputeMatchPoints takes its match from the Results buffer, so the result is copied there
    // first. The slot file is held open because the bye rule reads slots of the skipped session.
    results::MatchPoints pointsOf(const records::Results& r)
    {
        core::FileUse slots(app, app.xRef);
        app.Results.rec = r;
        return results::ComputeMatchPoints(app);
    }

    // Bye slots on the bottom of the first `byes` matches of the first session of "119".
    void byesInFirstSession(int byes)
    {
        // All eight bottom slots are rewritten, so a later call with a smaller count takes byes
        // back: after 8, a call with 7 puts 508 into match 8. Top slots are left as they are.
        for (int m = 1; m <= 8; ++m) setSlot("119", m, records::Side::Bottom, m <= byes ? ByeMarker : 500 + m);
    }
};

// One string for all five figures lets a single comparison cover them and shows the whole result
// when it fails. Advancement comes first, which a later test relies on when it cuts off the first
// four characters.
std::string shown(const results::MatchPoints& p)
{
    char s[120];
    std::snprintf(s, sizeof s, "%.2f %.2f %.2f %.2f %.2f", p.advancement, p.bonus, p.placement, p.deductTop,
                  p.deductBottom);
    return s;
}

}  // namespace

TEST_F(MatchPointsTest, EachKindOfResultEarnsWhatItShould)
{
    struct Case {
        const char* name;
        // Plain function pointers, so a case's lambda can't capture anything; all it may change is
        // the result and the settings passed in.
        void (*change)(records::Results&, records::Misc&);
        const char* points;  // advancement, bonus, placement, deductions top and bottom
    };
    // Each case starts from the semifinal. Unchanged, it earns 2 for advancement, 0 for a
    // decision, and 12 for 2nd place less 6 for the loser's 6th, which makes 6.00.
    const Case cases[] = {
        {"a decision", [](records::Results&, records::Misc&) {}, "2.00 0.00 6.00 0.00 0.00"},
        {"no result, whatever its deductions",
         [](records::Results& r, records::Misc&) {
             r.WRESTLED = 0;
             r.DEDUCTPTS(1) = dec("1");
             r.DEDUCTPTS(2) = dec("2");
         },
         "0.00 0.00 0.00 0.00 0.00"},
        {"a double forfeit: its deductions alone",
         [](records::Results& r, records::Misc&) {
             r.WINNER = records::MatchWinner::DoubleForfeit;
             // The table holds 2 bonus points for a forfeit, but with no winner they go to nobody.
             r.HOWENDED = records::HowEnded::Forfeit;
             r.DEDUCTPTS(1) = dec("1.5");
             r.DEDUCTPTS(2) = dec("0.25");
         },
         "0.00 0.00 0.00 1.50 0.25"},
        {"a prior: no bonus, whatever the table holds",
         [](records::Results& r, records::Misc&) { r.HOWENDED = records::HowEnded::Prior; }, "2.00 0.00 6.00 0.00 0.00"},
        {"a forfeit", [](records::Results& r, records::Misc&) { r.HOWENDED = records::HowEnded::Forfeit; },
         "2.00 2.00 6.00 0.00 0.00"},
        {"the user-defined result", [](records::Results& r, records::Misc&) { r.HOWENDED = records::HowEnded::UserDefined; },
         "2.00 3.00 6.00 0.00 0.00"},
        {"a how-ended code outside the table", [](records::Results& r, records::Misc&) { r.HOWENDED = 10; },
         "2.00 0.00 6.00 0.00 0.00"},
        {"the bottom side winning: the same points",
         [](records::Results& r, records::Misc&) {
             // Place entries go by winner and loser rather than top and bottom, so the placement
             // stays 12 - 6. Deductions do stay with their side.
             r.WINNER = records::MatchWinner::Bottom;
             r.DEDUCTPTS(1) = dec("0.5");
         },
         "2.00 0.00 6.00 0.50 0.00"},
        {"a first-session decision without first-round points",
         [](records::Results& r, records::Misc& m) {
             r.SESSION = 1;
             // A fall would bring 2 bonus points. They drop out as well, since the example's
             // settings have first-round bonus off.
             r.HOWENDED = records::HowEnded::Fall;
             m.FIRSTADPTS = 0;
         },
         "0.00 0.00 6.00 0.00 0.00"},
        {"a bye match, byes not forfeits: its places alone",
         [](records::Results& r, records::Misc&) { r.BYEMATCH = 1; }, "0.00 0.00 6.00 0.00 0.00"},
        {"a bye match as a forfeit in a later session",
         [](records::Results& r, records::Misc& m) {
             r.BYEMATCH = 1;
             // The result still says decision, worth 0, yet the bonus is the forfeit's 2: the
             // setting overrides how the match is recorded as ended.
             m.FORFEITBYES = 1;
         },
         "2.00 2.00 6.00 0.00 0.00"},
        {"a bye match as a forfeit in the first session, without first-round bonus",
         [](records::Results& r, records::Misc& m) {
             r.BYEMATCH = 1;
             r.SESSION = 1;
             m.FORFEITBYES = 1;
         },
         "2.00 0.00 6.00 0.00 0.00"},
        {"a winner who skipped first-round bye match 1",
         [](records::Results& r, records::Misc&) {
             r.HOWENDED = records::HowEnded::Fall;
             // Both fields are indexed by side and name the skipped match and its session. The bye
             // adds its own 2 to the semifinal's 2; the bonus stays 2 while first-round bonus is
             // off.
             r.MISSEDAD(1) = 1;
             r.MISSEDSSN(1) = 1;
         },
         "4.00 2.00 6.00 0.00 0.00"},
        {"... with first-round bonus: doubled",
         [](records::Results& r, records::Misc& m) {
             r.HOWENDED = records::HowEnded::Fall;
             r.MISSEDAD(1) = 1;
             r.MISSEDSSN(1) = 1;
             // The fall's 2 bonus points become 4. The example's settings already have DOUBLEBONUS
             // on, so this switch is the one still needed.
             m.FIRSTBONUSPTS = 1;
         },
         "4.00 4.00 6.00 0.00 0.00"},
        {"... without first-round advancement: no bye advancement",
         [](records::Results& r, records::Misc& m) {
             r.HOWENDED = records::HowEnded::Fall;
             r.MISSEDAD(1) = 1;
             r.MISSEDSSN(1) = 1;
             // The semifinal keeps its own 2 because it is in session 2; the setting stops just
             // the bye's share.
             m.FIRSTADPTS = 0;
         },
         "2.00 2.00 6.00 0.00 0.00"},
        {"... with byes as forfeits: nothing carried",
         [](records::Results& r, records::Misc& m) {
             r.HOWENDED = records::HowEnded::Fall;
             r.MISSEDAD(1) = 1;
             r.MISSEDSSN(1) = 1;
             m.FORFEITBYES = 1;
             // First-round bonus is on here to show that FORFEITBYES alone is enough to stop the
             // doubling.
             m.FIRSTBONUSPTS = 1;
         },
         "2.00 2.00 6.00 0.00 0.00"},
        {"the bye noted for the loser's side carries nothing",
         [](records::Results& r, records::Misc&) {
             r.HOWENDED = records::HowEnded::Fall;
             r.MISSEDAD(2) = 1;
             r.MISSEDSSN(2) = 1;
         },
         "2.00 2.00 6.00 0.00 0.00"},
        {"a bye session and match outside the tables",
         [](records::Results& r, records::Misc&) {
             r.MISSEDAD(1) = 300;
             r.MISSEDSSN(1) = 40;
         },
         "2.00 0.00 6.00 0.00 0.00"},
        {"a match number outside the tables",
         [](records::Results& r, records::Misc&) { r.MCH = 300; }, "0.00 0.00 0.00 0.00 0.00"},
        {"a weight class that cannot be read: its deductions alone",
         [](records::Results& r, records::Misc&) {
             // Advancement, bonus and placement all fall away without the class's table, while
             // deductions are stored in the result itself.
             r.WTCLASS = "999";
             r.DEDUCTPTS(2) = dec("1");
         },
         "0.00 0.00 0.00 0.00 1.00"},
    };
    const records::Misc settings = app.Misc.rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::Results r = semifinal();
        // Cases alter the settings in place, so without this a switch such as FIRSTADPTS = 0 would
        // carry over into the cases after it.
        app.Misc.rec = settings;
        c.change(r, app.Misc.rec);
        EXPECT_EQ(shown(pointsOf(r)), c.points);
    }
}

TEST_F(MatchPointsTest, TableEntriesOutsideTheirTablesAreWorthNothing)
{
    changeFormat("103", [](records::Weights& w) {
        w.AD(5) = 4;
        w.PLACE(5, 1) = 9;
        w.PLACE(5, 2) = 6;
    });
    {
        // Loads the changed record into the buffer, so the first computation works on the
        // out-of-range entries.
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }
    // Advancement category 4 and place 9 have no table entry; the loser's 6th place still counts.
    EXPECT_EQ(shown(pointsOf(semifinal())), "0.00 0.00 -6.00 0.00 0.00");
    changeFormat("103", [](records::Weights& w) { w.AD(5) = 3; });
    // The cleared class no longer matches the match's "103", so the new category 3 has to come
    // from reading the record again.
    app.Weights.rec.CLASS.clear();
    app.Misc.rec.ADPTS(3) = dec("0.75");
    EXPECT_EQ(shown(pointsOf(semifinal())).substr(0, 4), "0.75");
}

TEST_F(MatchPointsTest, ASessionWithAsManyByeSlotsAsMatchesGivesNoByePoints)
{
    // Quarterfinal 9 of "119", won by its top side, who skipped first-round bye match 1.
    records::Results r;
    r.WTCLASS = "119";
    r.MCH = 9;
    r.SESSION = 2;
    r.WRESTLED = 1;
    r.WINNER = records::MatchWinner::Top;
    r.HOWENDED = records::HowEnded::Fall;
    r.MISSEDAD(1) = 1;
    r.MISSEDSSN(1) = 1;
    app.Misc.rec.FIRSTBONUSPTS = 1;
    // Seven bye slots against eight matches still make a real first session, so the skipped bye
    // counts: advancement 2 + 2, and the fall's bonus 2 doubled to 4.
    byesInFirstSession(7);
    EXPECT_EQ(shown(pointsOf(r)), "4.00 4.00 6.00 0.00 0.00");
    byesInFirstSession(8);
    EXPECT_EQ(shown(pointsOf(r)), "2.00 2.00 6.00 0.00 0.00");
    // A second bye slot in one match counts too.
    byesInFirstSession(7);
    // Seven bottom byes and this top one make eight slots for eight matches, which reaches the
    // limit again.
    setSlot("119", 8, records::Side::Top, ByeMarker);
    EXPECT_EQ(shown(pointsOf(r)), "2.00 2.00 6.00 0.00 0.00");
}

TEST_F(MatchPointsTest, TheCallersWalkAndWeightClassAreAsTheyShouldBeAfterwards)
{
    // One bye slot in eight matches keeps the bye points alive, so the computation has to go
    // through the session's slots.
    byesInFirstSession(1);
    records::Results r;
    r.WTCLASS = "119";
    r.MCH = 9;
    r.SESSION = 2;
    r.WRESTLED = 1;
    r.WINNER = records::MatchWinner::Top;
    r.MISSEDAD(1) = 1;
    r.MISSEDSSN(1) = 1;

    core::FileUse slots(app, app.xRef);
    // The first walk, with nothing computed in between, gives the order that the second walk must
    // repeat.
    std::vector<std::pair<int, int>> walked, expected;
    EXPECT_EQ(app.xRef.set(records::X_XCOMBO), kf::Ok);
    while (app.xRef.next() == kf::Ok) expected.emplace_back(app.xRef.rec.MCH, app.xRef.rec.TOPBOTTOM);
    EXPECT_EQ(app.xRef.set(records::X_XCOMBO), kf::Ok);
    while (app.xRef.next() == kf::Ok) {
        const records::XRef before = app.xRef.rec;
        walked.emplace_back(before.MCH, before.TOPBOTTOM);
        app.Results.rec = r;
        // The 4 is the match's 2 plus the bye's 2. It proves the slots were read in this step;
        // otherwise an undisturbed walk would show nothing.
        ASSERT_EQ(results::ComputeMatchPoints(app).advancement, 4);  // the session test read slots
        ASSERT_EQ(app.xRef.rec, before);
    }
    // Equal lists mean that the file position survived as well as the buffer: no slot was skipped
    // or visited twice.
    EXPECT_EQ(walked, expected);
    // The match's weight class is the current one now.
    EXPECT_EQ(app.Weights.rec.CLASS, "119");
    // SetUp left "103" loaded. Checking the last match of session 1 shows that the record of "119"
    // was read, not just its key set.
    EXPECT_EQ(app.Weights.rec.STARTSTOP(1, 2), 8);
}
