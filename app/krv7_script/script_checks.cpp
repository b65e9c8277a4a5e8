/*
 * Compares what a script expects with what the program showed, printed or left on disk. Shown
 * texts pass through placeheld before they are compared, so a script names {folder} and {shipped}
 * instead of real paths. The checks for rows, file lines and printed lines gather their candidates
 * in a vector and leave the verdict to lineAmong. CheckMessage is the one check that changes
 * RunPlace: it moves messagesTaken forward, so the order of message checks counts.
 */
#include "script_checks.h"

#include "textfile/textfile.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <sstream>

namespace krv7script {
namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty name would be found at every position, and the text would grow with each
    // replacement without the loop ending.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Dropping \r as well lets a line of a file with \r\n ends equal the script's line.
std::string withoutTrailingBlanks(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Runs of blanks as one blank, none at either end: how a PDF's text compares with a line.
std::string squeezed(const std::string& s)
{
    std::string out;
    std::istringstream words(s);
    for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
    return out;
}

// At most this many of the lines found are listed when a line is not among them.
constexpr std::size_t shownLines = 40;

std::string listed(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < shownLines; ++i) out += "\n  " + inQuotes(lines[i]);
    if (lines.size() > shownLines) out += "\n  ... and " + std::to_string(lines.size() - shownLines) + " more";
    return out;
}

Found lineAmong(const std::vector<std::string>& lines, const std::string& line, const std::string& where)
{
    for (const std::string& l : lines)
        if (l == line) return std::nullopt;
    // An empty source gets its own sentence, since a list of nothing would not tell the reader why
    // the line is missing.
    if (lines.empty()) return where + " holds no line.";
    return where + " holds no such line. Its lines:" + listed(lines);
}

// A path as one word of a shell command.
std::string shellWord(const std::string& s)
{
    std::string out = "'";
    // A single quote ends the quoted word, adds an escaped quote and opens the word again: it's
    // becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Found pdfLines(const std::filesystem::path& pdf, std::vector<std::string>& lines)
{
    // -layout keeps the items of a printed line on one line, as a page's lines read.
    const std::string command = "pdftotext -layout " + shellWord(pdf.string()) + " - 2>&1";
    // The command sends its error output into the same pipe, so a failing pdftotext leaves its own
    // explanation in text for the message below.
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return "pdftotext cannot be started: a PDF cannot be read.";
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    const int status = ::pclose(out);
    // The shell exits with 127 when it cannot find the command, which sets a missing tool apart
    // from a PDF the tool refuses.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127)
        return "pdftotext is not installed (Debian package poppler-utils): a PDF cannot be read.";
    if (WEXITSTATUS(status) != 0) return "pdftotext could not read " + pdf.string() + ": " + squeezed(text);
    std::istringstream read(text);
    for (std::string l; std::getline(read, l);)  // a page break (\f) is a blank too
        if (std::string s = squeezed(l); !s.empty()) lines.push_back(s);
    return std::nullopt;
}

Found textLines(const std::filesystem::path& file, std::vector<std::string>& lines)
{
    tf::TextFile in;
    in.setName(file);
    if (in.open() != tf::Ok) return file.string() + " cannot be read: " + in.error().text;
    for (long number = 1; in.next() == tf::Ok; ++number) {
        if (in.lineUndecided)
            return file.string() + " line " + std::to_string(number) +
                   " is not UTF-8, and the file's bytes do not tell which character set wrote it";
        lines.push_back(withoutTrailingBlanks(in.line));
    }
    // The loop ends at any result other than Ok. NoRecord is the ordinary end of the file; another
    // code means that reading stopped early.
    if (in.error().code != tf::NoRecord) return file.string() + " cannot be read to its end: " + in.error().text;
    in.close();
    return std::nullopt;
}

}  // namespace

RunPlace::RunPlace(ui::ScriptedRuntime& runtime, std::filesystem::path programFolder, std::filesystem::path shippedFolder)
    : rt(runtime), folder(std::move(programFolder)), shipped(std::move(shippedFolder))
{
}

std::string RunPlace::placeheld(const std::string& text) const
{
    std::string out = text;
    // The longer name first, in case one folder lies inside the other.
    const std::string a = folder.string(), b = shipped.string();
    // With folder /opt/k and shipped /opt/k/bin, replacing /opt/k first would turn the shipped
    // path into {folder}/bin and leave {shipped} nothing to match.
    const bool folderFirst = a.size() >= b.size();
    replaceAll(out, folderFirst ? a : b, folderFirst ? "{folder}" : "{shipped}");
    replaceAll(out, folderFirst ? b : a, folderFirst ? "{shipped}" : "{folder}");
    return out;
}

std::filesystem::path RunPlace::inFolder(const std::filesystem::path& p) const
{
    return p.is_absolute() ? p : folder / p;
}

Found CheckCaption(const RunPlace& place, const ui::WindowModel& w, const std::string& caption)
{
    if (place.placeheld(w.caption) == caption) return std::nullopt;
    return "the caption is " + inQuotes(place.placeheld(w.caption)) + ".";
}

Found CheckField(const RunPlace& place, const ui::WindowModel& w, const ui::Target& control, const std::string& text)
{
    const std::vector<const ui::ControlState*> found = w.matches(control);
    if (found.empty()) return "the window has no control " + control.describe() + ".";
    // A text can fit more than one control. Taking the first could check the wrong one, so the
    // script has to use an id such as #12.
    if (found.size() > 1) return "the window has several controls " + control.describe() + ": name it by its id.";
    const std::string shown = place.placeheld(found.front()->shown);
    if (shown == text) return std::nullopt;
    return control.describe() + " shows " + inQuotes(shown) + ".";
}

Found CheckRow(const RunPlace& place, const ui::WindowModel& w, const std::string& text)
{
    std::vector<std::string> rows;
    for (const ui::ControlState& c : w.controls) {
        // Lists that are not shown are passed over, so a row counts only where the user could see
        // it. Row numbers start at 1.
        if (c.kind != ui::ControlKind::List || !w.isShown(c.id)) continue;
        for (int r = 1; r <= int(c.rows.size()); ++r) rows.push_back(place.placeheld(w.rowLine(c.id, r)));
    }
    return lineAmong(rows, text, "no list of the window shows it; the window");
}

Found CheckMessage(RunPlace& place, const std::string& caption, const std::string& text)
{
    const std::vector<ui::ShownMessage>& shown = place.rt.messages();
    // Messages before a match are skipped for good: with A, B and C waiting, a check for B sets
    // messagesTaken to 2, and A can no longer be matched. A failed check leaves the position as it
    // was.
    for (std::size_t i = place.messagesTaken; i < shown.size(); ++i) {
        if (shown[i].box.caption == caption && place.placeheld(shown[i].box.text) == text) {
            place.messagesTaken = i + 1;
            return std::nullopt;
        }
    }
    if (place.messagesTaken >= shown.size()) return "no message appeared since the last one checked.";
    std::string out = "the messages since the last one checked:";
    for (std::size_t i = place.messagesTaken; i < shown.size(); ++i)
        out += "\n  " + inQuotes(shown[i].box.caption) + " " + inQuotes(place.placeheld(shown[i].box.text));
    return out;
}

Found CheckFile(const RunPlace& place, const std::filesystem::path& file, bool exists)
{
    std::error_code ec;
    const bool there = std::filesystem::exists(place.inFolder(file), ec);
    // A missing file is an ordinary answer and sets no error; ec is set when the system cannot
    // tell whether the file is there.
    if (ec) return place.inFolder(file).string() + " cannot be looked at: " + ec.message();
    if (there == exists) return std::nullopt;
    return file.string() + (there ? " exists." : " does not exist.");
}

Found CheckLine(const RunPlace& place, const std::filesystem::path& file, const std::string& line)
{
    const std::filesystem::path path = place.inFolder(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return file.string() + " does not exist.";
    std::vector<std::string> lines;
    std::string ext = path.extension().string();
    // The extension is compared in lower case, so REPORT.PDF is read as a PDF too. The cast keeps
    // bytes above 127 in the range tolower accepts.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool pdf = ext == ".pdf";
    if (Found failed = pdf ? pdfLines(path, lines) : textLines(path, lines)) return failed;
    for (std::string& l : lines) l = place.placeheld(l);
    // A PDF's lines arrive squeezed, so the expected line is squeezed as well. For a text file,
    // blanks inside the line must match exactly.
    return lineAmong(lines, pdf ? squeezed(line) : line, file.string());
}

Found CheckPrinted(const RunPlace& place, const std::string& line)
{
    std::vector<std::string> lines;
    for (const ui::ScriptedRuntime::Printed& p : place.rt.printed())
        for (const print::Page& page : p.document.pages)
            for (const std::string& l : page.readLines()) lines.push_back(place.placeheld(l));
    if (place.rt.printed().empty()) return "nothing was printed.";
    return lineAmong(lines, line, "what was printed");
}

}  // namespace krv7script
