// The roster-change guard and the turning of a wrestler into a bye: when a change is refused,
// asked or free, what a bye keeps, and writes that fail.
#include "entries_fixture.h"

#include "entries/guard/roster_change_guard.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

using records::TourneyKind::OpenTourney;

// Checks when a wrestler may be turned into a bye and what the change leaves in the files. A test
// builds a tournament, sets the seed state, status and queued bouts of a class, makes a wrestler
// current, queues the answers to the expected messages and calls `MakeWrestlerBye`. The guard's
// verdict then decides whether the record is rewritten, and the tests compare the stored records
// with the buffers in `app`, since both must agree. The failing-write tests reuse the same path to
// show that the seed mark, the status and the bye are kept or dropped together.
class GuardTest : public EntriesTest {
protected:
    // A wrestler on the first line of weight class `weight`, current as a list leaves him.
    long wrestlerIn(const std::string& weight)
    {
        // Entering him again also restores the name Adams when an earlier case has turned this
        // line into a bye.
        const long line = enter(linesOf(weight).front(), "Adams", "CEN");
        makeCurrent(line);
        return line;
    }
};

}  // namespace

TEST_F(GuardTest, RefusesAsksOrLetsThroughByStatusSeedStateAndFirstRound)
{
    struct Case {
        const char* what;
        kf::Byte status;
        kf::Byte seeded;
        const char* weight;    // its class: "103" is 16 lines, "112" a 12-man format on 16 lines
        int queued;            // a match queued; 0: none
        ui::Button answer;     // to "Must Reseed"
        const char* shown;     // the message's caption; "" none
        // 0 refuses the change, 1 means the user agreed to reseed, and 2 lets it through without a
        // question.
        kf::Byte verdict;
        kf::Byte seededAfter;
        kf::Byte statusAfter;
    };
    // Status 3 or 4 refuses, and so does a queued bout in the class, whatever the status.
    // Otherwise seed state 1 asks first, while 0 and 2 pass freely. For example, status 2 with
    // seed state 1, nothing queued and OK gives verdict 1, moves the seed state to 2 and lowers
    // the status to 1; Cancel leaves both alone.
    const Case cases[] = {
        {"started, unseeded", 3, 0, "103", 0, ui::NoButton, "Must Restart", 0, 0, 3},
        {"started, seeded", 3, 1, "103", 0, ui::NoButton, "Must Restart", 0, 1, 3},
        {"started, to reseed", 3, 2, "103", 0, ui::NoButton, "Must Restart", 0, 2, 3},
        {"finished, unseeded", 4, 0, "103", 0, ui::NoButton, "Must Restart", 0, 0, 4},
        {"finished, seeded", 4, 1, "103", 0, ui::NoButton, "Must Restart", 0, 1, 4},
        {"finished, to reseed", 4, 2, "103", 0, ui::NoButton, "Must Restart", 0, 2, 4},
        {"ready, a first bout queued", 2, 1, "103", 5, ui::NoButton, "Must Restart", 0, 1, 2},
        {"ready, nothing queued, OK", 2, 1, "103", 0, ui::Ok, "Must Reseed", 1, 2, 1},
        {"ready, nothing queued, Cancel", 2, 1, "103", 0, ui::Cancel, "Must Reseed", 0, 1, 2},
        {"ready, 12 lines drawn on 16, match 8 queued", 2, 1, "112", 8, ui::NoButton, "Must Restart", 0, 1, 2},
        {"set up, seeded, OK", 1, 1, "103", 0, ui::Ok, "Must Reseed", 1, 2, 1},
        {"set up, seeded, Cancel", 1, 1, "103", 0, ui::Cancel, "Must Reseed", 0, 1, 1},
        {"set up, to reseed", 1, 2, "103", 0, ui::NoButton, "", 2, 2, 1},
        {"set up, unseeded", 1, 0, "103", 0, ui::NoButton, "", 2, 0, 1},
        // A single-weight restart, or a reseed asked for in another class, lowers the status
        // while this class keeps its results: its own bouts decide, wherever they are.
        {"ready, a later bout queued", 2, 1, "103", 20, ui::NoButton, "Must Restart", 0, 1, 2},
        {"set up, seeded, a bout queued", 1, 1, "103", 5, ui::NoButton, "Must Restart", 0, 1, 1},
        {"set up, to reseed, a bout queued", 1, 2, "103", 5, ui::NoButton, "Must Restart", 0, 2, 1},
        {"set up, unseeded, a later bout queued", 1, 0, "103", 20, ui::NoButton, "Must Restart", 0, 0, 1},
    };
    buildTourney(OpenTourney, 1, {{"103", "16:Dbl Elim 6 Places"}, {"112", "12:Dbl Elim 6 Places"}});
    FileUse wrestlers(app, app.wrestlers);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one tournament, and an accepted change leaves seed state 2 and status 1
        // behind, so both are set afresh before each case.
        setSeedState(c.weight, c.seeded);
        setStatus(c.status);
        if (c.queued) markMatch(c.weight, c.queued, true, false);
        const long line = wrestlerIn(c.weight);
        const records::WrestlerLayout before = app.wrestlers.rec;
        // The message list grows over the whole loop, so a case is judged by how many messages it
        // adds.
        const std::size_t shownBefore = ui.messages().size();
        // An answer is queued just for the message a case expects. If the guard failed to ask, the
        // answer would remain and show up in `leftovers()` after the loop.
        if (c.answer != ui::NoButton) ui.message("Must Reseed").answer(c.answer);
        if (std::string(c.shown) == "Must Restart") ui.message("Must Restart").answer(ui::Ok);

        EXPECT_EQ(MakeWrestlerBye(app, 1), c.verdict);

        EXPECT_EQ(app.ResponseCode, c.verdict == 0 ? RequestCancelled : RequestCompleted);
        ASSERT_EQ(ui.messages().size(), shownBefore + (*c.shown ? 1 : 0));
        if (*c.shown) {
            const ui::MessageBox& box = ui.messages().back().box;
            EXPECT_EQ(box.caption, c.shown);
            EXPECT_EQ(box.icon, ui::Icon::Exclamation);
            if (std::string(c.shown) == "Must Reseed") {
                EXPECT_EQ(box.text, "If you proceed then you must reseed this weight!");
                EXPECT_EQ(box.buttons, ui::Ok | ui::Cancel);
                EXPECT_EQ(box.defaultButton, ui::Cancel);  // the close box counts as Cancel
            } else {
                EXPECT_EQ(box.text, "This weight must be restarted|Before you can proceed!");
                EXPECT_EQ(box.buttons, ui::Ok);
            }
        }
        EXPECT_EQ(seedStateOf(c.weight), c.seededAfter);
        // The stored seed state and status are checked together with the buffers, because a buffer
        // left at the old value could later be written back over the new one.
        EXPECT_EQ(app.Weights.rec.HASSEEDED, c.seededAfter);
        EXPECT_EQ(storedStatus(), c.statusAfter);
        EXPECT_EQ(app.Misc.rec.STATUS, c.statusAfter);
        EXPECT_EQ(wrestlerAt(line).NAME, c.verdict == 0 ? "Adams" : "Bye");
        if (c.verdict == 0) {
            // A refusal must leave the whole record as it was, not just the name.
            EXPECT_EQ(wrestlerAt(line), before);
        }
        // The guard gave its files back.
        EXPECT_FALSE(app.xRef.isOpen());
        EXPECT_FALSE(app.Results.isOpen());
        // Without this the bout would stay queued, and a later case that expects an empty queue in
        // this class would be refused.
        if (c.queued) markMatch(c.weight, c.queued, false, false);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(GuardTest, AByeKeepsItsPlaceWeightAndSeedingAndLosesTheRestItsTeamOnlyInTheWeightView)
{
    buildTourney(OpenTourney, 1, {{"103", "08:Single Elim 3rd"}});
    FileUse wrestlers(app, app.wrestlers);
    const std::vector<long> lines = linesOf("103");
    // The flag also picks the line: 1 uses the second line and clears the team, 0 uses the first
    // and keeps it. Each pass therefore starts on a line the other has not touched.
    for (kf::Byte clearTeam : {kf::Byte(1), kf::Byte(0)}) {
        SCOPED_TRACE(clearTeam == 1 ? "weight view" : "team view");
        const long line = enter(lines[clearTeam], "Brown", "EAS");
        place("103", 2, 1, kf::Long(line), "EAS");
        makeCurrent(line);
        const records::WrestlerLayout before = app.wrestlers.rec;
        // The class is set up but not seeded, so the change is free and no message is queued.
        ASSERT_EQ(MakeWrestlerBye(app, clearTeam), ChangeFree);

        const records::WrestlerLayout bye = wrestlerAt(line);
        EXPECT_EQ(bye.NAME, "Bye");
        EXPECT_EQ(bye.TEAM, clearTeam == 1 ? "" : "EAS");
        EXPECT_EQ(bye.WEIGHT, "103");
        EXPECT_EQ(bye.SD_AUTO, before.SD_AUTO);
        EXPECT_EQ(bye.SD_MANUAL, before.SD_MANUAL);
        EXPECT_EQ(bye.SCORER, 1);
        EXPECT_TRUE(bye.YEAR.blank());
        EXPECT_TRUE(bye.COMMENT.blank());
        EXPECT_TRUE(bye.PICTUREFILENAME.blank());
        for (kf::Byte count : bye.WINLOSE) EXPECT_EQ(count, 0);
        EXPECT_TRUE(bye.WINLOSEPCT.isZero());
        EXPECT_EQ(linesOf("103").size(), lines.size());  // in place: no line added or lost
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The bye is written with its marks or not at all.
class FailingByeTest : public GuardTest {
protected:
    // `label` selects the file whose updates fail and is also the name expected in the error
    // message. Status 2 with seed state 1 makes an accepted bye write three things: the class's
    // reseed mark, the lowered status and the wrestler. Whichever one fails, none may remain.
    void failingWriteOf(const char* label)
    {
        buildTourney(OpenTourney, 2, {{"103", "08:Single Elim 3rd"}});
        setSeedState("103", 1);
        const long line = enter(linesOf("103").front(), "Adams", "CEN");
        // The three files have different types, so the casts to their common base give the
        // conditional one type to refer to.
        kf::FileBase& failing = std::string(label) == "Weights" ? static_cast<kf::FileBase&>(app.Weights)
                                : std::string(label) == "Misc"  ? static_cast<kf::FileBase&>(app.Misc)
                                                                : app.wrestlers;
        // Set after the class is seeded and the wrestler entered, so that the failure meets the
        // bye's writes and not the preparation.
        failWrites(failing.name(), label, "UPDATE");
        makeWeightCurrent("103");
        FileUse wrestlers(app, app.wrestlers);
        makeCurrent(line);
        const records::Misc miscBefore = app.Misc.rec;
        // The question is answered with OK first, so the failure comes after the user has agreed
        // and the call still has to end as refused.
        ui.message("Must Reseed").answer(ui::Ok);
        ui.message("Update Operation Error").answer(ui::Ok);

        EXPECT_EQ(MakeWrestlerBye(app, 1), ChangeRefused);

        EXPECT_EQ(app.ResponseCode, RequestCancelled);
        const std::string text = ui.messages().back().box.text;
        EXPECT_NE(text.find(std::string("Probable Cause: ") + label + "."), std::string::npos) << text;
        EXPECT_EQ(wrestlerAt(line).NAME, "Adams");
        // The buffer must return to Adams along with the file. If it still held the bye, the next
        // write of this record would store the change that was just reported as failed.
        EXPECT_EQ(app.wrestlers.rec.NAME, "Adams");
        EXPECT_EQ(seedStateOf("103"), 1);
        EXPECT_EQ(app.Weights.rec.HASSEEDED, 1);
        EXPECT_EQ(storedStatus(), 2);
        EXPECT_EQ(app.Misc.rec, miscBefore);
        EXPECT_EQ(ui.leftovers(), "");
    }
};

TEST_F(FailingByeTest, TheWrestlerRecordCannotBeWritten) { failingWriteOf("wrestlers"); }
TEST_F(FailingByeTest, TheWeightClassCannotBeMarked) { failingWriteOf("Weights"); }
TEST_F(FailingByeTest, TheTournamentStatusCannotBeWritten) { failingWriteOf("Misc"); }
