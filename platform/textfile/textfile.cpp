#include "textfile.h"

#include "text/file_kind.h"
#include "text/utf8.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tf {
namespace {

// fsync of the folder that holds `file`: 0, or the OS error.
int syncFolderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e;
}

// What add() puts on disk for one record, without its line end.
std::string lineForWriting(std::string_view line)
{
    std::string text = text::toUtf8(line);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    std::string_view kept = text::prefix(text, MaxLineChars);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    return std::string(kept);
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// errno after a call that failed; never 0, so a failure is never taken for success.
int lastOsError() { return errno ? errno : EIO; }

// The bytes of the next line, without its line end (CR, LF and CRLF all end a line: a
// spreadsheet saving "CSV (Macintosh)" ends its lines with CR alone): 0, or -1 at the end of the
// file, or the OS error.
int readLineBytes(std::FILE* file, std::string& bytes, bool& ended)
{
    bytes.clear();
    ended = false;
    errno = 0;
    for (int c; (c = std::getc(file)) != EOF;) {
        if (c == '\r') {
            if (const int after = std::getc(file); after != '\n' && after != EOF) std::ungetc(after, file);
            ended = true;
            return 0;
        }
        if (c == '\n') {
            ended = true;
            return 0;
        }
        bytes += static_cast<char>(c);
    }
    if (std::ferror(file)) return lastOsError();
    return bytes.empty() ? -1 : 0;
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the whole file is UTF-8, its lines that are not ASCII, and the reading they settle;
// then the file is read from its start again. 0, or the OS error.
int gatherEvidence(std::FILE* file, EncodingEvidence& evidence)
{
    evidence = EncodingEvidence{};
    std::string bytes;
    bool ended;
    int e;
    for (long number = 1; (e = readLineBytes(file, bytes, ended)) == 0; ++number) {
        if (number == 1 && bytes.starts_with(byteOrderMark)) bytes.erase(0, byteOrderMark.size());
        if (isAscii(bytes)) continue;
        if (!text::isUtf8(bytes)) evidence.utf8 = false;
        evidence.lines.push_back({number, bytes});
    }
    if (e > 0) return e;
    // A file that is all UTF-8 is read as it is, unless its reader judges otherwise.
    if (evidence.utf8) {
        evidence.settled = text::Fallback::Utf8;
    } else {
        std::vector<std::string_view> lines;
        for (const EncodingEvidence::Line& l : evidence.lines) lines.push_back(l.bytes);
        evidence.settled = text::judgeFallbacks(lines).settled;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) return lastOsError();
    return 0;
}

// The file's first bytes, enough to know a file that is no text; then the file is read from
// its start again. 0, or the OS error.
int readHead(std::FILE* file, std::string& head)
{
    head.assign(512, '\0');
    errno = 0;
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (std::ferror(file)) return lastOsError();
    if (std::fseek(file, 0, SEEK_SET) != 0) return lastOsError();
    return 0;
}

}  // namespace

std::string codeText(int code)
{
    switch (code) {
    case Ok: return "No Error";
    case NoFile: return "File Not Found";
    case NoRecord: return "Record Not Available";
    case NotOpen: return "File Not Open";
    case FileSystem: return "File System Error";
    }
    return "Error " + std::to_string(code);
}

TextFile::~TextFile()
{
    if (mode_ == Mode::Writing) discard();
    else if (mode_ == Mode::Reading) std::fclose(file_);
}

int TextFile::create()
{
    if (isOpen())
        if (int e = close(); e != Ok) return e;
    if (!name_.has_filename()) return failOs(ENOENT);

    // Same folder, so the rename on close stays within one file system and is atomic.
    std::filesystem::path folder = name_.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / (std::string(TemporaryPrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return failOs(lastOsError());
    // Locked while it is written, so RemoveLeftovers knows it from what a killed writer left.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = lastOsError();
        ::close(fd);
        ::unlink(temp.c_str());
        return failOs(e);
    }

    // mkstemp makes the file private; the finished file gets the usual permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    std::FILE* file = nullptr;
    if (::fchmod(fd, 0666 & ~mask) != 0 || !(file = ::fdopen(fd, "w"))) {
        int e = lastOsError();
        ::close(fd);
        ::unlink(temp.c_str());
        return failOs(e);
    }
    file_ = file;
    temp_ = temp;
    mode_ = Mode::Writing;
    failure_ = Error{};
    return ok();
}

int TextFile::open()
{
    if (isOpen())
        if (int e = close(); e != Ok) return e;
    std::FILE* file = std::fopen(name_.c_str(), "rb");
    if (!file) return errno == ENOENT ? fail(NoFile) : failOs(lastOsError());
    // Opening a folder for reading succeeds; reading it would not.
    struct stat st;
    if (::fstat(::fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        return failOs(EISDIR);
    }
    evidence_ = EncodingEvidence{};
    notText_.clear();
    std::string head;
    int e = readHead(file, head);
    if (e == 0) notText_ = text::notTextKind(head);
    // A file that is no text is not judged as text.
    if (e == 0) e = notText_.empty() ? gatherEvidence(file, evidence_) : 0;
    if (e != 0) {
        std::fclose(file);
        return failOs(e);
    }
    fallback_ = evidence_.settled;
    file_ = file;
    mode_ = Mode::Reading;
    firstLine_ = true;
    return ok();
}

int TextFile::add()
{
    if (mode_ != Mode::Writing) return fail(NotOpen);
    if (failure_.code != Ok) {
        error_ = failure_;
        return error_.code;
    }
    std::string out = lineForWriting(line);
    out += '\n';
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), file_) != out.size()) {
        failOs(errno ? errno : ENOSPC);  // a short write naming no error is a full disk
        failure_ = error_;
        return error_.code;
    }
    return ok();
}

int TextFile::next()
{
    if (mode_ != Mode::Reading) return fail(NotOpen);
    std::string bytes;
    bool ended;  // by a line end
    if (const int e = readLineBytes(file_, bytes, ended); e != 0) return e < 0 ? fail(NoRecord) : failOs(e);
    if (firstLine_ && bytes.starts_with(byteOrderMark)) bytes.erase(0, byteOrderMark.size());
    firstLine_ = false;
    // A file that is not all UTF-8 is read in its one encoding, a line that happens to be
    // valid UTF-8 too ("Marc L’Écuyer" in Mac OS Roman is D5 83 where ’É stand).
    const bool asItIs = fallback_ == text::Fallback::Utf8 || isAscii(bytes);
    lineUndecided = !asItIs && !fallback_;
    const std::string decoded = asItIs ? bytes : lineUndecided ? std::string() : text::fromFallback(bytes, *fallback_);
    line.assign(text::prefix(decoded, MaxLineChars));
    lineCut = line.size() < decoded.size();
    lineEnded = ended;
    return ok();
}

int TextFile::close()
{
    if (mode_ == Mode::Closed) return ok();
    if (mode_ == Mode::Reading) {
        std::fclose(file_);  // nothing was written: nothing to lose
        file_ = nullptr;
        mode_ = Mode::Closed;
        return ok();
    }
    if (failure_.code != Ok) {
        Error failure = failure_;
        discard();
        error_ = failure;
        return error_.code;
    }
    // The data must be on disk before the rename makes it the file of that name; the rename
    // comes before the close, while the temporary file is still locked.
    errno = 0;
    int e = 0;
    if (std::fflush(file_) != 0) e = errno ? errno : ENOSPC;  // as a short write: a full disk
    if (e == 0 && ::fsync(::fileno(file_)) != 0) e = lastOsError();
    if (e == 0 && std::rename(temp_.c_str(), name_.c_str()) != 0) e = lastOsError();
    else if (e == 0) temp_.clear();
    // The file is written only once its name is durable too.
    if (e == 0) e = syncFolderOf(name_);
    if (std::fclose(file_) != 0 && e == 0) e = lastOsError();
    file_ = nullptr;
    if (e != 0) {
        discard();
        return failOs(e);
    }
    temp_.clear();
    mode_ = Mode::Closed;
    return ok();
}

void TextFile::discard()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    mode_ = Mode::Closed;
    failure_ = Error{};
}

int TextFile::fail(int code)
{
    error_ = Error{code, codeText(code), 0, {}};
    return code;
}

int TextFile::failOs(int osError)
{
    error_ = Error{FileSystem, codeText(FileSystem), osError, std::strerror(osError)};
    return FileSystem;
}

int TextFile::ok()
{
    error_ = Error{Ok, codeText(Ok), 0, {}};
    return Ok;
}

std::vector<std::filesystem::path> RemoveLeftovers(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> gone;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path f = it->path();
        if (!f.filename().string().starts_with(TemporaryPrefix) || !it->is_regular_file(ec)) continue;
        // A file whose writer still runs is locked; the lock is taken until the file goes.
        const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(f.c_str()) == 0) gone.push_back(f);
        ::close(fd);
    }
    return gone;
}

}  // namespace tf
