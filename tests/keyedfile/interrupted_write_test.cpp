// What a program killed in the middle of a write leaves behind: a file holding some of the
// uncommitted pages and the journal that undoes them. Every whole-file operation and every
// open, read-only ones included, must see the file as last committed.
#include "item_file.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

constexpr int recordCount = 3000;  // with their notes, more than SQLite's page cache holds

std::filesystem::path journalOf(const std::filesystem::path& file)
{
    std::filesystem::path j = file;
    j += "-journal";
    return j;
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fills `file` with records named "committed"; then a child program rewrites every one of them
// in one stream and is killed before it flushes.
void interruptedRewrite(const std::filesystem::path& file)
{
    {
        kf::Session s;
        ItemFileT f(s, ItemFile);
        f.setName(file);
        ASSERT_EQ(f.create(), kf::Ok);
        ASSERT_EQ(f.open(), kf::Ok);
        ASSERT_EQ(f.stream(), kf::Ok);
        for (int i = 0; i < recordCount; ++i) {
            f.rec = makeItem("C" + std::to_string(i), "committed");
            f.rec.NOTES = std::string(1000, 'c');
            ASSERT_EQ(f.add(), kf::Ok);
        }
        ASSERT_EQ(f.flush(), kf::Ok);
        ASSERT_EQ(f.close(), kf::Ok);
    }
    const std::string committed = contentsOf(file);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        kf::Session s;
        ItemFileT f(s, ItemFile);
        f.setName(file);
        if (f.open() != kf::Ok || f.stream() != kf::Ok) ::_exit(2);
        for (int i = 0; i < recordCount; ++i) {
            f.clearBuffer();
            f.rec.CODE = "C" + std::to_string(i);
            if (f.get(ITM_CODEKEY) != kf::Ok) ::_exit(3);
            f.rec.NAME = "uncommitted";
            f.rec.NOTES = std::string(1000, 'u');
            if (f.put() != kf::Ok) ::_exit(4);
        }
        if (::write(pipeFds[1], "w", 1) != 1) ::_exit(5);
        for (;;) ::pause();
    }
    ::close(pipeFds[1]);
    char written = 0;
    ssize_t got = ::read(pipeFds[0], &written, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_EQ(got, 1) << "the writer ended with " << WEXITSTATUS(status);
    ASSERT_TRUE(kf::Session::exists(journalOf(file)));
    ASSERT_NE(contentsOf(file), committed) << "no uncommitted page reached the file";
}

// Every record of the file as committed, read through the layer.
void expectCommittedOnly(const std::filesystem::path& file, int mode = kf::Standard)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(file);
    ASSERT_EQ(f.open(mode), kf::Ok) << s.error().text;
    int seen = 0, uncommitted = 0;
    ASSERT_EQ(f.set(), kf::Ok);
    int e;
    while ((e = f.next()) == kf::Ok) {
        ++seen;
        if (f.rec.NAME != "committed" || f.rec.NOTES.str() != std::string(1000, 'c')) ++uncommitted;
    }
    EXPECT_EQ(e, kf::NoRecord) << s.error().text;
    EXPECT_EQ(seen, recordCount);
    EXPECT_EQ(uncommitted, 0);
}

}  // namespace

TEST_F(InTempFolder, ARenamedFileKeepsItsInterruptedWriteUndone)
{
    const auto from = temp / "rtl001.TPS", to = temp / "rtl002.TPS";
    interruptedRewrite(from);
    kf::Session s;
    ASSERT_EQ(s.rename(from, to), kf::Ok) << s.error().text;
    EXPECT_FALSE(kf::Session::exists(from));
    EXPECT_FALSE(kf::Session::exists(journalOf(from)));
    expectCommittedOnly(to);
}

TEST_F(InTempFolder, AReadOnlyOpenOrACopyAfterAnInterruptedWriteSeesTheCommittedFile)
{
    const auto file = temp / "misc.TPS";
    interruptedRewrite(file);
    expectCommittedOnly(file, kf::ReadOnly | kf::DenyNone);
    EXPECT_FALSE(kf::Session::exists(journalOf(file)));

    interruptedRewrite(file);
    kf::Session s;
    ASSERT_EQ(s.copy(file, temp / "copy.TPS"), kf::Ok) << s.error().text;
    expectCommittedOnly(temp / "copy.TPS", kf::ReadOnly);
    expectCommittedOnly(file);
}
