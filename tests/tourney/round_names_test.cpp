// The round list of a format or weight class, and renaming a format's rounds in the catalogue.
#include "app_fixture.h"
#include "small_catalogue.h"

#include "core/app/open_data_file.h"
#include "tourney/formats_admin/round_list.h"
#include "tourney/formats_admin/round_names.h"

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

// Each window numbers its controls from 1, so an id means something only together with its window:
// 1 is the list in the first and the format's name in the other two.
enum : ui::Id { kFormatList = 1, kFormatSelect, kFormatExit };
enum : ui::Id { kRoundFormat = 1, kRoundList, kRoundSelect, kRoundExit };
enum : ui::Id { kNameFormat = 1, kNameRound, kName, kNameOk, kNameCancel };

class RoundNamesTest : public AppTest {
protected:
    // Gives the data files the names of tournament 1 before a test opens any of them.
    RoundNamesTest() { SetTourneyFileNames(app, 1); }

    // A format of `sessions` sessions named "Round 1" ...; each session one match.
    static records::FormatLayout sessionsFormat(int sessions, std::initializer_list<int> unused = {})
    {
        // The braces set every field to zero or blank, so sessions beyond the count have no
        // matches and no name.
        records::FormatLayout f{};
        f.NAME = "08:Sessions";
        f.SESSIONS = kf::Byte(sessions);
        for (int s = 1; s <= sessions; ++s) {
            f.STARTSTOP(s, 1) = kf::Short(s);
            f.STARTSTOP(s, 2) = kf::Short(s);
            f.SSNNAME(s) = "Round " + std::to_string(s);
        }
        // A session is marked as not in use by a negative first match. With {4} the start of
        // session 4 becomes -4, while its stop and its name "Round 4" stay.
        for (int s : unused) f.STARTSTOP(s, 1) = kf::Short(-s);
        return f;
    }

    // The list in Seeds, "1 Round 1|2 Round 2|..." in session order.
    std::string roundList()
    {
        std::string out;
        // Seeds must already be open, as BuildRoundList leaves it. The walk follows the position
        // key until next stops returning Ok, and it overwrites the Seeds buffer.
        EXPECT_EQ(app.Seeds.set(records::SD_SEEDPOS), kf::Ok);
        while (app.Seeds.next() == kf::Ok)
            out += (out.empty() ? "" : "|") + std::to_string(app.Seeds.rec.POSN) + " " + app.Seeds.rec.NAME.str();
        return out;
    }

    void writeCatalogue() { ASSERT_EQ(formats::WriteCatalogue(app.session, catalogue, app.Formats.name()), kf::Ok); }

    // Returns a copy taken while the file is in use. The read also replaces app.Formats.rec, so a
    // test that needs its own buffer has to set it again afterwards.
    records::FormatLayout storedFormat(long position)
    {
        FileUse formats(app, app.Formats);
        EXPECT_EQ(app.Formats.getAt(position), kf::Ok);
        return app.Formats.rec;
    }

    // Joins cells with a space and rows with "|", so a two-column row reads "01 Semifinals".
    static std::string rows(const ui::WindowModel& m, ui::Id list)
    {
        std::string out;
        for (int row = 1; row <= int(m.find(list)->rows.size()); ++row) {
            std::string shown;
            for (const std::string& cell : m.rowTexts(list, row)) shown += (shown.empty() ? "" : " ") + cell;
            out += (out.empty() ? "" : "|") + shown;
        }
        return out;
    }

    // The catalogue serves as input and as expected result. Records start at position 2, so
    // front() is stored at 2 and back() at 3.
    std::vector<records::FormatLayout> catalogue = SmallCatalogue();
};

}  // namespace

TEST_F(RoundNamesTest, BuildRoundListLeavesOutSessionsNotInUseAndKeepsTheOthersNumbers)
{
    struct Case {
        const char* what;
        records::FormatLayout format;
        std::string list;
    };
    // A list entry keeps its session number: with session 4 left out, the fifth round is still 5
    // and does not move up to 4.
    const Case cases[] = {
        {"session 4 unused", sessionsFormat(6, {4}), "1 Round 1|2 Round 2|3 Round 3|5 Round 5|6 Round 6"},
        {"first and last unused", sessionsFormat(3, {1, 3}), "2 Round 2"},
        {"no sessions", sessionsFormat(0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The format is taken from the buffer; nothing has been written to the Formats file here.
        app.Formats.rec = c.format;
        ASSERT_EQ(BuildRoundList(app, RoundsOfFormat), kf::Ok);
        EXPECT_TRUE(app.Seeds.isOpen());
        // BuildRoundList returns with Seeds open and one use counted. RemoveRoundList is its
        // counterpart: it gives back that use and deletes the file, so each build needs one
        // removal.
        EXPECT_EQ(app.Seeds.useCount, 1);
        EXPECT_EQ(roundList(), c.list);
        RemoveRoundList(app);
        EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
        EXPECT_EQ(app.Seeds.useCount, 0);
    }

    // Any other kind does nothing.
    EXPECT_EQ(BuildRoundList(app, 3), kf::Ok);
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
}

TEST_F(RoundNamesTest, AWeightWithoutAFirstSessionNameListsTheWeightClassAtPositionTwo)
{
    {
        FileUse weights(app, app.Weights);
        for (const char* cls : {"103", "112"}) {
            app.Weights.clearBuffer();
            app.Weights.rec.CLASS = cls;
            // Only the part that weight classes share with formats is copied. The second character
            // picks the size: '0' in "103" gives 2 sessions, '1' in "112" gives 3, so the two
            // lists can be told apart.
            static_cast<records::FormatTables&>(app.Weights.rec) = sessionsFormat(cls[1] == '0' ? 2 : 3);
            app.Weights.rec.SESSIONS = cls[1] == '0' ? 2 : 3;
            ASSERT_EQ(app.Weights.add(), kf::Ok);
        }
    }
    // A named buffer is listed as it is.
    app.Weights.rec.SSNNAME(1) = "Pool A";
    ASSERT_EQ(BuildRoundList(app, RoundsOfWeight), kf::Ok);
    EXPECT_EQ(roundList(), "1 Pool A|2 Round 2|3 Round 3");
    RemoveRoundList(app);

    // With the first session name blank, the record at position 2 is read instead. That is "103"
    // with its two sessions; it stays in the buffer and the file is closed again.
    app.Weights.clearBuffer();
    ASSERT_EQ(BuildRoundList(app, RoundsOfWeight), kf::Ok);
    EXPECT_EQ(roundList(), "1 Round 1|2 Round 2");
    EXPECT_EQ(app.Weights.rec.CLASS, "103");
    EXPECT_FALSE(app.Weights.isOpen());
    RemoveRoundList(app);
}

TEST_F(RoundNamesTest, ANewRoundNameReachesThatFormatInTheCatalogueOnly)
{
    writeCatalogue();
    {
        FileUse weights(app, app.Weights);
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = "103";
        // The weight class gets its own copy of the format that is about to be renamed, to show
        // later that the rename does not reach it.
        static_cast<records::FormatTables&>(app.Weights.rec) = catalogue.front();
        ASSERT_EQ(app.Weights.add(), kf::Ok);
    }

    // The three windows are nested: format list, round list, name entry. A check that follows a
    // selection runs after the inner window has closed, so it sees what the inner window changed.
    ui.window("Select Format ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m, kFormatList), "08:Single Elim 3rd|04:WB 3rd");  // record order, not name order
        })
        .selectRow(kFormatList, 1)
        .press("&Select")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kFormatList)->selection, 1); })
        .press("Exit");
    ui.window("Select Round ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(kRoundFormat)->shown, "08:Single Elim 3rd");
            EXPECT_EQ(rows(m, kRoundList), "01 Quarterfinals|02 Semifinals|03 Finals");
        })
        .doubleClick(kRoundList, 3)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m, kRoundList), "01 Quarterfinals|02 Semifinals|03 Championship");
        })
        .press("Exit");
    ui.window("Update Round Name ...")
        .inspect([](const ui::WindowModel& m) {
            // The name window shows which format and round is being changed, the round with two
            // digits, and starts from the present name.
            EXPECT_EQ(m.find(kNameFormat)->shown, "08:Single Elim 3rd");
            EXPECT_EQ(m.find(kNameRound)->shown, "03");
            EXPECT_EQ(m.find(kName)->shown, "Finals");
        })
        .type("Name:", "Championship")
        .press("OK");
    SelectFormatForRoundNames(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());

    // The expected record differs from the original in one name only. Comparing whole records also
    // catches a change to any other field.
    records::FormatLayout renamed = catalogue.front();
    renamed.SSNNAME(3) = "Championship";
    EXPECT_EQ(storedFormat(2), renamed);
    EXPECT_EQ(storedFormat(3), catalogue.back());
    // The weight class keeps its copy until its format is applied again.
    FileUse weights(app, app.Weights);
    ASSERT_EQ(app.Weights.getAt(2), kf::Ok);
    EXPECT_EQ(app.Weights.rec.SSNNAME(3), "Finals");
    // Leaving the windows must remove the temporary round list and give back every use of Seeds
    // and Formats.
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(app.Formats.useCount, 0);
    EXPECT_FALSE(app.Formats.isOpen());
}

TEST_F(RoundNamesTest, CancelInUpdateRoundNameWritesNothingAndAsksNothing)
{
    writeCatalogue();
    // Row 2 is "04:WB 3rd", the last format of the catalogue, which has two rounds.
    ui.window("Select Format ...").doubleClick(kFormatList, 2).press("Exit");
    ui.window("Select Round ...")
        .selectRow(kRoundList, 2)
        .press("&Select")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(rows(m, kRoundList), "01 Semifinals|02 Finals"); })
        .press("Exit");
    // Text is typed before Cancel, so there is a change to lose. It must neither be stored nor
    // lead to a question.
    ui.window("Update Round Name ...").type("Name:", "Big Finish").press("Cancel");
    SelectFormatForRoundNames(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(storedFormat(3), catalogue.back());
}
