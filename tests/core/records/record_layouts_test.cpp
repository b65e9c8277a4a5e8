// The declarations themselves: columns, keys, groups, the byte image each layout stands for,
// whole-record comparison and group clear/copy.
#include "record_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace records;

namespace {

// Bytes each field takes in the fixed-length record image the system describes; memos are
// stored beside the record and take none.
template <class T>
struct ImageBytes;
// Sizes are found at compile time by the column's type. The general template is declared but has
// no body, so a record that gains a field of a type without a rule here stops the build instead of
// being counted wrongly.
template <class T>
    requires std::is_integral_v<T>
struct ImageBytes<T> {
    static constexpr std::size_t value = sizeof(T);
};
template <std::size_t N>
struct ImageBytes<kf::Str<N>> {
    static constexpr std::size_t value = N;
};
// A memo still passes through the visitor and gets an offset, but adds nothing to it, so the field
// declared after a memo shares that offset.
template <std::size_t N>
struct ImageBytes<kf::Memo<N>> {
    static constexpr std::size_t value = 0;
};
// Two digits share a byte and P plays no part, so Decimal<7, 2> and Decimal<7, 4> both take (7 +
// 1) / 2 = 4 bytes.
template <int D, int P>
struct ImageBytes<kf::Decimal<D, P>> {
    static constexpr std::size_t value = (D + 1) / 2;
};
// An array is its element count times the rule of its element type. In Results, DEDUCTPTS starts
// at 53 and holds two decimals of 4 bytes, which puts TMWARNING at 61.
template <class T, std::size_t... Dims>
struct ImageBytes<kf::Array<T, Dims...>> {
    static constexpr std::size_t value = kf::Array<T, Dims...>::count * ImageBytes<T>::value;
};

// A visitor handed to a record's fields(). It relies on being called in declaration order: size is
// the running total and therefore also the offset of the next field. No padding is counted, so the
// result can differ from sizeof of the C++ struct.
struct ByteImage {
    std::size_t size = 0;
    std::map<std::string, std::size_t> offsets;
    std::map<std::string, std::size_t> groupBytes;
    // Stack of the groups entered but not yet ended, with the offset at which each began. Anything
    // left after the visit means a group() without its endGroup().
    std::vector<std::pair<std::string, std::size_t>> open;

    template <class T>
    void operator()(const char* name, T&)
    {
        // The offset must be taken before size grows. A second field of the same name would
        // overwrite the first entry unnoticed here; distinct names are checked by the first test.
        offsets[name] = size;
        size += ImageBytes<T>::value;
    }
    void group(const char* name) { open.push_back({name, size}); }
    void endGroup()
    {
        // The innermost group ends first, which lets groups nest. Its bytes are the distance
        // travelled since it opened: SCORING in Results opens at 47 and ends at 63, giving 16.
        // There must be an open group, since back() of an empty vector is undefined.
        groupBytes[open.back().first] = size - open.back().second;
        open.pop_back();
    }
};

template <class R>
ByteImage imageOf()
{
    // The record's contents do not matter; it exists so that fields() has members to pass, whose
    // types give the sizes.
    R r{};
    ByteImage image;
    r.fields(image);
    return image;
}

// Expected values beside the image computed from the declaration. Groups and offsets list a
// selection, so a group or field left out of a case is not compared; the total size still catches
// a change of length.
struct ImageCase {
    std::string record;
    ByteImage image;
    std::size_t size;
    std::map<std::string, std::size_t> groups;
    std::map<std::string, std::size_t> offsets;  // a few fields where a slip would hide
};

}  // namespace

TEST(RecordLayouts, EveryFileHasDistinctColumnsAndKeysOnRealColumns)
{
    int files = 0;
    records_test::ForEachRecordFile([&]<class R>(const kf::FileDecl& decl) {
        SCOPED_TRACE(decl.label + " (" + decl.prefix + ")");
        // Counted before the first assertion, because a failed ASSERT leaves just this lambda and
        // the walk goes on to the next file.
        ++files;
        const kf::Layout& layout = kf::layoutOf<R>();
        ASSERT_FALSE(layout.columns.empty());

        std::set<std::string> names;
        for (const kf::Column& c : layout.columns) EXPECT_TRUE(names.insert(c.name).second) << "column " << c.name;
        // A group is a half-open range of column indexes, first included and last excluded, so
        // equal ends mean no columns.
        for (const kf::Group& g : layout.groups) EXPECT_LT(g.first, g.last) << "empty group " << g.name;

        std::set<std::string> storedKeyNames;
        for (const kf::KeyDecl* key : decl.keys) {
            SCOPED_TRACE(key->name);
            // A key of another file pasted here would carry that file's prefix.
            EXPECT_EQ(key->name.rfind(decl.prefix + ":", 0), 0u);
            // The part after the prefix and its colon must be unique within the file: with prefix
            // "AB", a key "AB:NAME" is entered as "NAME".
            EXPECT_TRUE(storedKeyNames.insert(key->name.substr(decl.prefix.size() + 1)).second);
            ASSERT_FALSE(key->parts.empty());
            for (const kf::KeyPart& part : key->parts) {
                int col = layout.columnIndex(part.field);
                // A missing column gives a negative index, so this has to stop the check before
                // the index is used below.
                ASSERT_GE(col, 0) << "no column " << part.field;
                // Arrays and memos cannot be key components.
                EXPECT_NE(layout.columns[col].type, kf::ColumnType::Blob) << part.field;
                // A signature beginning with 'M' marks a memo column.
                EXPECT_NE(layout.columns[col].signature.front(), 'M') << part.field;
            }
        }
    });
    // Guards against a walk that skips files or visits none, in which case the checks above would
    // pass without testing anything. Adding or removing a record file means changing this number.
    EXPECT_EQ(files, 18);
}

TEST(RecordLayouts, DeclarationsMatchTheRecordImages)
{
    // Each row gives the record, its computed image, the total size, the group sizes and then the
    // offsets. The numbers check one another: in Results, WINNER opens MATCHRESULTS at 17, its 30
    // bytes lead to MISSEDAD at 47, and the 16 bytes of SCORING end at the total of 63.
    std::vector<ImageCase> cases = {
        {"Misc", imageOf<Misc>(), 871,
         {{"FIRSTROUND", 3}, {"CONTACT", 298}, {"THISYEAR", 173}, {"LASTYEAR", 84}},
         {{"ADPTS", 198}, {"NUMPLACES", 278}, {"VERSIONNUM", 301}, {"FIRSTADPTS", 313}, {"ZIP", 533},
          {"EMAIL", 549}, {"NOW:FFTIME", 718}, {"LAS:POINTS", 867}}},
        {"Weights", imageOf<Weights>(), 11972,
         {{"LASTYEAR", 120}, {"ROUND:GROUP", 11411}},
         {{"FORMATPTR", 433}, {"PORTRAIT", 469}, {"STARTSTOP", 480}, {"WA", 1568}, {"SPACE", 3608},
          {"POSN", 4118}, {"LINES", 11832}, {"MAINCOL", 11843}, {"SKIP", 11844}}},
        {"FormatLayout", imageOf<FormatLayout>(), 11398, {},
         {{"STARTSTOP", 34}, {"POSN", 3672}, {"FORCEBYE", 11322}, {"MAINCOL", 11397}}},
        {"Results", imageOf<Results>(), 63,
         {{"STATUS", 7}, {"MATCHRESULTS", 30}, {"SCORING", 16}},
         {{"INQUEUE", 10}, {"WINNER", 17}, {"ENDMSG", 35}, {"MISSEDAD", 47}, {"DEDUCTPTS", 53}, {"TMWARNING", 61}}},
        {"xRef", imageOf<XRef>(), 23, {}, {{"WRSNUM", 10}, {"TOPBOTTOM", 22}}},
        {"WrestlerLayout", imageOf<WrestlerLayout>(), 140, {{"SEEDING", 2}},
         {{"WINLOSE", 65}, {"WINLOSEPCT", 69}, {"SD:AUTO", 138}, {"SD:MANUAL", 139}}},
        {"Imp_Wrs", imageOf<ImpWrestlerLayout>(), 140, {{"SEEDING", 2}}, {{"WONLOSTPCT", 69}}},
        {"TeamLayout", imageOf<TeamLayout>(), 397, {{"SCHOOL", 319}, {"SCORING", 30}},
         {{"ENROLLMENT", 160}, {"SCORE", 367}, {"PLACEWINNERS", 381}}},
        {"BoutCard", imageOf<BoutCard>(), 276, {{"DATA", 220}, {"POSITION", 52}},
         {{"WRSNUM", 220}, {"NAMEPOS", 248}, {"WRSCOMMENTPOS", 268}}},
        {"Photos", imageOf<Photos>(), 107, {}, {{"PICTUREFILENAME", 42}}},
        {"ShowBrackets", imageOf<ShowBrackets>(), 1071, {},
         {{"LINE", 144}, {"VERT", 744}, {"BIG:LINE", 784}, {"PRINTVERT", 1055}}},
        {"Seeds", imageOf<Seeds>(), 69, {}, {{"PTR", 39}, {"REC", 64}}},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.image.size, c.size);
        EXPECT_TRUE(c.image.open.empty()) << "a group is not closed";
        for (const auto& [group, bytes] : c.groups) {
            // Looked up first because at() throws on a missing name. As an ASSERT in the test
            // body, it also ends the test, so the cases after it are not run.
            ASSERT_TRUE(c.image.groupBytes.count(group)) << "no group " << group;
            EXPECT_EQ(c.image.groupBytes.at(group), bytes) << group;
        }
        for (const auto& [field, offset] : c.offsets) {
            ASSERT_TRUE(c.image.offsets.count(field)) << "no field " << field;
            EXPECT_EQ(c.image.offsets.at(field), offset) << field;
        }
    }
}

TEST(RecordLayouts, WeightFormatCopyDiffersFromTheCatalogueInThreePlacesOnly)
{
    const kf::Layout& format = kf::layoutOf<FormatLayout>();
    const kf::Layout& weight = kf::layoutOf<Weights>();
    const kf::Group* copy = weight.group("ROUND:GROUP");
    ASSERT_NE(copy, nullptr);

    // The one extra column is FORMATPTR at the front, hence the shift by one in the loop. The byte
    // sizes agree: 11398 for the format, 4 for FORMATPTR and 9 more for PORTRAIT make the 11411 of
    // ROUND:GROUP. Equal counts also keep the indexes below in range.
    ASSERT_EQ(copy->last - copy->first, format.columns.size() + 1);
    EXPECT_EQ(weight.columns[copy->first].name, "FORMATPTR");
    for (std::size_t i = 0; i < format.columns.size(); ++i) {
        const kf::Column& f = format.columns[i];
        const kf::Column& w = weight.columns[copy->first + 1 + i];
        SCOPED_TRACE(f.name);
        if (f.name == "NAME") {
            EXPECT_EQ(w.name, "FORMATNAME");
            EXPECT_EQ(w.signature, f.signature);
        } else if (f.name == "PORTRAIT") {
            EXPECT_EQ(w.name, "PORTRAIT");
            EXPECT_EQ(f.signature, "B");
            // One byte in the format becomes ten characters in the weight, so every later field of
            // the copy lies 9 bytes further on, besides the 4 of FORMATPTR.
            EXPECT_EQ(w.signature, "S10");
        } else {
            EXPECT_EQ(w.name, f.name);
            EXPECT_EQ(w.signature, f.signature);
        }
    }
}

TEST(RecordLayouts, PreEntryWrestlerNamesOnlyThePercentageDifferently)
{
    const kf::Layout& wrs = kf::layoutOf<WrestlerLayout>();
    const kf::Layout& imp = kf::layoutOf<ImpWrestlerLayout>();
    ASSERT_EQ(wrs.columns.size(), imp.columns.size());
    for (std::size_t i = 0; i < wrs.columns.size(); ++i) {
        // Equal signatures at equal positions keep both layouts at the same 140 bytes; the name
        // may differ, the type and order may not.
        EXPECT_EQ(wrs.columns[i].signature, imp.columns[i].signature);
        if (wrs.columns[i].name == "WINLOSEPCT")
            EXPECT_EQ(imp.columns[i].name, "WONLOSTPCT");
        else
            EXPECT_EQ(imp.columns[i].name, wrs.columns[i].name);
    }

    // A wrestler moves between the files by plain assignment, both ways.
    WrestlerLayout w;
    w.NAME = "Ann Lee";
    w.WINLOSEPCT = *kf::Decimal<7, 4>::parse("0.6667");
    w.WINLOSE(2, 1) = 3;
    ImpWrestlerLayout i;
    i = w;
    EXPECT_EQ(i.WINLOSEPCT, w.WINLOSEPCT);
    WrestlerLayout back = i;
    // The value has gone to the other type and back, so a field dropped in either direction shows
    // up here if it was set above.
    EXPECT_EQ(back, w);
    EXPECT_EQ(ImpWrestlerLayout(w), i);
}

TEST(RecordLayouts, WholeRecordComparisonSeesEveryKindOfChange)
{
    Misc a;
    a.NAME = "County Open";
    a.NOTES = "Weigh-ins at 7";
    Misc b = a;
    EXPECT_EQ(a, b);

    b.NOTES = "Weigh-ins at 8";
    EXPECT_NE(a, b) << "a memo change";
    // Restored before each new change, so that a difference found can come from that change alone.
    b = a;
    b.PLACEPTS(8) = *kf::Decimal<7, 2>::parse("0.5");
    EXPECT_NE(a, b) << "an array element";
    b = a;
    b.NAME = "County Open   ";
    EXPECT_EQ(a, b) << "trailing blanks are no change";

    Weights w1, w2;
    // The last cell of the table: in FormatLayout POSN runs from 3672 to FORCEBYE at 11322, which
    // is 7650 = 255 * 15 * 2 bytes. A comparison that stopped early would miss it.
    w2.POSN(255, 15, 2) = 1;
    EXPECT_NE(w1, w2) << "a format table cell";
    w2 = w1;
    w2.PORTRAIT = "1";
    EXPECT_NE(w1, w2);
}

TEST(RecordLayouts, RestartClearsAndCopiesResultGroupsAlone)
{
    // The fields set here get values other than their cleared state, so a field that a clear or
    // copy skips can be told from one it handled.
    Results played;
    played.BIGMATCH = 17;
    played.WTCLASS = "103";
    played.WRESTLED = 1;
    played.CANCHANGE = 1;
    played.WINNER = MatchWinner::Top;
    played.HOWENDED = HowEnded::Fall;
    played.ENDTIME = 6000;
    played.DATEENDED = 72687;
    played.BEGINTIME = 3000;
    played.BEGINDATE = 72687;
    played.ENDMSG = "1:23";
    played.MISSEDAD(2) = 5;
    played.MISSEDSSN(1) = 2;
    played.DEDUCTPTS(2) = *kf::Decimal<7, 2>::parse("-1.5");
    played.TMWARNING(1) = 1;

    // Work on a copy; played must stay intact as the source of the copies further down.
    Results r = played;
    ASSERT_TRUE(kf::clearGroup(r, "MATCHRESULTS"));
    EXPECT_EQ(r.WINNER, 0);
    EXPECT_EQ(r.HOWENDED, 0);
    EXPECT_EQ(r.ENDTIME, 0);
    EXPECT_EQ(r.DATEENDED, 0);
    EXPECT_EQ(r.BEGINTIME, 0);
    EXPECT_EQ(r.BEGINDATE, 0);
    EXPECT_TRUE(r.ENDMSG.blank());
    // Neither the flags before the group nor the scoring after it are touched.
    EXPECT_EQ(r.WRESTLED, 1);
    EXPECT_EQ(r.CANCHANGE, 1);
    EXPECT_EQ(r.MISSEDAD(2), 5);
    EXPECT_EQ(r.DEDUCTPTS(2), played.DEDUCTPTS(2));

    ASSERT_TRUE(kf::clearGroup(r, "SCORING"));
    // The inner parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma in the template argument list.
    EXPECT_EQ(r.MISSEDAD, (kf::Array<kf::Short, 2>{}));
    EXPECT_EQ(r.MISSEDSSN, (kf::Array<kf::Byte, 2>{}));
    EXPECT_TRUE(r.DEDUCTPTS(2).isZero());
    EXPECT_EQ(r.TMWARNING(1), 0);
    EXPECT_EQ(r.BIGMATCH, 17);
    EXPECT_EQ(r.WTCLASS.str(), "103");

    Results other;
    other.BIGMATCH = 99;
    ASSERT_TRUE(kf::copyGroup(other, played, "MATCHRESULTS"));
    ASSERT_TRUE(kf::copyGroup(other, played, "SCORING"));
    EXPECT_EQ(other.BIGMATCH, 99);
    EXPECT_EQ(other.WRESTLED, 0);
    // The expected record is the played one with the fields outside both groups set back to those
    // of other. Comparing whole records also covers group fields that have no check of their own.
    Results expected = played;
    expected.BIGMATCH = 99;
    expected.WTCLASS = "";
    expected.WRESTLED = 0;
    expected.CANCHANGE = 0;
    EXPECT_EQ(other, expected);

    // An unknown name is reported by the return value, and the end of a real name such as
    // MATCHRESULTS is not accepted for it.
    EXPECT_FALSE(kf::clearGroup(r, "RESULTS")) << "no such group";
}
