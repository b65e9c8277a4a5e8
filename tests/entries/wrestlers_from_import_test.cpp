// Moving wrestlers between the pre-entry file and the bracket lines: into the highlighted or
// the first bye, back as a full copy leaving a bye, the refusals, and every failure leaving
// both files as they were.
#include "preentry_fixture.h"

#include "entries/preentry/swap_import_wrestler.h"
#include "entries/preentry/wrestlers_from_import.h"
#include "side_by_side.h"

#include <cctype>

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

using records::TourneyKind::OpenTourney;

constexpr ui::Id kImportNamesList = 2;   // "Import Names"
constexpr ui::Id kTourneyList = 8;  // "Tournament Names"

class WrestlersFromImportTest : public PreEntryTest {
protected:
    // Teams ABC and XYZ; 103 and 119 elimination brackets of four lines, 125 a round robin.
    void SetUp() override
    {
        PreEntryTest::SetUp();
        buildTourney(OpenTourney, 1, {{"103", "04:WB 3rd"}, {"119", "04:WB 3rd"}, {"125", "04:Round Robin"}});
        addTeam("ABC", "Abbot Central");
        addTeam("XYZ", "Xavier");
        CreateDataFile(app, app.Imp_Wrs);
        app.Imp_Wrs.close();
    }

    // Runs the window on weight class `weight`.
    void runOn(const std::string& weight)
    {
        makeWeightCurrent(weight);
        CallProcedure(app, 0, WrestlersFromImport);
    }

    static void refused(const ui::ShownMessage& shown, const std::string& text)
    {
        EXPECT_EQ(shown.box.caption, "E R R O R");
        EXPECT_EQ(shown.box.text, text);
        EXPECT_EQ(shown.box.icon, ui::Icon::Exclamation);
        EXPECT_EQ(shown.box.buttons, ui::Ok);
    }

    // The pre-entry wrestler as he stands in a bracket line of `weight`.
    static records::WrestlerLayout asMoved(records::WrestlerLayout w, const std::string& weight, kf::Byte scorer)
    {
        w.WEIGHT = weight;
        w.SCORER = scorer;
        return w;
    }
};

struct MoveCase {
    const char* what;
    const char* weight;     // the window's weight class
    int filled;             // its first lines that hold wrestlers
    int highlighted;        // the highlighted line (1-based)
    const char* team;       // the pre-entry wrestler's team
    const char* preWeight;  // and weight class
    const char* refusal;    // "" when he is moved
    int landsOn;            // the line he takes (1-based)
    kf::Byte scorer;        // his scorer flag there
};

const MoveCase kMoves[] = {
    {"highlighted bye", "103", 1, 3, "ABC", "103", "", 3, 1},
    {"first bye after the highlighted wrestler", "103", 2, 1, "abc", "103", "", 3, 1},
    {"no bye left", "103", 4, 2, "ABC", "103", "No byes to replace!", 0, 0},
    {"team not in the tournament", "103", 1, 2, "QQQ", "103", "Team not on file!", 0, 0},
    {"blank team", "103", 1, 2, "", "103", "Team not on file!", 0, 0},
    {"round robin", "125", 0, 1, "XYZ", "125", "", 1, 0},
    {"another weight class", "119", 1, 4, "XYZ", "112", "", 4, 1},
};

class MoveTest : public WrestlersFromImportTest, public ::testing::WithParamInterface<MoveCase> {};

}  // namespace

TEST_P(MoveTest, WritesBothFilesOrNeitherAndKeepsTheLineCount)
{
    const MoveCase& c = GetParam();
    const std::vector<long> lines = linesOf(c.weight);
    for (int i = 0; i < c.filled; ++i) enter(lines[std::size_t(i)], "Filled" + std::to_string(i + 1), "ABC");
    preEnterWrestler("Moore", c.team, c.preWeight);
    const std::vector<records::ImpWrestlerLayout> preBefore = importWrestlerRecords();
    const std::vector<records::WrestlerLayout> linesBefore = linesRecords(c.weight);

    ui.window("Wrestlers from Import")
        .selectRow(kTourneyList, c.highlighted)
        .press("&Move >")
        .press("Close");
    if (*c.refusal) ui.message("E R R O R").answer(ui::Ok);
    runOn(c.weight);

    std::vector<records::WrestlerLayout> expected = linesBefore;
    if (*c.refusal) {
        ASSERT_EQ(ui.messages().size(), 1u);
        refused(ui.messages()[0], c.refusal);
        EXPECT_EQ(ui.sounds(), std::vector<ui::Sound>{ui::Sound::Asterisk});
        EXPECT_EQ(importWrestlerRecords(), preBefore);
    } else {
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_TRUE(importWrestlerRecords().empty());
        expected[std::size_t(c.landsOn - 1)] = asMoved(preBefore[0], c.weight, c.scorer);
    }
    EXPECT_EQ(linesOf(c.weight), lines);  // the same lines at the same positions
    EXPECT_EQ(linesRecords(c.weight), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(kMoves), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST_F(WrestlersFromImportTest, MoveAndReturnStandBetweenTheListsTheyMoveWrestlersBetween)
{
    preEnterWrestler("Moore", "ABC", "103");
    ui.window("Wrestlers from Import")
        .inspect([](const ui::WindowModel& m) {
            expectListsSideBySide(m, kImportNamesList, kTourneyList, {"&Move >", "< &Return", "Close"});
        })
        .press("Close");
    runOn("103");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlersFromImportTest, WrestlersGoBackAsFullCopiesAndComeBackIntoTheFirstBye)
{
    const std::vector<long> lines = linesOf("103");
    enter(lines[1], "Adams", "ABC");
    enter(lines[2], "Clark", "XYZ");
    const records::WrestlerLayout adams = wrestlerAt(lines[1]);
    preEnterWrestler("Moore", "ABC", "103");
    preEnterWrestler("Nolan", "XYZ", "103");

    auto moveShown = [](bool shown) {
        return [shown](const ui::WindowModel& m) {
            EXPECT_EQ(m.isShown(kImportNamesList), shown);
            EXPECT_EQ(m.isShown(m.matches("&Move >").front()->id), shown);
            EXPECT_TRUE(m.isShown(m.matches("< &Return").front()->id));
        };
    };
    ui.window("Wrestlers from Import")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Wt:").front()->shown, "103");
            EXPECT_EQ(column(m, kImportNamesList, 2), "Moore Nolan");
            EXPECT_EQ(column(m, kTourneyList, 1), "Bye Adams Clark Bye");
        })
        .inspect(moveShown(true))
        .selectRow(kImportNamesList, 2)
        .selectRow(kTourneyList, 3)
        .press("&Move >")  // Nolan into the first bye; Clark stays
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportNamesList, 2), "Moore");
            EXPECT_EQ(column(m, kTourneyList, 1), "Nolan Adams Clark Bye");
            EXPECT_EQ(m.focus, kImportNamesList);
            EXPECT_EQ(m.find(kImportNamesList)->selection, 1);
        })
        .doubleClick(kImportNamesList, 1)  // the last one: the left list and Move go
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTourneyList, 1), "Nolan Adams Clark Moore"); })
        .inspect(moveShown(false))
        .doubleClick(kTourneyList, 2)  // Adams back: they come again
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportNamesList, 2), "Adams");
            EXPECT_EQ(column(m, kTourneyList, 1), "Nolan Bye Clark Moore");
        })
        .inspect(moveShown(true))
        .press("< &Return")  // his line is a bye now
        .selectRow(kTourneyList, 3)
        .press("&Move >")  // back into the first bye
        .press("Close");
    ui.message("E R R O R").answer(ui::Ok);
    runOn("103");

    ASSERT_EQ(ui.messages().size(), 1u);
    refused(ui.messages()[0], "Cannot move byes!");
    EXPECT_EQ(linesOf("103"), lines);
    const std::vector<records::WrestlerLayout> after = linesRecords("103");
    EXPECT_EQ(after[1], adams);
    EXPECT_TRUE(importWrestlerRecords().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlersFromImportTest, AReturnedWrestlerLeavesAByeWithABlankTeamAndKeepsEverythingInTheCopy)
{
    const long line = enter(linesOf("119")[0], "Adams", "ABC");
    const records::WrestlerLayout adams = wrestlerAt(line);
    ui.window("Wrestlers from Import").press("< &Return").press("Close");
    runOn("119");

    const std::vector<records::ImpWrestlerLayout> copies = importWrestlerRecords();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(records::WrestlerLayout(copies[0]), adams);  // weight text, counters, picture, seeding
    records::WrestlerLayout bye{};
    bye.WEIGHT = "119";
    bye.NAME = "Bye";
    bye.SCORER = 1;
    bye.SD_AUTO = adams.SD_AUTO;
    bye.SD_MANUAL = adams.SD_MANUAL;
    EXPECT_EQ(wrestlerAt(line), bye);
    EXPECT_EQ(ui.leftovers(), "");
}

// A failing write in either direction: the other write is taken back, so the wrestler is
// neither lost nor in both files.
TEST_F(WrestlersFromImportTest, AFailedWriteLeavesBothFilesAsTheyWere)
{
    struct Case {
        const char* what;
        kf::Byte direction;
        bool inPreEntry;  // the failing write is in Imp_Wrs (else in wrestlers)
        const char* operation;
        const char* caption;
        const char* names;  // in the message
    };
    const Case cases[] = {
        {"move: the line's put", 1, false, "UPDATE", "Update Operation Error", "Probable Cause: wrestlers."},
        {"move: the pre-entry delete", 1, true, "DELETE", "Delete Operation Error", "from the file Imp_Wrs."},
        {"return: the pre-entry add", 0, true, "INSERT", "Record Insert Error", "update of record."},
        {"return: the line's put", 0, false, "UPDATE", "Update Operation Error", "Probable Cause: wrestlers."},
    };
    const std::vector<long> lines = linesOf("103");
    enter(lines[0], "Adams", "ABC");
    preEnterWrestler("Moore", "ABC", "103");
    const std::vector<records::ImpWrestlerLayout> preBefore = importWrestlerRecords();
    const std::vector<records::WrestlerLayout> linesBefore = linesRecords("103");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t shownBefore = ui.messages().size();
        const std::filesystem::path file = c.inPreEntry ? app.Imp_Wrs.name() : app.wrestlers.name();
        const std::string table = c.inPreEntry ? "Imp_Wrs" : "wrestlers";
        failWrites(file, table, c.operation);

        ui.window("Wrestlers from Import")
            .selectRow(kTourneyList, c.direction == 1 ? 2 : 1)
            .press(c.direction == 1 ? "&Move >" : "< &Return")
            .inspect([&](const ui::WindowModel& m) {
                EXPECT_EQ(column(m, kImportNamesList, 2), "Moore");
                EXPECT_EQ(column(m, kTourneyList, 1), "Adams Bye Bye Bye");
            })
            .press("Close");
        ui.message(c.caption).answer(ui::Ok);
        runOn("103");

        ASSERT_EQ(ui.messages().size(), shownBefore + 1);
        EXPECT_NE(ui.messages().back().box.text.find(c.names), std::string::npos) << ui.messages().back().box.text;
        EXPECT_EQ(importWrestlerRecords(), preBefore);
        EXPECT_EQ(linesRecords("103"), linesBefore);

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string drop = std::string("DROP TRIGGER injected_") + c.operation;
        EXPECT_EQ(sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlersFromImportTest, AHighlightedLineThatCannotBeReadAgainIsReportedNotTakenForNoBye)
{
    const std::vector<long> lines = linesOf("103");
    for (std::size_t i = 0; i < lines.size(); ++i) enter(lines[i], "Filled" + std::to_string(i + 1), "ABC");
    preEnterWrestler("Moore", "ABC", "103");
    makeWeightCurrent("103");
    ASSERT_EQ(app.wrestlers.open(kf::Shared), kf::Ok);  // another station may write
    app.wrestlers.useCount = 1;
    FileUse preEntry(app, app.Imp_Wrs);
    ASSERT_EQ(app.Imp_Wrs.set(), kf::Ok);
    ASSERT_EQ(app.Imp_Wrs.next(), kf::Ok);
    ASSERT_EQ(app.wrestlers.getAt(lines[1]), kf::Ok);

    // Another station takes the highlighted line away: the search for a bye finds none, and
    // the line cannot be made current again.
    kf::Session otherStation;
    kf::KeyedFile<records::WrestlerLayout> theirs(otherStation, records::WrestlersFile);
    theirs.setName(app.wrestlers.name());
    ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
    ASSERT_EQ(theirs.getAt(lines[1]), kf::Ok);
    ASSERT_EQ(theirs.erase(), kf::Ok);
    theirs.close();

    ui.message("Record Retrieval Error").answer(ui::Ok);
    app.ImportDirection = 1;
    SwapImportWrestler(app);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("wrestlers"), std::string::npos) << ui.messages()[0].box.text;
    app.wrestlers.useCount = 0;
    app.wrestlers.close();
    preEntry.release();
    EXPECT_EQ(importWrestlers(), "Moore=ABC");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlersFromImportTest, ALineAnotherStationChangedFirstIsNotOverwritten)
{
    const long bye = linesOf("103")[1];
    const long moore = preEnterWrestler("Moore", "ABC", "103");
    makeWeightCurrent("103");
    ASSERT_EQ(app.wrestlers.open(kf::Shared), kf::Ok);  // another station may write
    app.wrestlers.useCount = 1;
    FileUse preEntry(app, app.Imp_Wrs);
    app.Imp_Wrs.watch();
    ASSERT_EQ(app.Imp_Wrs.getAt(moore), kf::Ok);
    app.wrestlers.watch();
    ASSERT_EQ(app.wrestlers.getAt(bye), kf::Ok);

    kf::Session otherStation;
    kf::KeyedFile<records::WrestlerLayout> theirs(otherStation, records::WrestlersFile);
    theirs.setName(app.wrestlers.name());
    ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
    ASSERT_EQ(theirs.getAt(bye), kf::Ok);
    theirs.rec.NAME = "Zimmer";
    theirs.rec.TEAM = "XYZ";
    ASSERT_EQ(theirs.put(), kf::Ok);
    theirs.close();

    ui.message("Update Operation Error").answer(ui::Ok);
    app.ImportDirection = 1;
    SwapImportWrestler(app);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "This record was changed by another station.");
    app.wrestlers.useCount = 0;
    app.wrestlers.close();
    preEntry.release();
    EXPECT_EQ(wrestlerAt(bye).NAME, "Zimmer");
    EXPECT_EQ(importWrestlers(), "Moore=ABC");
    EXPECT_EQ(ui.leftovers(), "");
}
