// The result step: the earliest starts it offers the next matches, a record another station
// changed, a transaction that cannot start and a format copy that names a missing slot.
#include "core/records/clock_values.h"
#include "results_fixture.h"

using namespace results_test;

namespace {

// A fixture with class 103, whose eight lines are filled with wrestlers, so tests can decide its
// matches by number, and class 112, there only to keep the tournament going. The tests work on the
// raw slots and matches and do not run the tournament start.
class ResultStep : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}, {"112", "04:Round Robin"}});
        // Lines pair up two by two, line n going to match (n + 1) / 2: match 1 is 101 against 102,
        // match 3 is 105 against 106, match 4 is 107 against 108.
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        // A queued round-robin bout keeps the tournament from finishing.
        placeRoundRobin4("112", {201, 202, 203, 204});
        changeMatch("112", 1, [](records::Results& r) { r.INQUEUE = 1; });
    }

    // Stores a win of the top side in match m of class 103, ended at the given day and time.
    // Results is held open for the whole call because enterResult leaves the record in its buffer
    // and the save takes it from there.
    kf::Byte decideAt(int m, kf::Long date, int hours, int minutes)
    {
        core::FileUse results(app, app.Results);
        EXPECT_TRUE(enterResult("103", m, records::MatchWinner::Top));
        // Set after enterResult, which has just filled both fields from its empty default.
        app.Results.rec.DATEENDED = date;
        app.Results.rec.ENDTIME = *records::TimeValueOf(hours, minutes);
        return results::SaveMatchResult(app, 1);
    }

    // The start stored for match m, day first and then time, the same order as the pairs the test
    // builds with its own helper.
    std::pair<kf::Long, kf::Long> startOf(int m)
    {
        const records::Results r = match("103", m);
        return {r.BEGINDATE, r.BEGINTIME};
    }
};

}  // namespace

TEST_F(ResultStep, TheNextMatchesAreOfferedTheEndTimePlusTheRestTimeAndKeepTheLaterOffer)
{
    changeTourney([](records::Misc& m) { m.RESTTIME = 45; });
    const kf::Long day = *records::DateValueOf(2024, 2, 10);
    const auto at = [&](kf::Long date, int h, int m) { return std::pair{date, *records::TimeValueOf(h, m)}; };

    // 14:30 and 45 minutes of rest: the semifinal and the consolation match may start at 15:15.
    ASSERT_EQ(decideAt(1, day, 14, 30), core::RecordSaved);
    EXPECT_EQ(startOf(5), at(day, 15, 15));
    EXPECT_EQ(startOf(7), at(day, 15, 15));
    // An earlier offer for the same matches leaves the later start; a later one replaces it.
    ASSERT_EQ(decideAt(2, day, 14, 0), core::RecordSaved);
    // 14:00 and 45 minutes give 14:45, which is before the 15:15 already offered.
    EXPECT_EQ(startOf(5), at(day, 15, 15));
    EXPECT_EQ(startOf(7), at(day, 15, 15));
    // Past midnight the start is on the next day.
    ASSERT_EQ(decideAt(3, day, 23, 30), core::RecordSaved);
    EXPECT_EQ(startOf(6), at(day + 1, 0, 15));
    ASSERT_EQ(decideAt(4, day, 15, 0), core::RecordSaved);
    // 15:00 gives 15:45 on the first day, a larger time of day than 0:15 but an earlier start: the
    // day has to be compared before the time.
    EXPECT_EQ(startOf(6), at(day + 1, 0, 15));
    EXPECT_EQ(startOf(8), at(day + 1, 0, 15));
    ASSERT_EQ(decideAt(5, day + 1, 9, 0), core::RecordSaved);
    EXPECT_EQ(startOf(14), at(day + 1, 9, 45));

    // A final's winner and loser go to places: no match gets a start.
    setSlot("103", 14, 2, 105);
    // Taken after the final's bottom slot is filled by hand (match 6 was never decided), so that
    // only the save lies between the two snapshots.
    const Snapshot before = snapshot();
    ASSERT_EQ(decideAt(14, day + 1, 16, 0), core::RecordSaved);
    const Snapshot after = snapshot();
    // Only the start fields are compared, since the row of match 14 itself changes when its result
    // is stored.
    for (std::size_t i = 0; i < after.results.size(); ++i) {
        EXPECT_EQ(after.results[i].second.BEGINTIME, before.results[i].second.BEGINTIME) << i;
        EXPECT_EQ(after.results[i].second.BEGINDATE, before.results[i].second.BEGINDATE) << i;
    }
}

// As the record saves report it: message 38 or 15, nothing stored, the other station's version
// shown; saving again then stores the result over it.
TEST_F(ResultStep, AMatchChangedByAnotherStationIsReportedAndNothingIsStored)
{
    // showRecall is handed to SaveMatchResult and decides which message reports the conflict; text
    // is how that message must begin.
    struct Case {
        kf::Byte showRecall;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {1, "Record Was Not Updated", "This record was changed by another station. Those changes"},
        {0, "Update Operation Error", "This record was changed by another station."},
    };
    saveFiles("built");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case ends by storing a result, so the next one needs the files as built. This also
        // closes them and zeroes their use counts, which is why Results is opened and counted by
        // hand below.
        restoreFiles("built");
        ASSERT_EQ(app.Results.open(kf::Shared), kf::Ok);
        app.Results.useCount = 1;
        ASSERT_TRUE(enterResult("103", 1, records::MatchWinner::Bottom));
        const kf::FileBase::Position position = app.Results.position();

        // The other station is a second session on the same file. It has to write after
        // enterResult's watched read and before the save, or there would be no conflict to find.
        kf::Session otherStation;
        kf::KeyedFile<records::Results> theirs(otherStation, records::ResultsFile);
        theirs.setName(app.Results.name());
        ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
        ASSERT_EQ(theirs.getAt(position), kf::Ok);
        theirs.rec.ENDMSG = "theirs";
        ASSERT_EQ(theirs.put(), kf::Ok);
        theirs.close();

        // Taken after the other station's write, so equality means that its change stands and the
        // refused save added nothing.
        const Snapshot before = snapshot();
        ui.message(c.caption).answer(ui::Ok);
        EXPECT_EQ(results::SaveMatchResult(app, c.showRecall), core::SaveConflict);
        EXPECT_EQ(ui.messages().back().box.text.rfind(c.text, 0), 0u) << ui.messages().back().box.text;
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(app.Results.rec.ENDMSG, "theirs");
        // Top was entered by neither station: it is what the stored row holds, so the Bottom
        // entered here has been replaced in the buffer.
        EXPECT_EQ(app.Results.rec.WINNER, records::MatchWinner::Top);
        EXPECT_FALSE(app.session.inTransaction());

        // The winner must be entered again because the buffer now holds the other station's
        // record. ENDMSG is left alone, so "theirs" is stored along with the new winner.
        app.Results.rec.WINNER = records::MatchWinner::Bottom;
        EXPECT_EQ(results::SaveMatchResult(app, c.showRecall), core::RecordSaved);
        // The bottom of match 1 is 102, who moves on to the top of match 5.
        EXPECT_EQ(slot("103", 5, 1).WRSNUM, 102);
        EXPECT_EQ(match("103", 1).ENDMSG, "theirs");
        app.Results.close();
        app.Results.useCount = 0;
    }
}

TEST_F(ResultStep, ATransactionThatCannotStartIsReportedWithMessage34)
{
    core::FileUse slots(app, app.xRef);
    // The stream on xRef is still open when the save tries to start its transaction, and that
    // makes the start fail, although the message names Results.
    ASSERT_EQ(app.xRef.stream(), kf::Ok);
    core::FileUse results(app, app.Results);
    ASSERT_TRUE(enterResult("103", 1, records::MatchWinner::Top));
    const records::Results entered = app.Results.rec;
    const Snapshot before = snapshot();
    ui.message("Transaction Framing Error").answer(ui::Ok);
    EXPECT_EQ(results::SaveMatchResult(app, 1), core::SaveFailed);
    EXPECT_NE(ui.messages().back().box.text.find("attempting to frame the update transaction on Results."),
              std::string::npos)
        << ui.messages().back().box.text;
    EXPECT_TRUE(app.Results.rec == entered);
    // The stream is ended before the files are compared, so a slot written under it would show up
    // as a difference.
    ASSERT_EQ(app.xRef.flush(), kf::Ok);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ResultStep, AFormatCopyNamingASlotThatDoesNotExistIsReportedAndNothingIsWritten)
{
    // Class 103 has no match 200. The entry is used when match 1 is decided, so the save meets it
    // while advancing the wrestlers.
    changeFormat("103", [](records::Weights& w) { w.LA(1, 1) = 200; });
    core::FileUse results(app, app.Results);
    ASSERT_TRUE(enterResult("103", 1, records::MatchWinner::Top));
    // Copies of both buffers, since a failed save has to leave them as entered, not only the
    // files.
    const records::Results entered = app.Results.rec;
    const records::Misc tourney = app.Misc.rec;
    const Snapshot before = snapshot();
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(results::SaveMatchResult(app, 1), core::SaveFailed);
    const std::string text = ui.messages().back().box.text;
    EXPECT_NE(text.find("Weight class 103 has no slot for the top of match 200"), std::string::npos) << text;
    EXPECT_NE(text.find("Probable Cause: xRef."), std::string::npos) << text;
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(app.Results.rec == entered);
    EXPECT_TRUE(app.Misc.rec == tourney);
    EXPECT_FALSE(app.session.inTransaction());
}

// Consolation matches 7 and 8 of a damaged copy send their winners to each other: two byes
// would go round for ever.
TEST_F(ResultStep, AFormatCopyThatSendsByesRoundInACircleIsReportedAndNothingIsWritten)
{
    changeFormat("103", [](records::Weights& w) {
        w.WA(7, 1) = 8;
        w.WA(7, 2) = 1;
        w.WA(8, 1) = 7;
        w.WA(8, 2) = 1;
        w.LA(7, 1) = w.LA(8, 1) = 0;
    });
    changeTourney([](records::Misc& m) { m.FIRSTADVANCE = 0; });
    // With byes at the bottom of both matches, 102, the loser of match 1, enters match 7 at the
    // top, passes to the top of match 8 and from there back to match 7. The save has to notice
    // this and stop.
    setSlot("103", 7, 2, ByeMarker);
    setSlot("103", 8, 2, ByeMarker);
    const Snapshot before = snapshot();
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(decide("103", 1, records::MatchWinner::Top), core::SaveFailed);
    const std::string text = ui.messages().back().box.text;
    EXPECT_NE(text.find("The bracket format of weight class 103 sends wrestlers round in a circle"), std::string::npos)
        << text;
    // The cause named is Weights, where the format copy is stored, and not xRef as for a missing
    // slot.
    EXPECT_NE(text.find("Probable Cause: Weights."), std::string::npos) << text;
    EXPECT_EQ(snapshot(), before);
}
