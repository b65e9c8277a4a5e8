// The keys the system leans on, as declared: which records each holds, in what order, and what
// a get by them finds. An optional key leaves a record out only when every one of its
// components is blank or zero; a wrestler at 0% stays in his weight class's record key.
#include "record_files.h"
#include "temp_folder.h"

#include "keyedfile/keyedfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace records;
using namespace testing_support;

namespace {

// A file of one declaration, created empty in a temporary folder and opened.
template <class R>
class DeclaredFile {
public:
    explicit DeclaredFile(const kf::FileDecl& decl) : file(session, decl)
    {
        file.setName(folder / (decl.prefix + ".TPS"));
        EXPECT_EQ(file.create(), kf::Ok) << session.error().text;
        EXPECT_EQ(file.open(), kf::Ok) << session.error().text;
    }

    void add(const std::function<void(R&)>& fill)
    {
        file.clearBuffer();
        fill(file.rec);
        EXPECT_EQ(file.add(), kf::Ok) << session.error().text;
    }

    // The records of the key by `label`, forward; the backward walk and the key's count agree.
    std::vector<std::string> walk(const kf::KeyDecl& key, const std::function<std::string(const R&)>& label)
    {
        std::vector<std::string> forward, backward;
        EXPECT_EQ(file.set(key), kf::Ok);
        while (file.next() == kf::Ok) forward.push_back(label(file.rec));
        EXPECT_EQ(session.errorCode(), kf::NoRecord);
        EXPECT_EQ(file.set(key), kf::Ok);
        while (file.previous() == kf::Ok) backward.insert(backward.begin(), label(file.rec));
        EXPECT_EQ(backward, forward);
        EXPECT_EQ(file.records(key), (long long)forward.size());
        return forward;
    }

    // The label of what a get by the key finds for the values `fill` puts in a clear buffer, or
    // the error code.
    std::string get(const kf::KeyDecl& key, const std::function<void(R&)>& fill,
                    const std::function<std::string(const R&)>& label)
    {
        file.clearBuffer();
        fill(file.rec);
        int e = file.get(key);
        return e == kf::Ok ? label(file.rec) : "error " + std::to_string(e);
    }

    TempFolder folder;
    kf::Session session;
    kf::KeyedFile<R> file;
};

}  // namespace

TEST(RecordKeys, AWrestlersRecordKeyHoldsEveryWrestlerWithAWeightOrAPercentage)
{
    DeclaredFile<WrestlerLayout> f(WrestlersFile);
    struct Line {
        const char* weight;
        const char* name;
        double pct;
    };
    for (Line l : {Line{"103", "Adams", 0.75}, {"103", "Bye", 0}, {"", "Nobody", 0}, {"", "No class yet", 0.5},
                   {"HWT", "Upper", 0.9}, {"103", "Zero", 0}, {"hwt", "Lower", 0.2}}) {
        f.add([&](WrestlerLayout& w) {
            w.WEIGHT = l.weight;
            w.NAME = l.name;
            w.WINLOSEPCT.set(l.pct);
        });
    }
    auto name = [](const WrestlerLayout& w) { return w.NAME.str(); };
    // Class up without regard to case, best percentage first, equal ones in record order.
    EXPECT_EQ(f.walk(WRS_RECORDKEY, name),
              (std::vector<std::string>{"No class yet", "Adams", "Bye", "Zero", "Upper", "Lower"}));
    EXPECT_EQ(f.get(WRS_RECORDKEY, [](WrestlerLayout& w) { w.WEIGHT = "103"; }, name), "Bye");
    EXPECT_EQ(f.get(WRS_RECORDKEY, [](WrestlerLayout& w) { w.WINLOSEPCT.set(0.5); }, name), "No class yet");
    EXPECT_EQ(f.get(WRS_RECORDKEY, [](WrestlerLayout&) {}, name), "error 35");
}

TEST(RecordKeys, APhotosKeyHoldsEveryPhotoWithATournamentOrAFileName)
{
    DeclaredFile<Photos> f(PhotosFile);
    struct Photo {
        short tourney;
        const char* file;
        const char* caption;
    };
    for (Photo p : {Photo{3, "Logo", "3 Logo"}, {0, "", "nothing"}, {3, "", "3 blank"}, {0, "logo", "0 logo"},
                    {3, "logo", "3 logo"}}) {
        f.add([&](Photos& r) {
            r.TOURNEYNUM = p.tourney;
            r.FILENAMEWOPATH = p.file;
            r.CAPTION = p.caption;
        });
    }
    auto caption = [](const Photos& r) { return r.CAPTION.str(); };
    EXPECT_EQ(f.walk(PHO_PICFILEKEY, caption), (std::vector<std::string>{"0 logo", "3 blank", "3 Logo", "3 logo"}));
    EXPECT_EQ(f.get(PHO_PICFILEKEY, [](Photos& r) { r.TOURNEYNUM = 3;
        r.FILENAMEWOPATH = "LOGO"; }, caption), "3 Logo");
    EXPECT_EQ(f.get(PHO_PICFILEKEY, [](Photos& r) { r.FILENAMEWOPATH = "logo"; }, caption), "0 logo");
    EXPECT_EQ(f.get(PHO_PICFILEKEY, [](Photos& r) { r.TOURNEYNUM = 3; }, caption), "3 blank");
    EXPECT_EQ(f.get(PHO_PICFILEKEY, [](Photos&) {}, caption), "error 35");
}

TEST(RecordKeys, TheBoutQueueHoldsTheBoutsInQueueOnly)
{
    DeclaredFile<Results> f(ResultsFile);
    for (int i = 0; i < 5; ++i) {
        f.add([&](Results& r) {
            r.BIGMATCH = short(i + 1);
            r.INQUEUE = kf::Byte(i == 1 ? 2 : i == 3 ? 1 : 0);
        });
    }
    auto bout = [](const Results& r) { return std::to_string(r.BIGMATCH); };
    EXPECT_EQ(f.walk(RTL_QUEUEKEY, bout), (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(f.get(RTL_QUEUEKEY, [](Results& r) { r.INQUEUE = 2; }, bout), "2");
    EXPECT_EQ(f.get(RTL_QUEUEKEY, [](Results&) {}, bout), "error 35");
}

TEST(RecordKeys, TheTeamScoreKeyHoldsEveryTeamBestFirst)
{
    DeclaredFile<TeamLayout> f(TeamFile);
    struct Team {
        const char* abbrv;
        double score;
    };
    for (Team t : {Team{"NOR", 0}, {"CEN", 10.5}, {"", 0}, {"EAS", 3}}) {
        f.add([&](TeamLayout& r) {
            r.ABBRV = t.abbrv;
            r.SCORE.set(t.score);
        });
    }
    auto abbrv = [](const TeamLayout& r) { return r.ABBRV.str(); };
    // Not optional: teams without a score, or without anything, are in it too.
    EXPECT_EQ(f.walk(TM_TMSCOREKEY, abbrv), (std::vector<std::string>{"CEN", "EAS", "NOR", ""}));
    EXPECT_EQ(f.get(TM_TMSCOREKEY, [](TeamLayout&) {}, abbrv), "NOR");
}

TEST(RecordKeys, APreEntryTeamAbbreviationIsUniqueWithoutRegardToCaseWhenGiven)
{
    DeclaredFile<TeamLayout> f(ImpTeamFile);
    for (const char* a : {"CEN", "", "eas", ""}) f.add([&](TeamLayout& r) {
            r.ABBRV = a;
            r.NAME = std::string("team ") + a;
        });
    auto abbrv = [](const TeamLayout& r) { return r.ABBRV.str(); };
    EXPECT_EQ(f.walk(IMT_TMABBRVKEY, abbrv), (std::vector<std::string>{"CEN", "eas"}));
    EXPECT_EQ(f.get(IMT_TMABBRVKEY, [](TeamLayout& r) { r.ABBRV = "Eas"; }, abbrv), "eas");
    EXPECT_EQ(f.get(IMT_TMABBRVKEY, [](TeamLayout&) {}, abbrv), "error 35");
    f.file.clearBuffer();
    f.file.rec.ABBRV = "cen";
    EXPECT_EQ(f.file.add(), kf::DupKey);
    EXPECT_EQ(f.session.error().keyName, "IMT:TMABBRVKEY");
    EXPECT_EQ(f.file.records(), 4);
}
