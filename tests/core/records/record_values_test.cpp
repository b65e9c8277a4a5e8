// The special values and predicates that records carry.
#include "core/records/boutcard_layout.h"
#include "core/records/format_layout.h"
#include "core/records/misc_layout.h"
#include "core/records/output_kind.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"

#include <gtest/gtest.h>

#include <set>

using namespace records;

// Case and blanks at the end are ignored, but a blank in front makes a different name, and extra
// letters or words do too. An empty name is no bye.
TEST(RecordValues, ByeNameIgnoresCaseAndTrailingBlanks)
{
    struct Case {
        const char* name;
        bool bye;
    } cases[] = {
        {"Bye", true},        {"BYE", true},  {"bye ", true},  {"bYe      ", true},
        {" Bye", false},      {"Byes", false}, {"By", false},   {"", false},
        {"Bye Smith", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsByeName(c.name), c.bye) << '"' << c.name << '"';

    // As stored: a Str<22> holding the system's own bye name.
    WrestlerLayout w;
    // The constant goes through the stored string type and back, so the predicate is tried on what
    // a record really hands out.
    w.NAME = ByeName;
    EXPECT_TRUE(IsByeName(w.NAME.view()));
}

// Counting from 1, characters 4 to 8 must read "Round", with exact case; what follows is ignored.
// "04: Round" fails because the blank moves the word one place on, and "04:Roun" is too short to
// fill the five characters.
TEST(RecordValues, RoundRobinIsExactlyRoundInCharactersFourToEight)
{
    struct Case {
        const char* name;
        bool roundRobin;
    } cases[] = {
        {"04:Round Robin", true}, {"05:Round", true},   {"04:WB 3rd", false},  {"04:round robin", false},
        {"04: Round", false},     {"04:Roun", false},  {"Round Robin", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRoundRobinFormat(c.name), c.roundRobin) << '"' << c.name << '"';
}

// Two places share a match slot, the odd one on top: the slot is 251 + (place - 1) / 2. Place 6
// gives 251 + 5 / 2 = 253, bottom side.
TEST(RecordValues, PlaceSlotsOfPlacesOneToEight)
{
    struct Case {
        int place;
        SlotSide slot;
    } cases[] = {
        {1, {251, Side::Top}}, {2, {251, Side::Bottom}}, {3, {252, Side::Top}}, {4, {252, Side::Bottom}},
        {5, {253, Side::Top}}, {6, {253, Side::Bottom}}, {7, {254, Side::Top}}, {8, {254, Side::Bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(PlaceSlotOfPlace(c.place), c.slot);
        // The two functions must undo each other, so a change to one numbering has to be made in
        // both.
        EXPECT_EQ(PlaceOfSlot(c.slot.match, c.slot.side), c.place);
        EXPECT_TRUE(PlaceSlot::IsPlaceSlot(c.slot.match));
    }
    // Places outside 1 to 8 give a default SlotSide, and slots that stand for no place give 0, so
    // callers can test for these instead of expecting an error.
    EXPECT_EQ(PlaceSlotOfPlace(0), SlotSide{});
    EXPECT_EQ(PlaceSlotOfPlace(9), SlotSide{});
    EXPECT_EQ(PlaceOfSlot(250, Side::Top), 0) << "the heading slot is no place";
    // A valid place slot is not enough; the side must be valid as well.
    EXPECT_EQ(PlaceOfSlot(251, 3), 0);
    EXPECT_FALSE(PlaceSlot::IsPlaceSlot(255));
}

TEST(RecordValues, LayoutCodesAndPlaceLabels)
{
    for (int side : {0, 1, 2, 7}) {
        EXPECT_TRUE(LayoutCode::DrawsNothing(0));
        EXPECT_TRUE(LayoutCode::DrawsNothing(255));
        EXPECT_EQ(LayoutCode::PlaceLabel(0, side), "");
        EXPECT_EQ(LayoutCode::PlaceLabel(255, side), "");
    }
    // Slot codes are split by range: 1 to 249 are matches, 250 is the heading, 251 to 254 are
    // places, while 0 and 255 draw nothing. The checks sit on the edges of the match range.
    EXPECT_TRUE(LayoutCode::IsMatchSlot(1));
    EXPECT_TRUE(LayoutCode::IsMatchSlot(249));
    EXPECT_FALSE(LayoutCode::IsMatchSlot(250));
    EXPECT_EQ(LayoutCode::PlaceWinnersHeadingText, "- Place Winners -");

    // The label of a place cell is the label of the place that slot side stands for.
    const char* byPlace[] = {"Champion", "RunnerUp", "3rd Place", "4th Place",
                             "5th Place", "6th Place", "7th Place", "8th Place"};
    for (int p = 1; p <= 8; ++p) {
        SlotSide s = PlaceSlotOfPlace(p);
        EXPECT_EQ(LayoutCode::PlaceLabel(s.match, s.side), byPlace[p - 1]) << p;
    }
    // The heading has its own text constant and gets no place label.
    EXPECT_EQ(LayoutCode::PlaceLabel(250, Side::Top), "");
}

// The sign of the first match alone decides. Session 2 is unused although its second value is 12,
// and a first match of 0 still counts as used.
TEST(RecordValues, UnusedSessionIsANegativeFirstMatch)
{
    Weights w;
    w.STARTSTOP(1, 1) = 1;
    w.STARTSTOP(1, 2) = 8;
    w.STARTSTOP(2, 1) = -1;
    w.STARTSTOP(2, 2) = 12;  // ignored
    w.STARTSTOP(3, 1) = 0;
    EXPECT_TRUE(SessionUsed(w, 1));
    EXPECT_FALSE(SessionUsed(w, 2));
    EXPECT_TRUE(SessionUsed(w, 3));

    // The same predicate accepts a catalogue format as well as a weight.
    FormatLayout f;
    f.STARTSTOP(32, 1) = -5;
    EXPECT_FALSE(SessionUsed(f, 32));
}

// The reserved values are picked out one by one, not by a threshold: 32768 lies above both 32766
// and 32767 and is still a wrestler. Such a number does not fit a signed 16-bit integer.
TEST(RecordValues, SlotWrestlerReservedValues)
{
    EXPECT_FALSE(SlotWrestler::HoldsWrestler(SlotWrestler::ByeMarker));
    EXPECT_FALSE(SlotWrestler::HoldsWrestler(SlotWrestler::SlotNotFilled));
    EXPECT_FALSE(SlotWrestler::HoldsWrestler(SlotWrestler::SlotForfeit));
    EXPECT_TRUE(SlotWrestler::HoldsWrestler(2));
    EXPECT_TRUE(SlotWrestler::HoldsWrestler(32768));
    EXPECT_EQ(SlotWrestler::SlotNotFilled, 32766);
    EXPECT_EQ(SlotWrestler::SlotForfeit, 32767);
}

TEST(RecordValues, TextTablesHaveOneTextPerValue)
{
    // Takes any of the tables and fails at the first repeated value, repeated text or empty text.
    // An empty text would look the same as the answer for an unknown value, which is also empty.
    auto distinct = [](const auto& table) {
        std::set<int> values;
        std::set<std::string_view> texts;
        for (const ValueText& e : table)
            if (!values.insert(e.value).second || !texts.insert(e.text).second || e.text.empty()) return false;
        return true;
    };
    EXPECT_TRUE(distinct(TourneyStatus::texts));
    EXPECT_TRUE(distinct(SeedMethod::texts));
    EXPECT_TRUE(distinct(OutputKind::texts));

    EXPECT_EQ(TourneyStatus::Text(TourneyStatus::OpenNotFullySetup), "Open/Not fully setup");
    EXPECT_EQ(TourneyStatus::Text(5), "");
    EXPECT_EQ(SeedMethod::Text(SeedMethod::ManualByPosition), "Manual by Pos'n");
    EXPECT_EQ(OutputKind::Text(OutputKind::PrinterAP), "Printer (AP)");
    EXPECT_EQ(OutputKind::Text(0), "");
}

TEST(RecordValues, DefaultBoutCardIsClearedHorizontalFullLandscape)
{
    BoutCard expected;
    expected.FORMAT = 1;
    expected.LANDSCAPE = 1;
    // Comparing with a fresh record that has two fields set proves that the default leaves the
    // other fields as a new record has them.
    EXPECT_EQ(DefaultBoutCard(), expected);
    EXPECT_EQ(DefaultBoutCard().NAMEONLY, 0);
}
