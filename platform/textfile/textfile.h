// The text file: plain line files for every text, comma-delimited and HTML output and for
// the comma-delimited imports. One record (`ASC:LINE`) is one line of at most 255 characters.
//
//     tf::TextFile asc;
//     asc.setName(app.TextFileName);
//     if (asc.create() == tf::Ok) {
//         asc.add("Brackets");
//         ...
//     }
//     if (asc.close() != tf::Ok) report(asc.error());      // the first failure of the file
//
//     asc.open();
//     while (asc.next() == tf::Ok) use(asc.line);           // tf::NoRecord (33) at the end
//     asc.close();
//
// Writing: UTF-8, LF line ends. A line is written without trailing blanks (the record has
// no length of its own, so blanks at its end carry nothing), with any CR or LF inside it
// turned into a blank (one record stays one line), and cut to 255 characters, never inside
// a character. A created file is written to a temporary file in the same folder and renamed
// over the name on close: until then, and after any failure, a file of that name is left as
// it was and no temporary file stays behind. A TextFile destroyed while writing discards
// what it wrote.
//
// Reading: LF, CRLF or CR alone, a missing final newline and a leading UTF-8 byte-order mark are all
// accepted. A file is UTF-8 only when all of it is; otherwise every line is read in one
// single-byte encoding (text::Fallback), decided over the whole file, never line by line: open()
// reads the file once and judges its lines that are not ASCII (text::judgeFallbacks), and reads
// them in the encoding the bytes settle. Where they do not, next() reads no such line
// (lineUndecided says so) until the reader chooses with setFallback, as the reader of several
// files that share one answer, or a person choosing between the readings, does. A file that is
// all UTF-8 is read as UTF-8 unless the reader, having judged its lines with UTF-8 among the
// readings (an import of what another program wrote), chooses otherwise. A file that is no text
// at all (UTF-16, a workbook, a binary file) is told by notText().
// A line longer than 255 characters is cut to 255; the rest of it is skipped (lineCut says so).
#pragma once

#include "text/fallback_choice.h"
#include "text/utf8.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The keyed-file error codes of the system that the text file can give.
enum Code : int {
    Ok = 0,
    NoFile = 2,        // File Not Found
    NoRecord = 33,     // Record Not Available: no line left to read
    NotOpen = 37,      // File Not Open (or not open for this: add() on a file being read)
    FileSystem = 90,   // File System Error: see fileCode and fileText
};
std::string codeText(int code);

struct Error {
    int code = Ok;
    std::string text;      // codeText(code)
    int fileCode = 0;      // for FileSystem: the operating system's error number
    std::string fileText;  // for FileSystem: its message
};

inline constexpr std::size_t MaxLineChars = 255;

// What open() found of a file's encoding. Lines count from 1.
struct EncodingEvidence {
    bool utf8 = true;  // every line is UTF-8
    // Each line that is not ASCII, with its bytes (a leading byte-order mark gone).
    struct Line {
        long number;
        std::string bytes;
    };
    std::vector<Line> lines;
    std::optional<text::Fallback> settled;  // Utf8 for a file all UTF-8, else what the lines settle
};

class TextFile {
public:
    std::string line;  // ASC:LINE: what add() writes and next() reads
    // What next() saw of the line beyond the record: whether it was longer than 255 characters
    // (`line` then holds the first 255), and whether a line end closed it (the last line of a
    // file may have none), so a reader can tell a cut or cut-off line from a whole one.
    bool lineCut = false;
    bool lineEnded = false;
    // The line is not UTF-8 and no encoding was chosen for it: `line` is empty.
    bool lineUndecided = false;

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void setName(std::filesystem::path name) { name_ = std::move(name); }
    const std::filesystem::path& name() const { return name_; }

    // Each operation returns its code and keeps it, with its text, as error().
    // create() and open() on an open file close it first; if that close fails its error is
    // returned and nothing new is opened.
    int create();  // a new empty file for adding; replaces a file of that name on close
    int open();    // an existing file, for reading from its first line
    int add();     // appends `line` (only after create)
    int add(std::string_view text) { line.assign(text); return add(); }
    int next();    // reads the next line into `line` (only after open)
    // Ends reading or writing; closing a closed file does nothing and returns Ok. After
    // writing it returns the first failure of the file, so checking close alone is enough.
    int close();

    // Reading: what open() found of the encoding, and the one next() reads the lines that
    // are not ASCII in when the file is not UTF-8 (open() sets the settled one; none leaves them
    // undecided).
    const EncodingEvidence& encodingEvidence() const { return evidence_; }
    // UTF-8 is no reading of a file that is not UTF-8 throughout: choosing it leaves the lines
    // undecided.
    void setFallback(std::optional<text::Fallback> fallback)
    {
        fallback_ = fallback == text::Fallback::Utf8 && !evidence_.utf8 ? std::nullopt : fallback;
    }
    // What the file is when it is no text a spreadsheet saves as comma-delimited ("UTF-16 text
    // ..."), for a message; empty for text.
    const std::string& notText() const { return notText_; }

    bool isOpen() const { return mode_ != Mode::Closed; }
    const Error& error() const { return error_; }

private:
    enum class Mode { Closed, Reading, Writing };

    int fail(int code);
    int failOs(int osError);
    int ok();
    void discard();  // ends writing without keeping anything

    std::filesystem::path name_;
    std::filesystem::path temp_;  // while writing: the file being written
    std::FILE* file_ = nullptr;
    Mode mode_ = Mode::Closed;
    bool firstLine_ = false;      // reading: the byte-order mark may come next
    EncodingEvidence evidence_;   // reading: see encodingEvidence()
    std::optional<text::Fallback> fallback_;  // reading: lines that are not ASCII, when not UTF-8
    std::string notText_;         // reading: see notText()
    Error failure_;               // writing: the first failure, reported again by close
    Error error_;
};

// How the temporary file of a file being created begins, in the target's folder.
inline constexpr const char* TemporaryPrefix = ".textfile-";

// Removes from `folder` the temporary files that writers killed before they finished left
// behind; a file still being written is left alone. Returns the files removed.
std::vector<std::filesystem::path> RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace tf
