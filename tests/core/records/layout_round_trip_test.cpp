// Every layout written through the keyed-file layer and read back: arrays, decimals at their
// limits, memos, negative numbers, text at full length with characters beyond ASCII.
#include "record_files.h"
#include "temp_folder.h"

#include "keyedfile/keyedfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

using namespace records;
using testing_support::InTempFolder;

namespace {

// Fills every field of a record. The extreme record takes each type's limits (full-length
// text, the largest decimals of both signs); the plain record small values of its seed. Both
// leave no key component zero or blank, so every optional key holds them.
class Filler {
public:
    Filler(bool extreme, int seed) : extreme_(extreme), seed_(seed) {}

    // The record's fields() calls this with each field; the name is ignored and the field's type
    // picks the fill overload.
    template <class T>
    void operator()(const char*, T& field)
    {
        fill(field);
    }
    void group(const char*) {}
    void endGroup() {}

private:
    // Plain values stay small enough for a byte and are never zero: with seed 2, the first field
    // gets -22 if signed (22 if unsigned) and the second 23.
    template <class T>
        requires std::is_integral_v<T>
    void fill(T& f)
    {
        ++n_;
        // Only signed types take their minimum, on odd counts. For an unsigned type the minimum is
        // zero, which an optional key could treat as blank.
        if (extreme_)
            f = std::is_signed_v<T> && n_ % 2 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        else
            f = static_cast<T>((std::is_signed_v<T> && n_ % 2 ? -1 : 1) * (seed_ * 10 + n_ % 7 + 1));
    }
    // Extreme text is exactly N characters but more than N bytes in UTF-8, so it fits only if the
    // field's length counts characters. With N = 5 and n_ = 3 it is "éEFGH"; with N = 1 the loop
    // adds nothing and the single box character fills the field.
    template <std::size_t N>
    void fill(kf::Str<N>& f)
    {
        ++n_;
        std::string s;
        if (extreme_) {
            s = N == 1 ? "│" : "é";
            for (std::size_t i = 1; i < N; ++i) s += char('A' + (i + n_) % 26);
        } else {
            s = "s" + std::to_string(seed_) + "f" + std::to_string(n_);
        }
        bool whole = f.assign(s);  // plain text is cut to the field
        if (extreme_) {
            // A failed ASSERT returns from this fill only; the remaining fields are still filled
            // and the test goes on, already marked as failed.
            ASSERT_TRUE(whole) << "filler text does not fit";
        }
    }
    // Mixes both line endings with characters beyond ASCII, so a memo that normalised either would
    // not compare equal. Only the extreme record is padded, up to N as text::length counts.
    template <std::size_t N>
    void fill(kf::Memo<N>& f)
    {
        ++n_;
        std::string s = "Line one of " + std::to_string(seed_) + "\r\nzweite Zeile – ü\n";
        while (extreme_ && text::length(s) < N) s += char('a' + text::length(s) % 26);
        f.assign(s);
    }
    template <int D, int P>
    void fill(kf::Decimal<D, P>& f)
    {
        ++n_;
        using Dec = kf::Decimal<D, P>;
        // The extreme magnitude is the last one below Dec::limit. In the plain record, seed 2 and
        // n_ = 5 give -205.
        std::int64_t scaled = extreme_ ? Dec::limit - 1 : seed_ * 100 + n_;
        ASSERT_TRUE(f.setScaled(n_ % 2 ? -scaled : scaled));
    }
    template <class T, std::size_t... Dims>
    void fill(kf::Array<T, Dims...>& a)
    {
        // Each element goes back through overload resolution and advances n_, so neighbouring
        // numbers in a plain array differ and a mixed-up index shows.
        for (T& e : a) fill(e);
    }

    bool extreme_;
    int seed_;
    // Counts filled values over all overloads; its parity chooses the sign and its value varies
    // the content.
    long n_ = 0;
};

// Starts from a value-initialised record, and the result depends only on the two arguments.
template <class R>
R filled(bool extreme, int seed)
{
    R r{};
    Filler f(extreme, seed);
    r.fields(f);
    return r;
}

class LayoutRoundTrip : public InTempFolder {};

}  // namespace

TEST_F(LayoutRoundTrip, EveryLayoutReadsBackAsWritten)
{
    int fileNumber = 0;
    // An ASSERT inside the lambda leaves only the lambda, so one failing declaration does not keep
    // the others from being checked.
    records_test::ForEachRecordFile([&]<class R>(const kf::FileDecl& decl) {
        SCOPED_TRACE(decl.label + " (" + decl.prefix + ")");
        kf::Session session;
        kf::KeyedFile<R> file(session, decl);
        // The running number gives each declaration its own file in the folder they share.
        file.setName(temp / ("layout" + std::to_string(++fileNumber) + ".TPS"));
        ASSERT_EQ(file.create(), kf::Ok) << session.error().text;
        ASSERT_EQ(file.open(), kf::Ok) << session.error().text;

        const R extreme = filled<R>(true, 1);
        const R plain = filled<R>(false, 2);
        file.rec = extreme;
        ASSERT_EQ(file.add(), kf::Ok) << session.error().text;
        // After an add, position() names the new record; it is kept here to find the record again
        // after the reopening.
        const auto extremeAt = file.position();
        file.rec = plain;
        ASSERT_EQ(file.add(), kf::Ok) << session.error().text;
        const auto plainAt = file.position();
        ASSERT_NE(extremeAt, plainAt);
        ASSERT_EQ(file.close(), kf::Ok);

        // Read back from a reopened file, by position and through every key.
        ASSERT_EQ(file.open(), kf::Ok) << session.error().text;
        for (auto [expected, at] : {std::pair{&extreme, extremeAt}, std::pair{&plain, plainAt}}) {
            // Without clearing, values left in the buffer could pass for a successful read.
            file.clearBuffer();
            ASSERT_EQ(file.getAt(at), kf::Ok) << session.error().text;
            EXPECT_TRUE(file.rec == *expected) << "record at " << at << " differs";
            for (const kf::KeyDecl* key : decl.keys) {
                // A get takes its key components from the buffer, so the whole expected record is
                // loaded first; the position then tells whether the key led to this record or the
                // other one.
                file.rec = *expected;
                ASSERT_EQ(file.get(*key), kf::Ok) << key->name << ": " << session.error().text;
                EXPECT_EQ(file.position(), at) << key->name;
                EXPECT_TRUE(file.rec == *expected) << key->name;
            }
        }
        EXPECT_EQ(file.records(), 2);
        EXPECT_EQ(file.close(), kf::Ok);
    });
}

TEST_F(LayoutRoundTrip, WeightClassKeepsUnusedSessionsAndItsFormatCopy)
{
    kf::Session session;
    kf::KeyedFile<Weights> wt(session, WeightsFile);
    wt.setName(temp / "wt001.TPS");
    ASSERT_EQ(wt.create(), kf::Ok);
    ASSERT_EQ(wt.open(), kf::Ok);

    FormatLayout format;
    format.NAME = "04:WB 3rd";
    format.STARTSTOP(1, 1) = 1;
    format.STARTSTOP(1, 2) = 2;
    // A start of -1 marks a session as unused. Session 1 keeps 1 and 2, so SessionUsed has to tell
    // it from session 2 after the read.
    for (int s = 2; s <= 32; ++s) format.STARTSTOP(s, 1) = -1;
    format.SSNNAME(1) = "Semifinals";
    format.WA(1, 1) = PlaceSlot::FirstSecond;
    format.WA(1, 2) = Side::Top;
    format.POSN(3, 2, 1) = LayoutCode::PlaceWinnersHeading;
    format.SPACE(4) = kf::Short(1 << 14);

    wt.rec.NUMBER = 1;
    wt.rec.CLASS = "103";
    wt.rec.FORMATNAME = format.NAME;
    wt.rec.PORTRAIT = "0";
    // Assigning through the base reference replaces only the FormatTables part; NUMBER, CLASS and
    // the other members set above survive.
    static_cast<FormatTables&>(wt.rec) = format;  // the tables, taken over whole
    ASSERT_EQ(wt.add(), kf::Ok) << session.error().text;
    const Weights written = wt.rec;

    wt.clearBuffer();
    // The class alone has to lead the weight key to the record, as nothing else is set.
    wt.rec.CLASS = "103";
    ASSERT_EQ(wt.get(WT_WEIGHTKEY), kf::Ok);
    EXPECT_TRUE(wt.rec == written);
    EXPECT_TRUE(SessionUsed(wt.rec, 1));
    EXPECT_FALSE(SessionUsed(wt.rec, 2));
    EXPECT_EQ(wt.rec.STARTSTOP(32, 1), -1);
    EXPECT_EQ(wt.rec.SSNNAME(1).str(), "Semifinals");
    // PlaceWinnersHeading was stored in this cell; the plain number pins the value that goes into
    // the file.
    EXPECT_EQ(wt.rec.POSN(3, 2, 1), 250);
}

TEST_F(LayoutRoundTrip, ExchangedPairReadsUnderTheRosterDeclarations)
{
    kf::Session session;
    {
        // The block closes and destroys both files before the same paths are opened under the
        // roster declarations. Those are opened without a create, so they must accept the files as
        // the pair declarations made them.
        kf::KeyedFile<TeamLayout> lmt(session, PairTeamFile);
        lmt.setName(temp / "central.xTm");
        ASSERT_EQ(lmt.create(), kf::Ok);
        ASSERT_EQ(lmt.open(), kf::Ok);
        lmt.rec.NAME = "Central High";
        lmt.rec.ABBRV = "CEN";
        lmt.rec.COMMENT = "Bus arrives at 7";
        ASSERT_EQ(lmt.add(), kf::Ok) << session.error().text;
        kf::KeyedFile<WrestlerLayout> lwrs(session, PairWrestlerFile);
        lwrs.setName(temp / "central.xWr");
        ASSERT_EQ(lwrs.create(), kf::Ok);
        ASSERT_EQ(lwrs.open(), kf::Ok);
        lwrs.rec.WEIGHT = "103";
        lwrs.rec.NAME = "Ann Lee";
        lwrs.rec.TEAM = "CEN";
        ASSERT_EQ(lwrs.add(), kf::Ok) << session.error().text;
        EXPECT_EQ(lmt.close(), kf::Ok);
        EXPECT_EQ(lwrs.close(), kf::Ok);
    }

    kf::KeyedFile<TeamLayout> tm(session, RosterTeamFile);
    tm.setName(temp / "central.xTm");
    ASSERT_EQ(tm.open(), kf::Ok) << session.error().text;
    // Stored as "CEN": the abbreviation key has to match without regard to case.
    tm.rec.ABBRV = "cen";
    ASSERT_EQ(tm.get(TM_TMABBRVKEY), kf::Ok) << session.error().text;
    EXPECT_EQ(tm.rec.NAME.str(), "Central High");
    EXPECT_EQ(tm.rec.COMMENT.str(), "Bus arrives at 7");

    kf::KeyedFile<WrestlerLayout> wrs(session, RosterWrestlerFile);
    wrs.setName(temp / "central.xWr");
    ASSERT_EQ(wrs.open(), kf::Ok) << session.error().text;
    wrs.rec.WEIGHT = "103";
    ASSERT_EQ(wrs.get(WRS_WTKEY), kf::Ok) << session.error().text;
    EXPECT_EQ(wrs.rec.NAME.str(), "Ann Lee");
    // The buffer is not cleared here, so whatever else the team key may need comes from the
    // wrestler just found.
    wrs.rec.TEAM = "CEN";
    ASSERT_EQ(wrs.get(WRS_TEAMKEY), kf::Ok) << session.error().text;
}

TEST_F(LayoutRoundTrip, PreEntryWrestlerWithBlankWeightStaysInItsWeightKey)
{
    kf::Session session;
    kf::KeyedFile<ImpWrestlerLayout> imp(session, ImpWrsFile);
    imp.setName(temp / "impwrs.TPS");
    ASSERT_EQ(imp.create(), kf::Ok);
    ASSERT_EQ(imp.open(), kf::Ok);
    imp.rec.NAME = "No Weight Yet";
    imp.rec.WINLOSEPCT = *kf::Decimal<7, 4>::parse("0.125");
    ASSERT_EQ(imp.add(), kf::Ok) << session.error().text;
    // WEIGHT and TEAM are both blank, yet the weight key counts the record and the team key does
    // not.
    EXPECT_EQ(imp.records(I_WRS_WTKEY), 1);
    EXPECT_EQ(imp.records(I_WRS_TEAMKEY), 0);

    // The moves into a tournament take the record over by assignment.
    WrestlerLayout moved = imp.rec;
    // The value was parsed from "0.125"; four decimal places give "0.1250", unchanged by the
    // assignment between the two layouts.
    EXPECT_EQ(moved.WINLOSEPCT.text(), "0.1250");
}
