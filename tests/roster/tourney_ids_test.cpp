// The tourney identifiers and their pairs of files: identifiers that cannot name files are
// refused, inserts create a pair and bind nothing, changes rename the identifier's own pair
// (both files or neither) and the binding follows only the bound one, deletes remove the
// record and both files or nothing.
#include "file_size_limit.h"
#include "roster_fixture.h"

#include "roster/tourney_ids/select_tourney_id.h"

#include <fstream>
#include <functional>
#include <optional>

using namespace testing_support;
using namespace roster;

namespace {

constexpr ui::Id kIdsList = 1;
const std::vector<TeamRow> abcTeams{{"ABC", "Abbot"}, {"XYZ", "Zion"}};
const std::vector<WrestlerRow> abcWrestlers{{"ABC", "Ames"}, {"XYZ", "Young"}};

class TourneyIds : public RosterTest {
protected:
    ui::WindowScript& list() { return ui.window("Select Tourney ID ..."); }
    ui::WindowScript& form() { return ui.window("Tourney Identifier ..."); }

    // As a Select of the identifier leaves things.
    void bind(const std::string& id)
    {
        // A failed ASSERT returns from this helper, not from the test that called it. NAME is set
        // after it, so a pair that did not bind leaves NAME as it was.
        ASSERT_TRUE(BindTourneyPair(s, id));
        s.Misc.rec.NAME = id;
    }

    // Checks made while the list is open, after the actions before it.
    ui::WindowScript& whileOpen(std::function<void()> check)
    {
        return list().inspect([check = std::move(check)](const ui::WindowModel&) { check(); });
    }
};

}  // namespace

TEST_F(TourneyIds, IdentifiersThatCannotNameAPairOfFilesAreRefused)
{
    addIds({"Central"});
    // The entries cover an empty identifier, path separators, leading full stops, characters such
    // as a colon or an asterisk, and 21 plain letters, where only the length can be at fault. The
    // embedded null needs the explicit length of 3, since a string built from the literal alone
    // would end at "a", which is a valid identifier.
    const std::vector<std::string> refused{"",       "..",  "../x", "/x/y", "a/b",
                                           "a\\b",   ".x",  "St/Mary", "a:b", std::string("a\0b", 3),
                                           "abcdefghijklmnopqrstu", "a|b", "a*b"};
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        list().press("&Insert").press("Cancel");
        form().type("Tourney Identifier:", id).press("Ok").press("Cancel");
        // Leaving the field, then Ok: the entry went back to what it held, so Cancel asks nothing.
        ui.message("N O T I C E").answer(ui::Ok, 2);
        // Messages pile up over the whole loop, so each round looks at the first one added since
        // this count. The ASSERT below stops the test before at() could be asked for a message
        // that is not there.
        const std::size_t before = ui.messages().size();
        SelectTourneyId(s);
        ASSERT_GT(ui.messages().size(), before);
        EXPECT_EQ(ui.messages().at(before).box.caption, "N O T I C E");
        EXPECT_EQ(ui.leftovers(), "");
    }
    // Another letter case of an identifier is the same identifier.
    list().press("&Insert").press("Cancel");
    form().type("Tourney Identifier:", "central").press("Ok").press("Cancel");
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    SelectTourneyId(s);

    // The last message is the question asked by Cancel, so the duplicate key error is the one
    // before it.
    EXPECT_EQ(ui.messages().at(ui.messages().size() - 2).box.text,
              "Adding this record creates a duplicate entry for the key:MIS:Misc_Key");
    EXPECT_EQ(storedIds(), "Central");
    EXPECT_EQ(namesIn(program), "roster.tps");
    // The parent folder is checked too, because an identifier such as "../x" would otherwise put
    // its files there, outside the program folder.
    EXPECT_EQ(namesIn(temp.path()), "program/");
    EXPECT_EQ(s.Misc.rec.NAME.str(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// krv7 takes a pair's name up to its extension, so a full stop inside an identifier names
// the pair as typed.
TEST_F(TourneyIds, AnIdentifierWithAFullStopInsideNamesItsPairAsTyped)
{
    list().press("&Insert").press("Cancel");
    form().type("Tourney Identifier:", "St. Mary").press("Ok");
    SelectTourneyId(s);
    EXPECT_EQ(storedIds(), "St. Mary");
    // Both extensions follow the full identifier. Had the text after the full stop been taken for
    // an extension, the names would have begun with "St." alone.
    EXPECT_EQ(namesIn(program), "St. Mary.xTm St. Mary.xWr roster.tps");
    EXPECT_EQ(ui.leftovers(), "");
}

// The first Insert types "Zulu" and cancels, and the second adds "Alpha", which sorts above the
// bound "Bravo".
TEST_F(TourneyIds, AnInsertMakesThePairAndBindsNothingAndACancelledOneMakesNothing)
{
    addIds({"Bravo"});
    makePair("Bravo", abcTeams, abcWrestlers);
    bind("Bravo");
    list()
        .press("&Insert")  // typed, then cancelled: nothing is added or made
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) {
            // The highlight stays on the identifier it was on.
            EXPECT_EQ(m.rowLine(1, 1), "Alpha");
            EXPECT_EQ(m.rowLine(1, 2), "Bravo");
            // Bravo moved from row 1 to row 2 when Alpha came in above it. The highlight has to
            // move with it, because the Select that follows takes the highlighted row.
            EXPECT_EQ(m.find(1)->selection, 2);
        })
        .press("&Select");
    form()
        .type("Tourney Identifier:", "Zulu")
        .press("Cancel")
        .type("Tourney Identifier:", "Alpha")
        .press("Ok");
    ui.message("Update Cancelled").answer(ui::No);
    SelectTourneyId(s);

    EXPECT_EQ(storedIds(), "Alpha Bravo");
    EXPECT_EQ(namesIn(program), "Alpha.xTm Alpha.xWr Bravo.xTm Bravo.xWr roster.tps");
    // The new team file can be opened and holds no teams, so it is a usable file and not just a
    // name in the folder.
    EXPECT_EQ(teamsIn(teamFile("Alpha")), "");
    EXPECT_EQ(s.Misc.rec.NAME.str(), "Bravo");
    EXPECT_EQ(s.BoundTourneyId, "Bravo");
    EXPECT_EQ(s.Team.name(), teamFile("Bravo"));
    EXPECT_EQ(s.wrestlers.name(), wrestlerFile("Bravo"));
    EXPECT_EQ(ui.leftovers(), "");
}

// A pair that cannot be made is told with the error that stopped it, and nothing is added.
TEST_F(TourneyIds, APairThatCannotBeMadeIsToldWithItsError)
{
    // An empty wrestler file takes six pages, the journal of the identifier's add fewer.
    std::optional<FileSizeLimit> full;
    list().press("&Insert").press("Cancel");
    form()
        .type("Tourney Identifier:", "South")
        .inspect([&](const ui::WindowModel&) { full.emplace(22000); })
        .press("Ok")
        .inspect([&](const ui::WindowModel&) { full.reset(); })
        .press("Cancel");
    ui.message("E R R O R").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    SelectTourneyId(s);

    ASSERT_FALSE(ui.messages().empty());
    const std::string& text = ui.messages().front().box.text;
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins. The SQLite error that follows is matched separately.
    EXPECT_EQ(text.rfind("The wrestler file could not be created:|" + wrestlerFile("South").string() + "|", 0), 0u)
        << text;
    EXPECT_NE(text.find("|disk I/O error ("), std::string::npos) << text;  // SQLite's, for the write it could not make
    EXPECT_EQ(storedIds(), "");
    // Neither file of the pair is left behind, whichever of them had already been made when the
    // write failed.
    EXPECT_EQ(namesIn(program), "roster.tps");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyIds, SelectBindsTheHighlightedPairAndCancelOrTheCloseBoxBindNone)
{
    addIds({"Alpha", "Bravo"});
    list().selectRow(kIdsList, 2).press("&Select");
    SelectTourneyId(s);
    EXPECT_EQ(s.Misc.rec.NAME.str(), "Bravo");
    EXPECT_EQ(s.Team.name(), teamFile("Bravo"));

    for (bool closeBox : {false, true}) {
        // The pair is bound afresh for each way of leaving, so an empty binding afterwards comes
        // from that way of leaving and not from the round before.
        bind("Bravo");
        // The highlight is put on Alpha while Bravo is bound. The checks can then rule out both
        // mistakes: binding the highlighted pair and keeping the old one.
        ui::WindowScript& w = list().selectRow(kIdsList, 1);
        if (closeBox)
            w.closeBox();
        else
            w.press("Cancel");
        SelectTourneyId(s);
        EXPECT_EQ(s.Misc.rec.NAME.str(), "");
        EXPECT_EQ(s.BoundTourneyId, "");
        EXPECT_NE(s.Team.name(), teamFile("Alpha"));
        EXPECT_NE(s.Team.name(), teamFile("Bravo"));
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The second rename needs the name A to be free again, so anything the first one left under A
// would block it.
TEST_F(TourneyIds, ARenameThereAndBackKeepsEveryRecord)
{
    addIds({"A"});
    makePair("A", abcTeams, abcWrestlers);
    bind("A");
    // The highlight stays on the renamed identifier, so both Changes and the Select act on the
    // same record.
    list().press("&Change").press("&Change").press("&Select");
    form().type("Tourney Identifier:", "B").press("Ok").type("Tourney Identifier:", "A").press("Ok");
    SelectTourneyId(s);

    EXPECT_EQ(storedIds(), "A");
    EXPECT_EQ(namesIn(program), "A.xTm A.xWr roster.tps");
    EXPECT_EQ(teamsIn(teamFile("A")), "ABC:Abbot XYZ:Zion");
    EXPECT_EQ(wrestlersIn(wrestlerFile("A")), "ABC:Ames XYZ:Young");
    EXPECT_EQ(s.Team.name(), teamFile("A"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyIds, ChangingAnIdentifierThatIsNotBoundRenamesItsOwnPair)
{
    addIds({"A", "C"});
    makePair("A", {{"AAA", "Ames"}}, {});
    makePair("C", abcTeams, abcWrestlers);
    bind("A");
    list()
        .selectRow(kIdsList, 2)
        .press("&Change")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(m.rowLine(1, 2), "D");
            EXPECT_EQ(s.BoundTourneyId, "A");
            EXPECT_EQ(s.Team.name(), teamFile("A"));
        })
        .press("Cancel");
    form().type("Tourney Identifier:", "D").press("Ok");
    SelectTourneyId(s);

    EXPECT_EQ(storedIds(), "A D");
    // C is gone and D has both files, while the bound pair A keeps its names. A rename applied to
    // the bound pair by mistake would show here.
    EXPECT_EQ(namesIn(program), "A.xTm A.xWr D.xTm D.xWr roster.tps");
    EXPECT_EQ(teamsIn(teamFile("A")), "AAA:Ames");
    EXPECT_EQ(teamsIn(teamFile("D")), "ABC:Abbot XYZ:Zion");
    EXPECT_EQ(wrestlersIn(wrestlerFile("D")), "ABC:Ames XYZ:Young");
    EXPECT_EQ(ui.leftovers(), "");
}

// Identifiers are compared without regard to letter case, so "Central" equals the record's own old
// key. That must not count as a duplicate, and the files must still take the new spelling.
TEST_F(TourneyIds, AChangeOfLetterCaseRenamesThePairAndTheBindingFollows)
{
    addIds({"central"});
    makePair("central", abcTeams, {});
    bind("central");
    list().press("&Change").press("&Select");
    form().type("Tourney Identifier:", "Central").press("Ok");
    SelectTourneyId(s);
    EXPECT_EQ(storedIds(), "Central");
    EXPECT_EQ(namesIn(program), "Central.xTm Central.xWr roster.tps");
    EXPECT_EQ(s.Team.name(), teamFile("Central"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyIds, AChangeOntoAnotherFileOfTheNewNameIsRefused)
{
    // The first name is exactly what the rename would need. The second differs from it in letter
    // case alone and must stop the rename just the same. A single file in the way is enough to
    // refuse the whole pair.
    for (const char* leftover : {"B.xWr", "b.xtm"}) {
        SCOPED_TRACE(leftover);
        // The folder is emptied for each round, which also removes the file of identifiers, so
        // that file has to be created again before an identifier can be added.
        std::filesystem::remove_all(program);
        std::filesystem::create_directories(program);
        ASSERT_EQ(s.Misc.create(), kf::Ok);
        addIds({"A"});
        makePair("A", abcTeams, abcWrestlers);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the form is used.
        std::ofstream(program / leftover) << "not the pair's";
        list().press("&Change").press("Cancel");
        form().type("Tourney Identifier:", "B").press("Ok").press("Cancel");
        ui.message("N O T I C E").answer(ui::Ok);
        ui.message("Update Cancelled").answer(ui::No);
        SelectTourneyId(s);

        EXPECT_EQ(storedIds(), "A");
        EXPECT_EQ(namesIn(program), "A.xTm A.xWr " + std::string(leftover) + " roster.tps");
        EXPECT_EQ(teamsIn(teamFile("A")), "ABC:Abbot XYZ:Zion");
        std::ifstream in(program / leftover);
        std::string kept;
        std::getline(in, kept);
        // Reading the text back shows that the file was not overwritten, which the list of names
        // alone could not tell.
        EXPECT_EQ(kept, "not the pair's");
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyIds, ARenameThatFailsHalfwayLeavesRecordAndFilesAsTheyWere)
{
    addIds({"A"});
    makePair("A", abcTeams, abcWrestlers);
    bind("A");
    // Another program holds the team file: the wrestler file is renamed, the team file is not.
    kf::Session elsewhere;
    kf::KeyedFile<records::TeamLayout> held(elsewhere, records::RosterTeamFile);
    held.setName(teamFile("A"));
    // The file is opened through a second session and kept open while the form works. This ASSERT
    // matters because without the hold the rename would succeed and the test would prove nothing.
    ASSERT_EQ(held.open(kf::Shared), kf::Ok);

    list().press("&Change").press("&Select");
    form().type("Tourney Identifier:", "B").press("Ok");
    ui.message("E R R O R").answer(ui::Ok);
    // No gives up the change and closes the form, so the Select on the list is what comes next.
    ui.message("Record Update Error").answer(ui::No);
    SelectTourneyId(s);
    held.close();

    EXPECT_EQ(ui.messages().at(0).box.text.rfind("The team file could not be renamed:|" + teamFile("A").string(), 0), 0u);
    EXPECT_EQ(storedIds(), "A");
    EXPECT_EQ(namesIn(program), "A.xTm A.xWr roster.tps");
    // The wrestler file had already been renamed when the team file failed, so finding its records
    // under A shows that it was renamed back.
    EXPECT_EQ(wrestlersIn(wrestlerFile("A")), "ABC:Ames XYZ:Young");
    EXPECT_EQ(s.Team.name(), teamFile("A"));
    EXPECT_EQ(ui.leftovers(), "");
}

// B is deleted first, while A is bound, and then A itself. Each step is checked with the list
// still open, because the closing Cancel would empty the binding in either case.
TEST_F(TourneyIds, ADeleteRemovesRecordAndPairAndUnbindsOnlyTheBoundOne)
{
    addIds({"A", "B", "C"});
    for (const char* id : {"A", "B", "C"}) makePair(id, abcTeams, abcWrestlers);
    bind("A");
    list()
        .selectRow(kIdsList, 2)
        .press("&Delete")
        .inspect([&](const ui::WindowModel& m) {
            // C moves up into the row that B held, so the list has been read again after the
            // delete.
            EXPECT_EQ(m.rowLine(1, 2), "C");
            EXPECT_EQ(s.BoundTourneyId, "A");
        })
        .selectRow(kIdsList, 1)
        .press("&Delete")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(m.rowLine(1, 1), "C");
            EXPECT_EQ(s.BoundTourneyId, "");
        })
        .press("Cancel");
    // One confirmation for each of the two deletes.
    ui.message("Confirm Delete").answer(ui::Ok, 2);
    SelectTourneyId(s);

    EXPECT_EQ(storedIds(), "C");
    EXPECT_EQ(namesIn(program), "C.xTm C.xWr roster.tps");
    EXPECT_EQ(s.Misc.rec.NAME.str(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// The question is answered with Ok, so it is the hold on the team file, and not the user, that
// stops the delete.
TEST_F(TourneyIds, ADeleteOfAPairHeldOpenElsewhereRemovesNothing)
{
    addIds({"A"});
    makePair("A", abcTeams, abcWrestlers);
    kf::Session elsewhere;
    kf::KeyedFile<records::TeamLayout> held(elsewhere, records::RosterTeamFile);
    held.setName(teamFile("A"));
    ASSERT_EQ(held.open(kf::Shared), kf::Ok);

    list().press("&Delete").press("Cancel");
    ui.message("Confirm Delete").answer(ui::Ok);
    ui.message("E R R O R").answer(ui::Ok);
    ui.message("Record Update Error").answer(ui::Cancel);
    SelectTourneyId(s);
    held.close();

    EXPECT_EQ(storedIds(), "A");
    EXPECT_EQ(namesIn(program), "A.xTm A.xWr roster.tps");
    // The wrestler file was not held and could have been deleted. Its records are still there, so
    // one file is not removed without the other.
    EXPECT_EQ(wrestlersIn(wrestlerFile("A")), "ABC:Ames XYZ:Young");
    EXPECT_EQ(ui.leftovers(), "");
}

// The first insert completes "North". In the second, the key brings that identifier into the new
// form, where it has to be altered to "North 2" before Ok, as "North" itself is now in use.
TEST_F(TourneyIds, TheDittoKeyRecallsTheIdentifierTheFormCompletedLast)
{
    list().press("&Insert").press("&Insert").press("Cancel");
    form()
        .type("Tourney Identifier:", "North")
        .press("Ok")
        .key("Tourney Identifier:", ui::Key::CtrlQuote)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(2)->shown, "North"); })
        .type("Tourney Identifier:", "North 2")
        .press("Ok");
    SelectTourneyId(s);
    // These are two identifiers, "North" and "North 2", joined by a space.
    EXPECT_EQ(storedIds(), "North North 2");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyIds, AStoredIdentifierThatCannotNameFilesBindsNothing)
{
    // The identifier is put into the file directly, without the form that would refuse it, so
    // Select has to make the check itself.
    addIds({"St/Mary"});
    // The list stays open after the notice, which is why a Cancel is needed to leave it.
    list().press("&Select").press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok);
    SelectTourneyId(s);
    EXPECT_EQ(s.BoundTourneyId, "");
    EXPECT_EQ(namesIn(program), "roster.tps");
    EXPECT_EQ(ui.leftovers(), "");
}
