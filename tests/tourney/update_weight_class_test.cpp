// The weight-class form: numbering of new classes, refused duplicates, deletes and renames
// carried into the wrestlers; and the format copy a weight class gets.
#include "tourney_fixture.h"
#include "core/browse/handshake.h"
#include "tourney/weights/format_copy.h"
#include "tourney/weights/update_weight_class.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

constexpr const char* kUpdateWeightClass = "Update Weight Class...";

// Runs the form over a file of four wrestlers and gives back the stored classes and wrestlers as
// short lines of text, so one comparison shows both what changed and what did not.
class WeightClassForm : public TourneyTest {
protected:
    void SetUp() override
    {
        TourneyTest::SetUp();
        FileUse wrestlers(app, app.wrestlers);
        // The first pair fixes the element type, which is why the others can be plain braces.
        // Class 103 has two wrestlers, one of them a bye, so deletes and renames must reach more
        // than one record.
        for (auto [weight, name] : {std::pair{"103", "Adams"}, {"112", "Brown"}, {"103", "Bye"}, {"119", "Clark"}}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = weight;
            app.wrestlers.rec.NAME = name;
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
        }
    }

    // Runs the form as a weights list does: a cleared buffer for an insert, else the class
    // read (and watched) by its key.
    long runForm(long request, const std::string& cls = "")
    {
        FileUse weights(app, app.Weights);
        app.Weights.clearBuffer();
        if (!cls.empty()) {
            app.Weights.rec.CLASS = cls;
            EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok) << cls;
            // watch() is set before the record is read again by position, so the form is handed a
            // record that was read under the watch.
            app.Weights.watch();
            EXPECT_EQ(app.Weights.getAt(app.Weights.position()), kf::Ok);
        }
        return CallProcedure(app, request, UpdateWeightClass);
    }

    // Queues the typing and Ok, then runs the form, so a call adds one class when nothing stands
    // in its way.
    long insert(const std::string& cls)
    {
        ui.window(kUpdateWeightClass).type("Wt Class:", cls).press("Ok");
        return runForm(InsertRecord);
    }

    // "103:1 112:2", in number order.
    std::string storedClasses()
    {
        FileUse weights(app, app.Weights);
        std::string out;
        // The number key sets the order: with 112 deleted and 125 added, the line reads "103:1
        // 119:3 125:4".
        EXPECT_EQ(app.Weights.set(records::WT_WTNUMBERKEY), kf::Ok);
        while (app.Weights.next() == kf::Ok) {
            const records::Weights& w = app.Weights.rec;
            out += (out.empty() ? "" : " ") + w.CLASS.str() + ":" + std::to_string(w.NUMBER);
        }
        return out;
    }

    // "Adams:103 Brown:112", in record order.
    std::string storedWrestlers()
    {
        FileUse wrestlers(app, app.wrestlers);
        std::string out;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            out += (out.empty() ? "" : " ") + app.wrestlers.rec.NAME.str() + ":" + app.wrestlers.rec.WEIGHT.str();
        return out;
    }

    std::string lastMessage() const { return ui.messages().empty() ? "" : ui.messages().back().box.text; }
};

}  // namespace

TEST_F(WeightClassForm, NewClassesAreNumberedAfterTheHighestNumberEvenAfterAMiddleOneWasDeleted)
{
    ui.window(kUpdateWeightClass).inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status.at(0), "Record will be Added"); });
    EXPECT_EQ(insert("103"), RequestCompleted);
    EXPECT_EQ(insert("112"), RequestCompleted);
    EXPECT_EQ(insert("119"), RequestCompleted);
    EXPECT_EQ(storedClasses(), "103:1 112:2 119:3");

    ui.message("Confirm Delete").answer(ui::Ok);
    EXPECT_EQ(runForm(DeleteRecord, "112"), RequestCompleted);
    // Counting the records would give 3 again, the number 119 holds.
    EXPECT_EQ(insert("125"), RequestCompleted);
    // The highest number left is 3, so 125 gets 4, and the gap at 2 is not filled.
    EXPECT_EQ(storedClasses(), "103:1 119:3 125:4");

    // Each new class carries the default format, unseeded.
    FileUse weights(app, app.Weights);
    app.Weights.rec.CLASS = "125";
    ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    EXPECT_EQ(app.Weights.rec.FORMATPTR, DefaultFormatPointer);
    EXPECT_EQ(app.Weights.rec.FORMATNAME, catalogue.formats.front().NAME.view());
    // FormatOfWeight puts the layout together from the copy in the weight class, so equality shows
    // that the whole format was copied and not just its name and pointer.
    EXPECT_EQ(FormatOfWeight(app.Weights.rec), catalogue.formats.front());
    EXPECT_EQ(app.Weights.rec.HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_EQ(app.Weights.useCount, 1);  // this test's own
    EXPECT_EQ(ui.messages().size(), 1u);  // the confirmation of the delete
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightClassForm, ADuplicateIsRefusedWithItsKeyAndTheFormStaysOpen)
{
    // Stored in small letters; "HWT" below must count as the same class, so the key ignores case.
    ASSERT_EQ(insert("hwt"), RequestCompleted);

    // The same class in other letters; the form stays open and takes another class.
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.window(kUpdateWeightClass)
        .type("Wt Class:", "HWT")
        .press("Ok")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(lastMessage(), "Adding this record creates a duplicate entry for the key:WT:WeightKey");
            EXPECT_EQ(w.focus, w.matches("Wt Class:").at(0)->id);
        })
        .type("Wt Class:", "285")
        .press("Ok");
    EXPECT_EQ(runForm(InsertRecord), RequestCompleted);
    // 285 gets number 2: the refused attempt did not use one up.
    EXPECT_EQ(storedClasses(), "hwt:1 285:2");

    // Another station takes the number the form gave while the form is open.
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.window(kUpdateWeightClass)
        .inspect([&](const ui::WindowModel&) {
            // The other station's record goes through the same buffer the form is using, so the
            // form's record is saved first and put back afterwards. The form had given number 3,
            // one above 285's 2; once 300 is stored with it, adding 295 fails on the number key
            // although its class is new.
            const records::Weights mine = app.Weights.rec;
            app.Weights.clearBuffer();
            app.Weights.rec.CLASS = "300";
            app.Weights.rec.NUMBER = mine.NUMBER;
            ASSERT_EQ(app.Weights.add(), kf::Ok);
            app.Weights.rec = mine;
        })
        .type("Wt Class:", "295")
        .press("Ok")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(lastMessage(), "Adding this record creates a duplicate entry for the key:WT:WtNumberKey");
        })
        .press("Cancel");
    EXPECT_EQ(runForm(InsertRecord), RequestCancelled);
    EXPECT_EQ(storedClasses(), "hwt:1 285:2 300:3");
    EXPECT_EQ(app.Weights.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightClassForm, ADeleteTakesTheWrestlersOfTheClassAlong)
{
    for (const char* cls : {"103", "112", "119"}) ASSERT_EQ(insert(cls), RequestCompleted);

    // The first delete is declined and must leave classes and wrestlers alone; the second is
    // confirmed and takes both Adams and the bye of 103.
    ui.message("Confirm Delete").answer(ui::Cancel).answer(ui::Ok);
    EXPECT_EQ(runForm(DeleteRecord, "103"), RequestCancelled);
    EXPECT_EQ(storedWrestlers(), "Adams:103 Brown:112 Bye:103 Clark:119");
    EXPECT_EQ(runForm(DeleteRecord, "103"), RequestCompleted);
    EXPECT_EQ(storedClasses(), "112:2 119:3");
    EXPECT_EQ(storedWrestlers(), "Brown:112 Clark:119");
    EXPECT_EQ(ui.opened().size(), 3u);  // the inserts' forms: a delete opens none
    EXPECT_EQ(app.Weights.useCount, 0);
    EXPECT_EQ(app.wrestlers.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightClassForm, ARenameCarriesTheNewClassIntoTheWrestlers)
{
    for (const char* cls : {"103", "112"}) ASSERT_EQ(insert(cls), RequestCompleted);

    ui.window(kUpdateWeightClass)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.status.at(0), "Record will be Changed");
            EXPECT_EQ(w.matches("Wt Class:").at(0)->shown, "103");
        })
        .type("Wt Class:", "105")
        .press("Ok");
    EXPECT_EQ(runForm(ChangeRecord, "103"), RequestCompleted);
    // The renamed class keeps its number 1; only the class text changes, here and in both of its
    // wrestlers.
    EXPECT_EQ(storedClasses(), "105:1 112:2");
    EXPECT_EQ(storedWrestlers(), "Adams:105 Brown:112 Bye:105 Clark:119");
    EXPECT_EQ(app.Weights.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightClassForm, AnInsertWithoutTheDefaultFormatIsReportedAndAddsNothing)
{
    // Without the Formats file the default format can't be read, so a new class would have no
    // bracket to copy.
    ASSERT_EQ(app.session.remove(app.Formats.name()), kf::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    EXPECT_EQ(runForm(InsertRecord), RequestCancelled);
    EXPECT_FALSE(ui.wasSeen(kUpdateWeightClass));
    EXPECT_EQ(storedClasses(), "");
    // The early way out must give back its use of the files too, or they would stay open after the
    // form is gone.
    EXPECT_EQ(app.Weights.useCount, 0);
    EXPECT_EQ(app.Formats.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightClassForm, AppliedFormatsFillTheCopyAndLeaveTheClassesOwnFields)
{
    long landscape = 0, portrait = 0;
    for (std::size_t i = 0; i < catalogue.formats.size(); ++i) {
        // The reference picks which of the two variables this format may fill, and the zero test
        // keeps the first of each kind. Zero can mean "none yet" because positions start at 2: the
        // format at index 0 has position 2.
        long& position = catalogue.formats[i].PORTRAIT == 0 ? landscape : portrait;
        if (position == 0) position = long(i) + 2;
    }
    ASSERT_NE(landscape, 0);
    ASSERT_NE(portrait, 0);

    struct Case {
        long position;
        const char* portraitText;
    };
    for (const Case& c : {Case{landscape, "0"}, Case{portrait, "1"}}) {
        SCOPED_TRACE(c.portraitText);
        app.Weights.clearBuffer();
        app.Weights.rec.NUMBER = 7;
        app.Weights.rec.CLASS = "130";
        // The number, class, seed state and skip are given values that differ from a cleared
        // record, so the checks below would notice if applying a format reset them.
        app.Weights.rec.HASSEEDED = records::SeedState::Seeded;
        app.Weights.rec.SKIP(3) = 1;
        app.Weights.rec.FORMATNAME = "typed by the caller";
        app.Weights.rec.FORMATPTR = c.position;
        ASSERT_TRUE(ApplyFormatToWeight(app));
        // The reverse of the index plus 2 used above.
        const records::FormatLayout& format = catalogue.formats[std::size_t(c.position - 2)];
        EXPECT_EQ(app.Weights.rec.PORTRAIT, c.portraitText);
        EXPECT_EQ(FormatOfWeight(app.Weights.rec), format);
        EXPECT_EQ(app.Formats.rec, format);
        EXPECT_EQ(app.Weights.rec.NUMBER, 7);
        EXPECT_EQ(app.Weights.rec.CLASS, "130");
        EXPECT_EQ(app.Weights.rec.HASSEEDED, records::SeedState::Seeded);
        EXPECT_EQ(app.Weights.rec.SKIP(3), 1);
        EXPECT_EQ(app.Weights.rec.FORMATPTR, c.position);
    }

    // A position with no format, and a format that is not sound: reported, the class unchanged.
    std::vector<records::FormatLayout> formats = catalogue.formats;
    formats.front().MAXWIDE = 11;  // a sheet wider than any printed one
    ASSERT_EQ(formats::WriteCatalogue(app.session, formats, app.Formats.name()), kf::Ok);
    const records::Weights before = app.Weights.rec;
    ui.message("N O T I C E").answer(ui::Ok, 2);
    // The last format is at size + 1, so size + 2 is the first position with nothing in it. The
    // default pointer leads to the front format, which has just been made unsound.
    for (long position : {long(catalogue.formats.size()) + 2, DefaultFormatPointer}) {
        app.Weights.rec.FORMATPTR = position;
        EXPECT_FALSE(ApplyFormatToWeight(app));
        // The test itself changed the pointer, so it is put back before the comparison; a
        // difference left after that would come from ApplyFormatToWeight.
        app.Weights.rec.FORMATPTR = before.FORMATPTR;
        EXPECT_EQ(app.Weights.rec, before);
    }
    EXPECT_EQ(app.Formats.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}
