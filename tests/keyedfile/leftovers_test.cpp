// What killed writers leave beside the data files: temporary files of a create or a copy and
// SQLite's super-journals, removed once nothing needs them.
#include "item_file.h"
#include "keyedfile/leftovers.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

using namespace testing_support;

namespace {

class LeftoversTest : public InTempFolder {
protected:
    std::filesystem::path folder() const { return temp.path(); }
    void write(const std::string& name, const std::string& text = "x")
    {
        std::ofstream(folder() / name, std::ios::binary) << text;
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    kf::Session session;
};

TEST_F(LeftoversTest, TemporaryFilesOfAnInterruptedCreateOrCopyGoWithTheirJournals)
{
    write("wt002.TPS.creating-a1B2c3");
    write("wt002.TPS.creating-a1B2c3-journal");
    write("impwrs.TPS.copying-Zz9900");
    write("rtl001.TPS.creating-Q1w2E3-journal");  // its file went already
    write("rtl001.TPS");
    write("notes.creating-longer-than-six");
    const auto gone = kf::RemoveLeftovers(session, folder());
    EXPECT_EQ(gone.size(), 4u);
    EXPECT_EQ(files(), (std::vector<std::string>{"notes.creating-longer-than-six", "rtl001.TPS"}));
}

// A journal of a commit over several files, as SQLite writes it: its header (zeros until the
// commit syncs the journal and writes the magic number), a page, and at its end the record of
// the super-journal: the page number of the lock page, the name, the name's length and
// checksum (big-endian) and the magic number again.
std::string leftoversJournal(const std::string& super, bool headerWritten)
{
    const std::string magic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    auto bigEndian = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::uint32_t sum = 0;
    for (char c : super) sum += std::uint32_t(c);
    std::string journal = headerWritten ? magic + bigEndian(1) : std::string(12, '\0');
    journal.resize(512, '\0');
    journal += bigEndian(1) + std::string(1024, 'p') + bigEndian(7);
    journal += bigEndian(0x40000000 / 1024 + 1) + super + bigEndian(std::uint32_t(super.size())) + bigEndian(sum);
    return journal + magic;
}

// A super-journal lists its journals by their full names, each ended by a NUL. It is needed
// while one of them, where it was written or beside it in a copied folder, still names it and
// would be rolled back, or belongs to a file a program has open (whose commit may be about to
// name it); otherwise it goes at the next start. A journal SQLite would not roll back (empty, or
// its header still zeroed) goes too, unless a program has its file open; one it would roll back
// stays.
TEST_F(LeftoversTest, ASuperJournalGoesOnceNoJournalNamesItAndStaysWhileOneMayStill)
{
    const std::string elsewhere = "/nowhere/data/", super = "rtl001.TPS-mj1A2B3C9D";
    ItemFileT open(session, ItemFile);
    open.setName(folder() / "wrs001.TPS");
    ASSERT_EQ(open.create(), kf::Ok);
    ASSERT_EQ(open.open(), kf::Ok);
    struct Case {
        const char* what;
        std::string journal;  // beside the super-journal, or none
        std::string text;
        bool kept;
        bool journalKept;
    };
    const Case cases[] = {
        {"its journals are gone", "", "", false, false},
        {"a journal in a copied folder that still names it", "xr001.TPS-journal",
         leftoversJournal(elsewhere + super, true), true, true},
        {"a journal that names it where it was written, its file gone", "rtl001.TPS-journal",
         leftoversJournal((folder() / super).string(), true), true, true},
        {"a journal whose header is zeroed", "xr001.TPS-journal", leftoversJournal(elsewhere + super, false), false,
         false},
        {"a journal that names another super-journal", "xr001.TPS-journal",
         leftoversJournal(elsewhere + "rtl001.TPS-mj0F0E0D9C", true), false, true},
        {"an empty journal", "xr001.TPS-journal", "", false, false},
        {"a journal of a file a program has open", "wrs001.TPS-journal", std::string(600, '\0'), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(super, elsewhere + "rtl001.TPS-journal" + '\0' + elsewhere + "xr001.TPS-journal" + '\0' +
                         (folder() / "wrs001.TPS-journal").string() + '\0');
        if (!c.journal.empty()) write(c.journal, c.text);
        kf::RemoveLeftovers(session, folder());
        EXPECT_EQ(std::filesystem::exists(folder() / super), c.kept);
        if (!c.journal.empty()) {
            EXPECT_EQ(std::filesystem::exists(folder() / c.journal), c.journalKept);
        }
        std::filesystem::remove(folder() / super);
        if (!c.journal.empty()) std::filesystem::remove(folder() / c.journal);
    }
}

// A save killed before its journal was made active leaves the journal with its header zeroed
// beside a file it never wrote: it goes at the next start, the file as it was.
TEST_F(LeftoversTest, AJournalNeverMadeActiveGoesWhenNoProgramHoldsItsFile)
{
    for (const char* name : {"tm001.TPS", "wt001.TPS"}) {
        ItemFileT f(session, ItemFile);
        f.setName(folder() / name);
        ASSERT_EQ(f.create(), kf::Ok);
        write(std::string(name) + "-journal", std::string(1536, '\0'));
    }
    ItemFileT held(session, ItemFile);
    held.setName(folder() / "wt001.TPS");
    ASSERT_EQ(held.open(), kf::Ok);
    const auto gone = kf::RemoveLeftovers(session, folder());
    EXPECT_EQ(gone, std::vector<std::filesystem::path>{folder() / "tm001.TPS-journal"});
    EXPECT_EQ(files(), (std::vector<std::string>{"tm001.TPS", "wt001.TPS", "wt001.TPS-journal"}));
    held.close();
    ItemFileT f(session, ItemFile);
    f.setName(folder() / "tm001.TPS");
    EXPECT_EQ(f.open(), kf::Ok);
}

}  // namespace
