// The format sample: the seeds on their lines, every bout won by the better seed through the
// advancing engine, the sheet in the preview with the caller's name and date or their
// stand-ins, and the caller's files, buffers and counters as they were afterwards, also when
// the sample fails.
#include "tourney_fixture.h"
#include "tourney/format_sample/sample_tourney.h"
#include "tourney/new_tourney/new_tourney_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

using namespace testing_support;
using namespace tourney;

namespace {

constexpr const char* kGenerating = "Generating Report";
constexpr const char* kPreview = "Report Preview";

using SlotKey = std::pair<int, int>;  // match, side

// SetUp plays a caller in the middle of its work, and sample() runs the sample and collects slots,
// results and the printed page. Tests then compare these with the format's own tables or check the
// caller's state.
class SampleTourneyTest : public TourneyTest {
protected:
    void SetUp() override
    {
        TourneyTest::SetUp();
        // The caller: a form over its weights list, on its second class.
        addWeights({{"145", "16:Dbl Elim 6 Places"}, {"152", "08:Single Elim 3rd"}, {"160", "04:WB 3rd"}});
        // The use has to begin after the base SetUp and end before the base TearDown, which is why
        // the member is an optional and is filled here.
        weights_.emplace(app, app.Weights);
        // Two steps in weight number order stop at the second class, "152". With one class before
        // it and one after, a lost position would show.
        EXPECT_EQ(app.Weights.set(records::WT_WTNUMBERKEY), kf::Ok);
        EXPECT_EQ(app.Weights.next(), kf::Ok);
        EXPECT_EQ(app.Weights.next(), kf::Ok);
        // The settings of a tournament being made: a first-round loser goes on.
        SetNewTourneyDefaults(app.Misc.rec);
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.DATE = "March 2";
        app.Misc.rec.BRKPRINTYEAR = 1;
        app.Misc.rec.BRKPRINTRECORD = 1;
        // Both windows are registered without any steps. They may appear, but a test in which they
        // do not still ends with nothing left over.
        ui.window(SampleTourneyCaption);
        ui.window("Setting up Bracket");
    }

    void TearDown() override
    {
        // The use of Weights is given back first, while the application set up by the base class
        // still exists.
        weights_.reset();
        TourneyTest::TearDown();
    }

    // Runs the sample of `format`; while the preview shows it, reads the sample's slots and
    // results, then prints the sheet from the preview.
    void sample(std::string_view format)
    {
        {
            // The sample takes its format from the Formats buffer. The block closes the file again
            // but leaves the record in the buffer.
            core::FileUse formats(app, app.Formats);
            ASSERT_EQ(app.Formats.getAt(positionOf(format)), kf::Ok);
        }
        // Record positions start at 2 and the vector at 0, so position 2 is element 0. This copy
        // gives the tests the tables by which winners advance.
        format_ = catalogue.formats[std::size_t(positionOf(format) - 2)];
        ui.window(kGenerating).tickUntilClosed();
        // The temporary files exist only while the preview is open, so they are read from inside
        // its script, before Print lets the sample finish and delete them.
        ui.window(kPreview).inspect([this](const ui::WindowModel&) { readSample(); }, "the sample's files").press("Print");
        SetupSampleTourney(app);
        // Stops here if nothing was printed, since back() on an empty list is undefined.
        ASSERT_FALSE(ui.printed().empty());
        page_ = ui.printed().back().document.pages.at(0);
    }

    void readSample()
    {
        // A session of its own, read-only and denying nothing, can read the files while the sample
        // still has them open, and it leaves the application's buffers alone.
        kf::Session other;
        kf::KeyedFile<records::XRef> x(other, records::XRefFile);
        x.setName(app.dataFolder() / SampleSlotsFile);
        ASSERT_EQ(x.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        EXPECT_EQ(x.set(), kf::Ok);
        while (x.next() == kf::Ok) {
            // The sample has a weight class of its own, "103", which is none of the caller's
            // three.
            EXPECT_EQ(x.rec.WTCLASS, "103");
            slots_[{x.rec.MCH, x.rec.TOPBOTTOM}] = x.rec.WRSNUM;
            teams_[{x.rec.MCH, x.rec.TOPBOTTOM}] = x.rec.TEAM.str();
        }
        // For each match the winning side is kept, not the wrestler; the wrestler is found through
        // the slot of that match and side.
        kf::KeyedFile<records::Results> r(other, records::ResultsFile);
        r.setName(app.dataFolder() / SampleResultsFile);
        ASSERT_EQ(r.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        EXPECT_EQ(r.set(), kf::Ok);
        while (r.next() == kf::Ok) winners_[r.rec.MCH] = r.rec.WINNER;
    }

    // The record position of seed c.
    static kf::Long seed(int c) { return c + 1; }
    // Gives -1 for a slot that was never read. Using find keeps the lookup from adding an entry to
    // the map.
    kf::Long slot(int match, int side) const
    {
        const auto found = slots_.find({match, side});
        return found == slots_.end() ? -1 : found->second;
    }
    // The slot the winner of a match went to.
    kf::Long winnerOf(int match) const { return slot(format_.WA(match, 1), format_.WA(match, 2)); }

    bool sheetShows(const std::string& text) const { return page_.findText(text) != nullptr; }

    bool noTemporaryFileLeft() const
    {
        // The names are tested as plain paths, so a folder with one of these names would count as
        // a file left over.
        for (const char* f : {SampleWeightsFile, SampleSlotsFile, SampleResultsFile, SampleWrestlersFile})
            if (std::filesystem::exists(app.dataFolder() / f)) return false;
        return true;
    }

    std::optional<core::FileUse> weights_;
    records::FormatLayout format_;
    std::map<SlotKey, kf::Long> slots_;
    std::map<SlotKey, std::string> teams_;
    std::map<int, int> winners_;
    print::Page page_;
};

}  // namespace

TEST_F(SampleTourneyTest, FourLinesHoldSeedsOneFourThreeTwoAndTheBetterSeedWinsEveryBout)
{
    sample("04:WB 3rd");
    EXPECT_EQ(slot(1, 1), seed(1));
    EXPECT_EQ(slot(1, 2), seed(4));
    EXPECT_EQ(slot(2, 1), seed(3));
    EXPECT_EQ(slot(2, 2), seed(2));
    EXPECT_EQ(teams_[SlotKey(2, 2)], "T02");
    EXPECT_EQ(winners_[1], records::Side::Top);
    EXPECT_EQ(winners_[2], records::Side::Bottom);  // seed 2 beats seed 3
    // Seeds 1 and 2 win their first matches and fill 251, the better one on side 1. The losers, 4
    // and 3, fill 252 in the same way.
    EXPECT_EQ(slot(251, 1), seed(1));                // the champion
    EXPECT_EQ(slot(251, 2), seed(2));
    EXPECT_EQ(slot(252, 1), seed(3));  // 3rd place: seed 3 beats seed 4
    EXPECT_EQ(slot(252, 2), seed(4));
    EXPECT_TRUE(sheetShows("Seed-01 T01"));
    EXPECT_TRUE(sheetShows("Seed-04 T04"));
    EXPECT_TRUE(sheetShows("Spring Open"));  // the caller's name
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SampleTourneyTest, TwelveOnSixteenLinesLeavesTheForcedByeLinesByesAndAdvancesTheirOpponents)
{
    sample("12:Dbl Elim 6 Places");
    int byes = 0;
    for (int line = 1; line <= 16; ++line) {
        const int m = (line + 1) / 2, side = line % 2 ? 1 : 2;
        // Zero means the line is not a forced bye, so it must hold a wrestler.
        if (format_.FORCEBYE(line) == 0) {
            EXPECT_TRUE(records::SlotWrestler::HoldsWrestler(slot(m, side))) << "line " << line;
            continue;
        }
        ++byes;
        EXPECT_EQ(slot(m, side), records::SlotWrestler::ByeMarker) << "line " << line;
        EXPECT_EQ(teams_[SlotKey(m, side)], "");
        // 3 - side is the other side of the match, 1 giving 2 and 2 giving 1. That wrestler has to
        // stand in the slot to which the winner goes.
        EXPECT_EQ(winnerOf(m), slot(m, 3 - side)) << "the opponent of line " << line << " goes on";
    }
    // Sixteen lines less twelve wrestlers leaves four byes.
    EXPECT_EQ(byes, 4);
    // The best seed is champion; no slot is left unfilled in the championship final.
    EXPECT_EQ(slot(251, 1), seed(1));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SampleTourneyTest, ASixRoundRobinWrestlesItsFifteenBoutsOfTheScheduleForTheBetterSeed)
{
    sample("06:Round Robin");
    EXPECT_EQ(winners_.size(), 15u);
    std::set<std::pair<kf::Long, kf::Long>> pairs;
    for (int m = 1; m <= 15; ++m) {
        const kf::Long top = slot(m, 1), bottom = slot(m, 2);
        // The range is checked before the pair is counted, so a bye or an empty slot cannot pass
        // as a meeting of two wrestlers.
        ASSERT_TRUE(top >= seed(1) && top <= seed(6) && bottom >= seed(1) && bottom <= seed(6)) << m;
        // The lower position goes first, so the same two wrestlers make the same pair whichever of
        // them is on top. Six wrestlers give 6 * 5 / 2 = 15 pairs.
        pairs.insert({std::min(top, bottom), std::max(top, bottom)});
        // Positions rise with the seed number, so the smaller one is the better seed.
        EXPECT_EQ(winnerOf(m), std::min(top, bottom)) << "bout " << m;
    }
    EXPECT_EQ(pairs.size(), 15u);  // everyone meets everyone once
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SampleTourneyTest, ABlankNameAndDateShowTheFormatAndTodayAndAreBlankAgainAfterwards)
{
    app.Misc.rec.NAME.clear();
    app.Misc.rec.DATE.clear();
    sample("04:WB 3rd");
    EXPECT_TRUE(sheetShows("04:WB 3rd"));
    // The expected day is fixed text, so this relies on the fixture holding the program's date
    // still.
    EXPECT_TRUE(sheetShows("Feb 10, 2024"));
    EXPECT_TRUE(app.Misc.rec.NAME.blank());
    EXPECT_TRUE(app.Misc.rec.DATE.blank());
    EXPECT_EQ(app.Misc.rec.BRKPRINTYEAR, 1);
    EXPECT_EQ(app.Misc.rec.BRKPRINTRECORD, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

// The caller's list reads on where it was: same file, counter, current record, buffer and walk.
TEST_F(SampleTourneyTest, TheCallersWeightsListAndCountersAreAsBeforeAndNoTemporaryFileStays)
{
    const std::filesystem::path name = app.Weights.name();
    // A full copy, because the sample uses app.Weights itself and the buffer is overwritten in the
    // meantime.
    const records::Weights buffer = app.Weights.rec;
    const kf::FileBase::Position at = app.Weights.position();
    ASSERT_EQ(buffer.CLASS, "152");
    sample("08:Single Elim 3rd");
    EXPECT_EQ(app.Weights.name(), name);
    EXPECT_TRUE(app.Weights.isOpen());
    EXPECT_EQ(app.Weights.useCount, 1);
    EXPECT_EQ(app.Weights.position(), at);
    EXPECT_EQ(app.Weights.rec.CLASS, "152");
    EXPECT_EQ(app.Weights.rec.FORMATNAME, buffer.FORMATNAME);
    // The walk continues without a new set: after "152" comes "160", so the key order and the
    // place in it were both restored.
    ASSERT_EQ(app.Weights.next(), kf::Ok);
    EXPECT_EQ(app.Weights.rec.CLASS, "160");
    EXPECT_FALSE(app.xRef.isOpen());
    EXPECT_EQ(app.xRef.useCount + app.Results.useCount + app.wrestlers.useCount, 0);
    // The file objects must point to the tournament's files again; with a temporary name left in
    // place, the caller's next read would go to a deleted file.
    EXPECT_EQ(app.xRef.name(), core::TourneyFilePath(app, "xr", 1));
    EXPECT_EQ(app.wrestlers.name(), core::TourneyFilePath(app, "wrs", 1));
    EXPECT_EQ(app.Misc.rec.NAME, "Spring Open");
    EXPECT_EQ(app.BracketDisplayMode, 1);
    EXPECT_TRUE(noTemporaryFileLeft());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SampleTourneyTest, AFailedCreateIsReportedAndPutsEverythingBack)
{
    // Something of that name that is not a file: the results file cannot be made.
    std::filesystem::create_directories(app.dataFolder() / SampleResultsFile);
    // A folder now blocks the results file. The position is noted before the call to compare it
    // after the failure.
    const kf::FileBase::Position at = app.Weights.position();
    {
        core::FileUse formats(app, app.Formats);
        ASSERT_EQ(app.Formats.getAt(positionOf("04:WB 3rd")), kf::Ok);
    }
    ui.message("File Access Error").answer(ui::Ok);
    SetupSampleTourney(app);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(app.Weights.name(), core::TourneyFilePath(app, "wt", 1));
    EXPECT_EQ(app.Weights.position(), at);
    EXPECT_EQ(app.Weights.rec.CLASS, "152");
    EXPECT_EQ(app.Weights.useCount, 1);
    EXPECT_EQ(app.Results.name(), core::TourneyFilePath(app, "rtl", 1));
    EXPECT_EQ(app.Misc.rec.BRKPRINTYEAR, 1);
    // The results name is left out, since the folder made above is still there. For the same
    // reason noTemporaryFileLeft() would be false here.
    for (const char* f : {SampleWeightsFile, SampleSlotsFile, SampleWrestlersFile})
        EXPECT_FALSE(std::filesystem::exists(app.dataFolder() / f)) << f;
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SampleTourneyTest, AFormatWithNoSeedTableIsRefusedWithAMessageAndMakesNothing)
{
    // A valid round robin is copied and given a size of 9, so the size is what makes it unusable.
    // The 48-line format passes the same check, so large sizes are not refused as such.
    records::FormatLayout odd = catalogue.formats[std::size_t(positionOf("08:Round Robin") - 2)];
    odd.NAME = "09:Round Robin";
    odd.SIZE = 9;
    EXPECT_FALSE(SampleRefusal(odd).empty());
    EXPECT_TRUE(SampleRefusal(catalogue.formats[std::size_t(positionOf("48:Dbl Elim 8 Places") - 2)]).empty());
    // The changed format exists only in the buffer, which is where the sample takes it from.
    app.Formats.rec = odd;
    ui.message("N O T I C E").answer(ui::Ok);
    SetupSampleTourney(app);
    // The refusal comes before the sample's window opens and before any temporary file is made.
    EXPECT_FALSE(ui.wasSeen(SampleTourneyCaption));
    EXPECT_TRUE(ui.messages().back().box.text.starts_with("No sample can be shown of the bracket format \"09:Round Robin\""));
    EXPECT_TRUE(noTemporaryFileLeft());
    EXPECT_EQ(ui.leftovers(), "");
}

// The program ending while the sheet is shown still gives the caller everything back.
TEST_F(SampleTourneyTest, AHaltWhileTheSheetIsShownPutsEverythingBack)
{
    const kf::FileBase::Position at = app.Weights.position();
    app.Misc.rec.NAME.clear();
    {
        core::FileUse formats(app, app.Formats);
        ASSERT_EQ(app.Formats.getAt(positionOf("08:Single Elim 3rd")), kf::Ok);
    }
    ui.window(kGenerating).tickUntilClosed();
    // The halt comes from inside the preview, with the temporary files in place and the
    // application's file objects in use by the sample. No later step closes the preview.
    ui.window(kPreview).inspect([this](const ui::WindowModel&) { ui.halt("Power failure"); }, "the program ends");
    // Returns the text of the halt, which shows that the run ended there and not in the normal
    // way.
    EXPECT_EQ(ui.runUntilHalt([this] { SetupSampleTourney(app); }), "Power failure");
    EXPECT_EQ(app.Weights.name(), core::TourneyFilePath(app, "wt", 1));
    EXPECT_EQ(app.Weights.position(), at);
    EXPECT_EQ(app.Weights.rec.CLASS, "152");
    EXPECT_EQ(app.Weights.useCount, 1);
    EXPECT_EQ(app.wrestlers.name(), core::TourneyFilePath(app, "wrs", 1));
    // The counts are added up so that one comparison covers the three files the sample uses
    // besides Weights.
    EXPECT_EQ(app.xRef.useCount + app.Results.useCount + app.wrestlers.useCount, 0);
    EXPECT_TRUE(app.Misc.rec.NAME.blank());
    EXPECT_EQ(app.Misc.rec.BRKPRINTYEAR, 1);
    EXPECT_TRUE(noTemporaryFileLeft());
    EXPECT_EQ(ui.leftovers(), "");
}
