// The bout-card setup form and its samples: the enabling rule, leaving Custom, Reset Defaults
// (and its failure), Print Sample and what it leaves in the file, Ok and Cancel.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/output/print_preview.h"
#include "printing/bout_cards/setup_bout_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace testing_support;

namespace {

// Drives the bout-card setup form through a scripted user interface and checks what the form
// shows, which questions it asks and what ends up in the card file. A test first writes a
// one-record file, then queues the button presses, entries and answers for the windows to come,
// and then runs the form, which works through that script. What was stored is read back through a
// session of its own, so the checks see the file and not the application's record buffer. The
// queueing must come before the run, because the form does not return until it is closed.
constexpr const char* kForm = "Setup Bout Card ...";
constexpr const char* kWarning = "W A R N I N G !!";
constexpr const char* kGeneratingBoutCards = "Generating Report";
constexpr const char* kBoutCardPreview = "Report Preview";

const ui::ControlState& control(const ui::WindowModel& w, const char* text)
{
    // The first control with this text is taken when several match. An empty result throws,
    // because a gtest ASSERT cannot be used in a function that returns a value and front() of an
    // empty vector is undefined.
    const std::vector<const ui::ControlState*> found = w.matches(text);
    if (found.empty()) throw std::logic_error(std::string("no control ") + text);
    return *found.front();
}

bool usable(const ui::WindowModel& w, const char* text) { return w.isUsable(control(w, text).id); }

std::string chosen(const ui::WindowModel& w, const char* option)
{
    // Any option of a radio group leads to the chosen one of that group. With none chosen the
    // pointer is null and the result is "", which is what a card of format 2 gives under "Name
    // Placement".
    const ui::ControlState* radio = w.chosenRadio(control(w, option).id);
    return radio ? radio->text : "";
}

class SetupBoutCardTest : public AppTest {
protected:
    // These tournament values feed the sample cards: a test looks for "Spring Open" to tell
    // whether the tournament name was printed. A test that needs other values sets them before it
    // runs the form.
    SetupBoutCardTest()
    {
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.USERDEFINED = "UserDef";
        app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    }

    // Writes the card through a separate file object under the application's file name and closes
    // it again before the form opens the file. A second call within a test starts over with a
    // single record, which storedCard relies on.
    void makeCardFile(const records::BoutCard& card)
    {
        kf::KeyedFile<records::BoutCard> f(app.session, records::BoutCardFile);
        f.setName(app.BoutCard.name());
        ASSERT_EQ(f.create(), kf::Ok);
        ASSERT_EQ(f.open(kf::Standard), kf::Ok);
        f.rec = card;
        ASSERT_EQ(f.add(), kf::Ok);
        ASSERT_EQ(f.close(), kf::Ok);
    }

    // As the frame's Setup > Bout Card runs the form.
    void runSetup()
    {
        // The form expects its record already loaded, so the request, the use count, the open and
        // the read come before the call. An ASSERT failing here leaves this helper alone, not the
        // test that called it.
        app.RequestCode = core::ChangeRecord;
        app.BoutCard.useCount = 1;
        ASSERT_EQ(app.BoutCard.open(kf::Standard), kf::Ok);
        ASSERT_EQ(app.BoutCard.getAt(records::BoutCardRecordPosition), kf::Ok);
        printing::SetupBoutCard(app);
        // The result is not checked, since one test closes the file while the form is still up.
        app.BoutCard.close();
        app.BoutCard.useCount = 0;
    }

    // Returns the records in the file, so that a test can also prove there is exactly one. A file
    // that cannot be opened gives an empty list.
    std::vector<records::BoutCard> storedCards()
    {
        kf::Session session;
        kf::KeyedFile<records::BoutCard> f(session, records::BoutCardFile);
        f.setName(app.BoutCard.name());
        std::vector<records::BoutCard> out;
        if (f.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return out;
        EXPECT_EQ(f.set(), kf::Ok);
        while (f.next() == kf::Ok) out.push_back(f.rec);
        return out;
    }
    records::BoutCard storedCard()
    {
        const std::vector<records::BoutCard> all = storedCards();
        EXPECT_EQ(all.size(), 1u);
        // The blank card lets the test go on to its other checks after the count above has failed.
        return all.empty() ? records::BoutCard{} : all.front();
    }

    std::string fileBytes()
    {
        // Binary mode keeps the bytes as stored, without newline translation, so a comparison
        // shows any rewrite that altered the file.
        std::ifstream in(app.BoutCard.name(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static records::BoutCard custom()
    {
        records::BoutCard c = records::DefaultBoutCard();
        // Format 3 is the Custom placement. The positions set below differ from one another and
        // from zero, so a cleared, kept or swapped value shows up; the other positions stay at
        // their defaults.
        c.FORMAT = 3;
        c.NAMEONLY = 1;
        c.MESSAGE = "Finals Mat";
        c.NAMEPOS(1, 1).set(1.25);
        c.NAMEPOS(1, 2).set(2.5);
        c.WRSCOMMENTPOS(1, 1).set(1.0);
        c.WRSCOMMENTPOS(1, 2).set(2.0);
        return c;
    }

    // The sample's windows: its progress and the preview, whose page is read before Exit.
    void expectSample(std::function<void(const std::vector<std::string>&)> check)
    {
        // The check is copied into the script because it runs later, inside the form, when this
        // helper has already returned.
        ui.window(kGeneratingBoutCards).tickUntilClosed();
        ui.window(kBoutCardPreview)
            .inspect([check](const ui::WindowModel& w) { check(w.pageLines(core::previewFirstThumbnail)); })
            .press("Exit");
    }
};

bool holds(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(SetupBoutCardTest, ThePositionsAreForCustomCardsAloneAndNamesOnlyForTheOthers)
{
    struct Case {
        int format;
        const char* radio;
    };
    // Format 2 has no radio button of its own, so nothing is chosen for it, yet it follows the
    // same enabling rule as Horizontal.
    for (const Case& c : {Case{1, "Horizontal"}, Case{2, ""}, Case{3, "Custom"}}) {
        SCOPED_TRACE(c.format);
        records::BoutCard card = records::DefaultBoutCard();
        card.FORMAT = kf::Byte(c.format);
        makeCardFile(card);
        ui.window(kForm)
            .inspect([&](const ui::WindowModel& w) {
                EXPECT_EQ(chosen(w, "Name Placement"), c.radio);
                EXPECT_EQ(chosen(w, "Page Alignment"), "Landscape");
                EXPECT_EQ(usable(w, "Print Names Only"), c.format != 3);
                EXPECT_EQ(usable(w, "Trny Name"), c.format == 3);
                EXPECT_EQ(usable(w, "2nd Comment Pos"), c.format == 3);
                EXPECT_EQ(control(w, "Trny Name").shown, "0.00");
                // The position is a pair of entry fields: the text finds the first, and the second
                // has the next control number.
                EXPECT_EQ(w.find(control(w, "Trny Name").id + 1)->shown, "0.00");
            })
            .press("Cancel");
        // No answer is queued for a cancel question: nothing was changed, so Cancel closes the
        // form straight away.
        runSetup();
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupBoutCardTest, LeavingCustomAsksBeforeEveryPositionIsCleared)
{
    makeCardFile(custom());
    // The answers are used in order: the first attempt to leave Custom is called off, the second
    // goes through.
    ui.message(kWarning).answer(ui::Cancel).answer(ui::Ok);
    ui.window(kForm)
        .choose("Name Placement", "Horizontal")
        .inspect([](const ui::WindowModel& w) {
            // After the refusal the radio button must be back on Custom, with the positions and
            // the enabling rule as they were.
            EXPECT_EQ(chosen(w, "Name Placement"), "Custom");
            EXPECT_EQ(control(w, "1st Wrestler Name").shown, "1.25");
            EXPECT_TRUE(usable(w, "1st Wrestler Name"));
            EXPECT_FALSE(usable(w, "Print Names Only"));
        })
        .choose("Name Placement", "Horizontal")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(chosen(w, "Name Placement"), "Horizontal");
            EXPECT_EQ(control(w, "1st Wrestler Name").shown, "0.00");
            EXPECT_FALSE(usable(w, "1st Wrestler Name"));
            EXPECT_TRUE(usable(w, "Print Names Only"));
            EXPECT_EQ(control(w, "Print Names Only").shown, "1");  // kept until the user clears it
        })
        .press("Ok");
    runSetup();
    ASSERT_EQ(ui.messages().size(), 2u);
    const ui::MessageBox& box = ui.messages().front().box;
    EXPECT_EQ(box.text, "Are you sure you want to|erase all custom numbers?");
    EXPECT_EQ(box.icon, ui::Icon::Question);
    EXPECT_EQ(box.buttons, ui::Ok | ui::Cancel);
    EXPECT_EQ(box.defaultButton, ui::Cancel);
    EXPECT_EQ(ui.beeps(), 2);

    // Only the placement and the positions may differ from the card put in; the message and the
    // names-only setting survive. Blanking two position fields is enough, as custom() sets no
    // others.
    records::BoutCard expected = custom();
    expected.FORMAT = 1;
    expected.NAMEPOS = records::BoutCard{}.NAMEPOS;
    expected.WRSCOMMENTPOS = records::BoutCard{}.WRSCOMMENTPOS;
    EXPECT_EQ(storedCard(), expected);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupBoutCardTest, ChoosingCustomTicksNamesOnlyAndAVerticalRecordLeavesWithoutAQuestion)
{
    records::BoutCard vertical = records::DefaultBoutCard();
    // The form can show this value but offers no button for it, so once another placement is
    // chosen the user cannot return to it.
    vertical.FORMAT = 2;
    makeCardFile(vertical);
    ui.window(kForm)
        .choose("Name Placement", "Custom")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(control(w, "Print Names Only").shown, "1");
            EXPECT_FALSE(usable(w, "Print Names Only"));
            EXPECT_TRUE(usable(w, "Date"));
        })
        .type("Date", "10")  // refused: beyond 9.99
        .type("Date", "1.5")
        .press("Ok");
    runSetup();
    // The single beep belongs to the refused "10"; the "1.5" after it is accepted and stored.
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(storedCard().FORMAT, 3);
    EXPECT_EQ(storedCard().NAMEONLY, 1);
    EXPECT_EQ(storedCard().TRNYDATEPOS(1).toDouble(), 1.5);

    // The first run saved format 3, so the vertical card is written anew before the second run.
    makeCardFile(vertical);
    ui.window(kForm).choose("Name Placement", "Horizontal").press("Ok");
    runSetup();
    // Covers both runs: neither entering Custom nor going from format 2 to 1 asks anything. The
    // question about erasing numbers belongs to leaving format 3.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(storedCard().FORMAT, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

// The reset goes to the file without waiting for Ok, so the later Cancel cannot bring the custom
// card back.
TEST_F(SetupBoutCardTest, ResetDefaultsWritesTheDefaultFileAtOnceAndCancelThenAsks)
{
    makeCardFile(custom());
    ui.window(kForm)
        .press("Reset Defaults")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(chosen(w, "Name Placement"), "Horizontal");
            EXPECT_EQ(chosen(w, "Page Alignment"), "Landscape");
            EXPECT_EQ(control(w, "Print Names Only").shown, "0");
            EXPECT_EQ(control(w, "Message:").shown, "");
            EXPECT_EQ(control(w, "1st Wrestler Name").shown, "0.00");
            EXPECT_FALSE(usable(w, "1st Wrestler Name"));
            EXPECT_TRUE(usable(w, "Print Names Only"));
        })
        .press("Cancel");
    ui.message("Update Cancelled").answer(ui::Yes);
    runSetup();
    // This is the first message of the run, so the reset itself asked nothing although custom
    // positions were lost.
    EXPECT_EQ(ui.messages().front().box.text, "Are you sure you want to cancel?");
    // Comparing the whole list also proves that the reset left one record and did not add a
    // second.
    EXPECT_EQ(storedCards(), std::vector<records::BoutCard>{records::DefaultBoutCard()});
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);

    // The form goes on with the new file: an Ok afterwards saves into it.
    makeCardFile(custom());
    ui.window(kForm).press("Reset Defaults").type("Message:", "Mat 4").press("Ok");
    runSetup();
    records::BoutCard expected = records::DefaultBoutCard();
    expected.MESSAGE = "Mat 4";
    EXPECT_EQ(storedCards(), std::vector<records::BoutCard>{expected});
    EXPECT_EQ(ui.leftovers(), "");
}

// Another station holding the file: nothing can replace it. The error is told, the file keeps
// its one record and the form its values, and saving still works.
TEST_F(SetupBoutCardTest, AResetThatCannotReplaceTheFileIsReportedAndChangesNothing)
{
    makeCardFile(custom());
    // A second session stands for the other station. Its open denies nothing, so the form can
    // still read and save the record, but the open handle keeps the file from being replaced.
    kf::Session station;
    kf::KeyedFile<records::BoutCard> held(station, records::BoutCardFile);
    held.setName(app.BoutCard.name());
    ASSERT_EQ(held.open(kf::ReadOnly | kf::DenyNone), kf::Ok);

    ui.message("Update Operation Error").answer(ui::Ok);
    ui.window(kForm)
        .type("Message:", "Mat 9")
        .press("Reset Defaults")
        .inspect([](const ui::WindowModel& w) {
            // The message typed but not yet saved must survive the failed reset along with the
            // stored values.
            EXPECT_EQ(chosen(w, "Name Placement"), "Custom");
            EXPECT_EQ(control(w, "Message:").shown, "Mat 9");
            EXPECT_EQ(control(w, "1st Wrestler Name").shown, "1.25");
        })
        .press("Ok");
    runSetup();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().front().box.text.find("BoutCard"), std::string::npos);
    held.close();
    records::BoutCard expected = custom();
    expected.MESSAGE = "Mat 9";
    EXPECT_EQ(storedCards(), std::vector<records::BoutCard>{expected});
    // A failed reset must not leave a working file behind in the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(app.dataFolder()))
        EXPECT_EQ(entry.path().filename().string().find("reset"), std::string::npos) << entry.path();
    EXPECT_EQ(ui.leftovers(), "");
}

// Choosing Custom on a card that is already custom counts as no change: no question is asked and
// the bytes stay the same, while Ok still reports completion.
TEST_F(SetupBoutCardTest, OkWithoutAChangeWritesNothing)
{
    makeCardFile(custom());
    const std::string before = fileBytes();
    ui.window(kForm).choose("Name Placement", "Custom").press("Ok");
    runSetup();
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupBoutCardTest, PrintSampleWritesTheSettingsShownWhichACancelKeeps)
{
    records::BoutCard horizontal = records::DefaultBoutCard();
    makeCardFile(horizontal);
    ui.window(kForm)
        .check("Print Names Only")
        .type("Message:", "Good Luck")
        .press("Print &Sample")
        .press("Cancel");
    expectSample([](const std::vector<std::string>& lines) {
        // The sample data appear as the card formats them: match number 1234 as "1,234", and the
        // stored time 4320000, which is 12 x 3600 x 100 hundredths of a second, as "12:00".
        for (const char* t : {"1st Name", "2nd Name", "1st School", "2nd School", "1,234", "WtCls", "Prelim", "12:00",
                              "Good Luck", "1st Comment", "2nd Comment"})
            EXPECT_TRUE(holds(lines, t)) << t;
        EXPECT_FALSE(holds(lines, "Spring Open"));  // names only
    });
    ui.message("Update Cancelled").answer(ui::Yes);
    runSetup();
    // The preview was left with Exit, so nothing reached the printer.
    EXPECT_TRUE(ui.printed().empty());
    // The sample is printed from the stored record, so the settings and the sample names, number
    // and time were written first, and the confirmed Cancel does not take them back.
    const records::BoutCard stored = storedCard();
    EXPECT_EQ(stored.NAMEONLY, 1);
    EXPECT_EQ(stored.MESSAGE, "Good Luck");
    EXPECT_EQ(stored.MATCHNUM, 1234);
    EXPECT_EQ(stored.TIME, 4320000);
    EXPECT_EQ(stored.WRSNUM(2), 2);
    EXPECT_EQ(stored.WRSCOMMENT(1), "1st Comment");
    // The sample must release the files it uses; a count left above zero would mean a file still
    // held after the form.
    EXPECT_EQ(app.BoutCard.useCount, 0);
    EXPECT_EQ(app.Misc.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupBoutCardTest, AVerticalSampleShowsTheCommentsAndNoTournamentShowsTodaysDate)
{
    records::BoutCard vertical = records::DefaultBoutCard();
    vertical.FORMAT = 2;
    vertical.LANDSCAPE = 0;
    makeCardFile(vertical);
    // With no tournament open and a blank date, the card prints the words "Today's Date" in its
    // place, while the name is still taken from the buffer.
    app.Misc.rec.STATUS = records::TourneyStatus::UnOpened;
    app.Misc.rec.NAME = "Untitled";
    app.Misc.rec.DATE = "";
    app.Misc.rec.USERDEFINED = "Pin+";
    ui.window(kForm).press("Print &Sample").press("Ok");
    expectSample([](const std::vector<std::string>& lines) {
        EXPECT_TRUE(holds(lines, "1st Comment"));
        EXPECT_TRUE(holds(lines, "2nd Comment"));
        EXPECT_TRUE(holds(lines, "Today's Date"));
        EXPECT_TRUE(holds(lines, "Untitled"));
        EXPECT_TRUE(holds(lines, "___ Pin+"));
        EXPECT_TRUE(holds(lines, "Can Start:"));
    });
    runSetup();
    // Ok after the sample saves the record with the sample data.
    EXPECT_EQ(storedCard().WRSNAME(1), "1st Name");
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupBoutCardTest, ACustomSamplePlacesItsFieldsAndAFailedWriteShowsNoSample)
{
    makeCardFile(custom());
    ui.window(kForm).press("Print &Sample").press("Cancel");
    ui.window(kGeneratingBoutCards).tickUntilClosed();
    ui.window(kBoutCardPreview)
        .inspect([](const ui::WindowModel& w) {
            // The page itself is read here instead of its text lines, because the test needs the
            // position of an item.
            const std::shared_ptr<const print::Page>& page = w.find(core::previewFirstThumbnail)->pageView.page;
            ASSERT_NE(page, nullptr);
            const print::TextItem* comment = page->findText("1st Comment");
            ASSERT_NE(comment, nullptr);  // whatever the comment setting says
            // Positions are entered in units of which one makes 1000 on the page, so 1.0 across
            // and 2.0 down in custom() become 1000 and 2000.
            EXPECT_EQ(comment->box.topLeft(), (print::Point{1000, 2000}));
            EXPECT_NE(page->findText("1st Name"), nullptr);
            EXPECT_EQ(page->findText("Spring Open"), nullptr);  // its across value is 0
        })
        .press("Print");
    ui.message("Update Cancelled").answer(ui::Yes);
    runSetup();
    // Print in the preview produces the one printout, even though the form itself is then
    // cancelled.
    ASSERT_EQ(ui.printed().size(), 1u);

    // The record cannot be written: told, and no sample of the old record is shown.
    makeCardFile(custom());
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.window(kForm)
        .inspect([this](const ui::WindowModel&) { app.BoutCard.close(); })
        .press("Print &Sample")
        .press("Cancel");
    ui.message("Update Cancelled").answer(ui::Yes);
    runSetup();
    // The form is the last window opened, so neither the progress window nor the preview followed
    // the failed write.
    EXPECT_EQ(ui.opened().back(), kForm);
    EXPECT_EQ(storedCard(), custom());
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
