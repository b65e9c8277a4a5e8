#include "textfile/textfile.h"
#include "text/utf8.h"

#include "file_size_limit.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TextFileTest : public testing_support::InTempFolder {
protected:
    static void writeBytes(const fs::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string readBytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every line of the file through the layer; the walk must end with NoRecord.
    static std::vector<std::string> readLines(const fs::path& file)
    {
        tf::TextFile asc;
        asc.setName(file);
        EXPECT_EQ(asc.open(), tf::Ok) << file;
        std::vector<std::string> lines;
        int code;
        while ((code = asc.next()) == tf::Ok) lines.push_back(asc.line);
        EXPECT_EQ(code, tf::NoRecord);
        EXPECT_EQ(asc.close(), tf::Ok);
        return lines;
    }
    // The first line of the file, its lines that are not UTF-8 read in the encoding the reader chose.
    static std::string firstLineAs(const fs::path& file, text::Fallback fallback)
    {
        tf::TextFile asc;
        asc.setName(file);
        EXPECT_EQ(asc.open(), tf::Ok) << file;
        asc.setFallback(fallback);
        EXPECT_EQ(asc.next(), tf::Ok);
        EXPECT_FALSE(asc.lineUndecided);
        return asc.line;
    }
    static int writeLines(const fs::path& file, const std::vector<std::string>& lines)
    {
        tf::TextFile asc;
        asc.setName(file);
        if (int e = asc.create(); e != tf::Ok) return e;
        for (const auto& l : lines) EXPECT_EQ(asc.add(l), tf::Ok);
        return asc.close();
    }
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(temp.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string repeat(std::string_view s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST_F(TextFileTest, RoundTripKeepsNonAsciiTextAndWritesLfUtf8)
{
    const std::vector<std::string> lines = {
        "Zo\xC3\xAB M\xC3\xBCller,CEN,12",  // Zoë Müller
        "",
        "\xE2\x80\x9CO'Brien\xE2\x80\x9D \xE2\x82\xAC 5",  // “O'Brien” € 5
        "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",       // CJK and an emoji
    };
    ASSERT_EQ(writeLines(temp / "out.txt", lines), tf::Ok);
    EXPECT_EQ(readBytes(temp / "out.txt"),
              lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");
    EXPECT_EQ(readLines(temp / "out.txt"), lines);
}

TEST_F(TextFileTest, ReadingAcceptsLineEndsAndByteOrderMark)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "a,b\nc\n", {"a,b", "c"}},
        {"CRLF", "a,b\r\nc\r\n", {"a,b", "c"}},
        {"no final newline", "a,b\nc", {"a,b", "c"}},
        {"CRLF, no final newline", "a,b\r\nc", {"a,b", "c"}},
        {"empty lines kept", "\n\r\nx\n", {"", "", "x"}},
        {"CR alone (a spreadsheet's \"CSV (Macintosh)\")", "a,b\rc\r", {"a,b", "c"}},
        {"CR alone, no final line end", "a,b\rc", {"a,b", "c"}},
        {"CR, LF and CRLF mixed", "a\rb\nc\r\nd\r\re", {"a", "b", "c", "d", "", "e"}},
        {"empty file", "", {}},
        {"byte-order mark", "\xEF\xBB\xBFTeam\r\nCEN\r\n", {"Team", "CEN"}},
        {"mark only first", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}},
        {"blanks kept on reading", "a  \n", {"a  "}},
    };
    for (const auto& c : cases) {
        writeBytes(temp / "in.csv", c.bytes);
        EXPECT_EQ(readLines(temp / "in.csv"), c.lines) << c.what;
    }
}

TEST_F(TextFileTest, Windows1252FileIsReadAsUtf8)
{
    writeBytes(temp / "old.csv",
               "Andr\xE9,\x93"
               "Ace\x94,\x80"
               "5\r\n"
               "\x9A"
               "a\x9Atka");  // s caron
    EXPECT_EQ(readLines(temp / "old.csv"), (std::vector<std::string>{
                                               "Andr\xC3\xA9,\xE2\x80\x9C"
                                               "Ace\xE2\x80\x9D,\xE2\x82\xAC"
                                               "5",
                                               "\xC5\xA1"
                                               "a\xC5\xA1tka",
                                           }));

    // A byte Windows-1252 leaves undefined reads as its C1 control, when the reader says the
    // file is Windows-1252 (the byte itself says Mac OS Roman).
    writeBytes(temp / "old.csv", "\x9A\x81");
    EXPECT_EQ(firstLineAs(temp / "old.csv", text::Fallback::Windows1252), "\xC5\xA1\xC2\x81");
}

// Mac OS Roman or Windows-1252, told from the bytes: the line ends tell nothing, since a Mac
// file gains an LF line the moment an editor adds a row, and a single line has none at all.
TEST_F(TextFileTest, MacOsRomanAndWindows1252AreToldFromTheBytesWhateverTheLineEnds)
{
    const std::string macRoman = "Jos\x8E N\x9C\x96" "ez,Caf\x8E Central";  // "José Núñez,Café Central"
    const std::string windows = "Jos\xE9 N\xFA\xF1"
                                "ez,Caf\xE9 Central";
    const std::string read = "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1"
                             "ez,Caf\xC3\xA9 Central";
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR alone", macRoman + "\r" + macRoman + "\r", {read, read}},
        {"CR alone, no final line end", "a\r" + macRoman, {"a", read}},
        {"CR alone with an ASCII line", "Zoe\r" + macRoman + "\r", {"Zoe", read}},
        {"CR alone after a byte-order mark", "\xEF\xBB\xBF" + macRoman + "\r", {read}},
        {"CRLF", macRoman + "\r\n", {read}},
        {"LF", macRoman + "\n", {read}},
        {"CR and one LF", macRoman + "\r" + macRoman + "\n", {read, read}},
        {"no line end at all", macRoman, {read}},
        {"Windows-1252 with CR alone", windows + "\r" + windows + "\r", {read, read}},
        {"Windows-1252 with no line end", windows, {read}},
    };
    for (const auto& c : cases) {
        writeBytes(temp / "in.csv", c.bytes);
        EXPECT_EQ(readLines(temp / "in.csv"), c.lines) << c.what;
    }

    // Every byte of Mac OS Roman's upper half reads as Apple maps it once the reader says so.
    writeBytes(temp / "in.csv", "\x80\x87\xA5\xA7\xC7\xCA\xD2\xD5\xDB\xDE\xE5\xF0\xF5\xFF\r");
    EXPECT_EQ(firstLineAs(temp / "in.csv", text::Fallback::MacRoman),
              "\xC3\x84\xC3\xA1\xE2\x80\xA2\xC3\x9F\xC2\xAB\xC2\xA0\xE2\x80\x9C\xE2\x80\x99\xE2\x82\xAC"
              "\xEF\xAC\x81\xC3\x82\xEF\xA3\xBF\xC4\xB1\xCB\x87");
}

// A file is UTF-8 only when all of it is: otherwise each of its lines is read in the one
// encoding of the file, a line whose bytes happen to be valid UTF-8 too.
std::string nameOf(std::optional<text::Fallback> f) { return f ? text::fallbackName(*f) : "none"; }

TEST_F(TextFileTest, AFileThatIsNotAllUtf8IsReadInOneEncoding)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        // ’É in Mac OS Roman are D5 83, the UTF-8 of Ճ.
        {"Mac OS Roman", "Marc L\xD5\x83" "cuyer\rJos\x8E Hern\x87ndez\r",
         {"Marc L\xE2\x80\x99\xC3\x89" "cuyer", "Jos\xC3\xA9 Hern\xC3\xA1ndez"}},
        // É and the no-break space in Mac OS Roman are 83 and CA, the UTF-8 of ʃ.
        {"Mac OS Roman with a no-break space", "Jean\xCA\x83mile Roy\rJos\x8E Hern\x87ndez\r",
         {"Jean\xC2\xA0\xC3\x89mile Roy", "Jos\xC3\xA9 Hern\xC3\xA1ndez"}},
        // É– in Windows-1252 are C9 96, the UTF-8 of ɖ.
        {"Windows-1252", "JOS\xC9\x96LUIS\r\nJos\xE9 Hern\xE1ndez\r\n",
         {"JOS\xC3\x89\xE2\x80\x93LUIS", "Jos\xC3\xA9 Hern\xC3\xA1ndez"}},
    };
    for (const auto& c : cases) {
        writeBytes(temp / "in.csv", c.bytes);
        EXPECT_EQ(readLines(temp / "in.csv"), c.lines) << c.what;
    }
}

// Where the bytes cannot tell, or one line reads better another way, the file has no settled
// encoding: its lines that are not ASCII are not read (lineUndecided) until the reader chooses.
TEST_F(TextFileTest, WhereTheBytesCannotTellNoLineIsGuessed)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<long> foreignLines;
    } cases[] = {
        // í in Mac OS Roman is ’ in Windows-1252: "Martínez" or "Mart’nez".
        {"either reading", "CEN\nMart\x92nez\n", {2}},
        {"lines that disagree",
         "Jos\x8E N\x9C\x96"
         "ez\r\nCaf\xE9\r\n",
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(temp / "in.csv", c.bytes);
        tf::TextFile asc;
        asc.setName(temp / "in.csv");
        ASSERT_EQ(asc.open(), tf::Ok);
        const tf::EncodingEvidence& evidence = asc.encodingEvidence();
        EXPECT_FALSE(evidence.utf8);
        std::vector<long> numbers;
        for (const auto& l : evidence.lines) numbers.push_back(l.number);
        EXPECT_EQ(numbers, c.foreignLines);
        EXPECT_FALSE(evidence.settled);
        std::vector<bool> undecided;
        while (asc.next() == tf::Ok) {
            undecided.push_back(asc.lineUndecided);
            if (asc.lineUndecided) {
                EXPECT_EQ(asc.line, "");
            }
        }
        EXPECT_EQ(undecided, (std::vector<bool>{c.foreignLines.front() == 1, true}));
    }
    // The reader's choice reads them; UTF-8 is no choice for a file that is not UTF-8.
    EXPECT_EQ(firstLineAs(temp / "in.csv", text::Fallback::MacRoman), "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1"
                                                                      "ez");
    tf::TextFile asc;
    asc.setName(temp / "in.csv");
    ASSERT_EQ(asc.open(), tf::Ok);
    asc.setFallback(text::Fallback::Utf8);
    ASSERT_EQ(asc.next(), tf::Ok);
    EXPECT_TRUE(asc.lineUndecided);

    // A file all UTF-8 reads as UTF-8, its lines that are not ASCII kept for a reader that judges.
    writeBytes(temp / "in.csv", "CEN\nZo\xC3\xAB\n");
    ASSERT_EQ(asc.open(), tf::Ok);
    EXPECT_TRUE(asc.encodingEvidence().utf8);
    EXPECT_EQ(nameOf(asc.encodingEvidence().settled), "UTF-8");
    ASSERT_EQ(asc.encodingEvidence().lines.size(), 1u);
    EXPECT_EQ(asc.encodingEvidence().lines[0].number, 2);
}

// A file that is no text is told for what it is, from its first bytes.
TEST_F(TextFileTest, AFileThatIsNoTextIsToldForWhatItIs)
{
    const struct {
        std::string bytes;
        const char* kind;
    } cases[] = {
        {std::string("\xFF\xFE" "C\0E\0N\0,\0C\0\r\0\n\0", 16), "UTF-16 text (a spreadsheet's \"Unicode Text\")"},
        {std::string("\xFE\xFF\0C\0E\0N", 8), "UTF-16 text (a spreadsheet's \"Unicode Text\")"},
        {std::string("C\0E\0N\0,\0C\0E\0N\0\r\0\n\0", 18), "UTF-16 text (a spreadsheet's \"Unicode Text\")"},
        {std::string("PK\x03\x04\x14\0\x06\0", 8), "a zip archive, such as an Excel workbook (.xlsx)"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x01", "an Office document, such as an Excel 97-2003 workbook (.xls)"},
        {"%PDF-1.7\n", "a PDF document"},
        {std::string("SQLite format 3\0\x10\0", 18), "a keyed data file, such as a team/wrestler file pair"},
        {std::string("\x01\x02\0\x7F\xFF\x10\x20\x30", 8), "a binary file"},
        {"Central,CEN\r\n", ""},
        {"Caf\xE9,CC\r\n", ""},
    };
    for (const auto& c : cases) {
        writeBytes(temp / "in.csv", c.bytes);
        tf::TextFile asc;
        asc.setName(temp / "in.csv");
        ASSERT_EQ(asc.open(), tf::Ok);
        EXPECT_EQ(asc.notText(), c.kind) << c.bytes;
    }
}

TEST_F(TextFileTest, LinesAreCutAt255CharactersNeverInsideOne)
{
    const std::string a254 = std::string(254, 'a');
    const std::string eAcute = "\xC3\xA9";
    const struct {
        const char* what;
        std::string written;
        std::string kept;
    } writes[] = {
        {"two-byte character at 255", a254 + eAcute + eAcute, a254 + eAcute},
        {"two-byte character at 256", a254 + "b" + eAcute, a254 + "b"},
        {"four-byte character at 255", a254 + "\xF0\x9F\x98\x80" + "x", a254 + "\xF0\x9F\x98\x80"},
        {"all multi-byte", repeat(eAcute, 300), repeat(eAcute, 255)},
        {"exactly 255 kept", std::string(255, 'z'), std::string(255, 'z')},
        {"trailing blanks dropped", "Smith  ", "Smith"},
        {"blanks cut off by the limit", a254 + "   x", a254},
        {"line breaks inside become blanks", "one\ntwo\r\nthree", "one two  three"},
        {"invalid UTF-8 written as Windows-1252", "Caf\xE9", "Caf" + eAcute},
    };
    for (const auto& c : writes) {
        ASSERT_EQ(writeLines(temp / "cut.txt", {c.written, "next"}), tf::Ok) << c.what;
        EXPECT_EQ(readBytes(temp / "cut.txt"), c.kept + "\nnext\n") << c.what;
    }

    // Reading cuts as well, after decoding, and goes on with the next line, in UTF-8 and in
    // Windows-1252 ("Caf" tells é from Mac OS Roman's È).
    writeBytes(temp / "long.csv", repeat(eAcute, 300) + "\n" + "Caf" + repeat(eAcute, 297) + "\r\nend");
    EXPECT_EQ(readLines(temp / "long.csv"),
              (std::vector<std::string>{repeat(eAcute, 255), "Caf" + repeat(eAcute, 252), "end"}));
    writeBytes(temp / "long.csv", std::string(300, '\xE9') + "\n" + "Caf" + std::string(297, '\xE9') + "\r\nend");
    EXPECT_EQ(readLines(temp / "long.csv"),
              (std::vector<std::string>{repeat(eAcute, 255), "Caf" + repeat(eAcute, 252), "end"}));
}

// A reader that must not take a cut or cut-off line for a whole one is told of each.
TEST_F(TextFileTest, EachLineSaysWhetherItWasCutAndWhetherALineEndClosedIt)
{
    const std::string eAcute = "\xC3\xA9";
    writeBytes(temp / "mixed.csv", std::string(255, 'a') + "\n" + repeat(eAcute, 256) + "\r\n" + "Caf" +
                                       repeat(eAcute, 297) + "\nshort\nlast");
    tf::TextFile asc;
    asc.setName(temp / "mixed.csv");
    ASSERT_EQ(asc.open(), tf::Ok);
    std::vector<std::string> seen;
    while (asc.next() == tf::Ok)
        seen.push_back(std::to_string(text::length(asc.line)) + (asc.lineCut ? " cut" : " whole") +
                       (asc.lineEnded ? " ended" : " open"));
    EXPECT_EQ(seen, (std::vector<std::string>{"255 whole ended", "255 cut ended", "255 cut ended", "5 whole ended",
                                              "4 whole open"}));
}

TEST_F(TextFileTest, CreateReplacesAnOldFileOnlyWhenClosed)
{
    writeBytes(temp / "out.txt", "old line\n");
    tf::TextFile asc;
    asc.setName(temp / "out.txt");
    ASSERT_EQ(asc.create(), tf::Ok);
    ASSERT_EQ(asc.add("new line"), tf::Ok);
    EXPECT_EQ(readBytes(temp / "out.txt"), "old line\n") << "visible before close";
    ASSERT_EQ(asc.close(), tf::Ok);
    EXPECT_EQ(asc.close(), tf::Ok) << "closing twice";
    EXPECT_EQ(readBytes(temp / "out.txt"), "new line\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"out.txt"});

    // Not the temporary file's private permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(temp / "out.txt").permissions(), fs::perms(0666 & ~mask));

    // An empty file replaces as well.
    ASSERT_EQ(writeLines(temp / "out.txt", {}), tf::Ok);
    EXPECT_EQ(readBytes(temp / "out.txt"), "");
}

TEST_F(TextFileTest, FileNotClosedLeavesTheOldFile)
{
    writeBytes(temp / "out.txt", "old line\n");
    {
        tf::TextFile asc;
        asc.setName(temp / "out.txt");
        ASSERT_EQ(asc.create(), tf::Ok);
        ASSERT_EQ(asc.add("half"), tf::Ok);
    }
    EXPECT_EQ(readBytes(temp / "out.txt"), "old line\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"out.txt"});
}

using testing_support::FileSizeLimit;

TEST_F(TextFileTest, FailedWriteIsReportedAndLeavesTheOldFile)
{
    // Buffered lines reach the disk in add() once the buffer is full, or else only in close().
    // A failure in add() must still fail close() when the space has come back meanwhile.
    const struct {
        const char* what;
        rlim_t limit;
        int lines;
        bool closeWithinLimit;
    } cases[] = {
        {"fails while adding", 4096, 100, false},
        {"fails while closing", 100, 3, true},
    };
    for (const auto& c : cases) {
        writeBytes(temp / "out.txt", "old line\n");
        tf::TextFile asc;
        asc.setName(temp / "out.txt");
        int closed = tf::Ok;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_EQ(asc.create(), tf::Ok) << c.what;
            for (int i = 0; i < c.lines; ++i) asc.add(std::string(100, 'x'));
            if (c.closeWithinLimit) closed = asc.close();
        }
        if (!c.closeWithinLimit) closed = asc.close();
        EXPECT_EQ(closed, tf::FileSystem) << c.what;
        EXPECT_EQ(asc.error().fileCode, EFBIG) << c.what;
        EXPECT_EQ(asc.error().fileText, std::strerror(EFBIG));
        EXPECT_EQ(asc.error().text, "File System Error");
        EXPECT_EQ(readBytes(temp / "out.txt"), "old line\n") << c.what;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"out.txt"}) << c.what;
        EXPECT_FALSE(asc.isOpen());
    }
}

TEST_F(TextFileTest, FailedRenameIsReportedAndLeavesNoTemporaryFile)
{
    // A folder of that name cannot be replaced by a file.
    fs::create_directory(temp / "out.txt");
    writeBytes(temp / "out.txt" / "keep", "kept");
    tf::TextFile asc;
    asc.setName(temp / "out.txt");
    ASSERT_EQ(asc.create(), tf::Ok);
    ASSERT_EQ(asc.add("line"), tf::Ok);
    EXPECT_EQ(asc.close(), tf::FileSystem);
    EXPECT_NE(asc.error().fileCode, 0);
    EXPECT_EQ(readBytes(temp / "out.txt" / "keep"), "kept");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"out.txt"});
}

TEST_F(TextFileTest, CreateInAMissingFolderFails)
{
    tf::TextFile asc;
    asc.setName(temp / "no-such-folder" / "out.txt");
    EXPECT_EQ(asc.create(), tf::FileSystem);
    EXPECT_EQ(asc.error().fileCode, ENOENT);
    EXPECT_FALSE(asc.error().fileText.empty());
    EXPECT_FALSE(asc.isOpen());
    EXPECT_EQ(asc.add("line"), tf::NotOpen);
    EXPECT_EQ(asc.close(), tf::Ok);
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(TextFileTest, ReadingErrorsAndEnd)
{
    tf::TextFile asc;
    asc.setName(temp / "missing.csv");
    EXPECT_EQ(asc.open(), tf::NoFile);
    EXPECT_EQ(asc.error().text, "File Not Found");
    EXPECT_EQ(asc.next(), tf::NotOpen);
    EXPECT_EQ(asc.error().text, "File Not Open");

    asc.setName(temp.path());
    EXPECT_EQ(asc.open(), tf::FileSystem) << "a folder";
    EXPECT_EQ(asc.error().fileCode, EISDIR);

    writeBytes(temp / "one.csv", "only\n");
    asc.setName(temp / "one.csv");
    ASSERT_EQ(asc.open(), tf::Ok);
    EXPECT_EQ(asc.add("no"), tf::NotOpen) << "adding to a file being read";
    ASSERT_EQ(asc.next(), tf::Ok);
    EXPECT_EQ(asc.line, "only");
    EXPECT_EQ(asc.next(), tf::NoRecord);
    EXPECT_EQ(asc.error().text, "Record Not Available");
    EXPECT_EQ(asc.next(), tf::NoRecord) << "past the end stays at the end";
    EXPECT_EQ(asc.close(), tf::Ok);
    EXPECT_EQ(asc.close(), tf::Ok);
    EXPECT_EQ(readBytes(temp / "one.csv"), "only\n");
}

}  // namespace

namespace {

// A writer killed before it closed its file leaves its temporary file; the next cleanup of the
// folder removes it, and leaves alone the one a running writer is still filling.
TEST_F(TextFileTest, LeftoversOfKilledWritersGoAndAFileBeingWrittenStays)
{
    writeBytes(temp.path() / ".textfile-Ab12Cd", "<html>half a page");
    writeBytes(temp.path() / "index.htm", "<html>whole</html>\n");
    tf::TextFile writing;
    writing.setName(temp.path() / "team.htm");
    ASSERT_EQ(writing.create(), tf::Ok);
    writing.line = "<html>";
    ASSERT_EQ(writing.add(), tf::Ok);

    const std::vector<fs::path> gone = tf::RemoveLeftovers(temp.path());
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].filename(), ".textfile-Ab12Cd");
    ASSERT_EQ(writing.close(), tf::Ok);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"index.htm", "team.htm"}));
    EXPECT_EQ(readBytes(temp.path() / "team.htm"), "<html>\n");
}

}  // namespace
