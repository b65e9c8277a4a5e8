/*
 * Reads a tournament's weight classes, results, slots and wrestler names into one Tourney, then
 * compares what was printed with what those records call for. Each of the three checks first calls
 * ReadTourney and returns its fault at once when a data file fails. The results check parses a
 * text file, while the other two run pdftotext through a shell and parse its output. A mismatch
 * becomes a Fault in the returned list and checking goes on, so one run can report many. An empty
 * list means nothing was found to differ.
 */
#include "printed_checks.h"

#include "tourney_file_reader.h"

#include "core/formats/bracket_sheet_rules.h"
#include "core/records/results_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace day {
namespace {

using Lines = std::vector<std::string>;

// Strips spaces only, so tabs at the ends stay. A string of nothing but spaces comes back empty.
std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Runs of blanks as one, none at the ends.
std::string Squeezed(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            // A blank is added only after a non-blank, which drops leading blanks and joins runs:
            // "  12   106 " becomes "12 106 ", and the last blank is popped after the loop.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// What a command writes to its standard output; false when it could not run or failed.
bool CommandOutput(const std::string& command, std::string& out)
{
    // The deleter closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    // release() gives up ownership first, so that pclose runs once and its exit status can be read
    // here. On a nonzero status the text read so far is still in out.
    return pclose(pipe.release()) == 0;
}

// Wraps the path as one shell word. A single quote inside closes the quoting, adds an escaped
// quote and opens it again, so a'b becomes 'a'\''b'.
std::string Quoted(const std::filesystem::path& p)
{
    std::string q = "'";
    for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The option goes into the command unquoted, so callers pass fixed literals. The "-" sends the
// text to standard output; error messages are discarded, which leaves the exit status as the only
// sign of failure.
bool PdfText(const std::filesystem::path& pdf, const char* option, std::string& text)
{
    return CommandOutput(std::string("pdftotext ") + option + " " + Quoted(pdf) + " - 2>/dev/null", text);
}

Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// The tournament as the checks read it: its weight classes, bouts, slots and wrestlers' names.
struct Tourney {
    std::map<std::string, records::Weights> weights;
    std::vector<records::Results> results;
    std::map<std::tuple<std::string, int, int>, long> slots;  // (class, match, side) -> X:WRSNUM
    // Keyed by the record's position in the wrestlers file, which is the value the slots hold as
    // WRSNUM.
    std::map<long, std::string> names;

    // The session of the class that holds match m, by its ranges; 0 when no session in use does.
    int sessionOf(const std::string& cls, int m) const
    {
        auto w = weights.find(cls);
        if (w == weights.end()) return 0;
        // Both ends of a range belong to it, and the first session that fits wins. With ranges 1-8
        // and 9-12, match 9 gives session 2. The count read from the record is capped at 32.
        for (int s = 1; s <= std::min<int>(w->second.SESSIONS, 32); ++s)
            if (records::SessionUsed(w->second, s) && m >= w->second.STARTSTOP(s, 1) && m <= w->second.STARTSTOP(s, 2))
                return s;
        return 0;
    }

    std::string roundName(const std::string& cls, int m) const
    {
        const int s = sessionOf(cls, m);
        // at() finds the class here, because a nonzero session means sessionOf already found it.
        return s == 0 ? std::string() : weights.at(cls).SSNNAME(s).str();
    }

    // The name a side shows in a result line: the wrestler's, or "Forfeit".
    std::string sideName(const records::Results& r, int side) const
    {
        auto slot = slots.find({r.WTCLASS.str(), int(r.MCH), side});
        if (slot == slots.end()) return {};
        // Tested before the name lookup because this value is a marker and not a wrestler's
        // position. A slot or name that is not found gives an empty string.
        if (slot->second == records::SlotWrestler::SlotForfeit) return "Forfeit";
        auto name = names.find(slot->second);
        return name == names.end() ? std::string() : name->second;
    }
};

bool ReadTourney(const std::filesystem::path& folder, short number, Tourney& t, std::vector<Fault>& faults)
{
    const std::filesystem::path data = folder / "data";
    kf::Session session;
    // Takes the error text from the session at the moment of failure and returns false, so a
    // failing block can report and leave in one statement. Reading stops at the first file that
    // fails, with the earlier ones already in t.
    auto cannot = [&](const std::string& file) {
        faults.push_back({"data/" + file, "cannot be read: " + session.error().text});
        return false;
    };
    {
        ReadFile<records::Weights> file(session, records::WeightsFile, data / TourneyFile("wt", number));
        // A later record with the same class name replaces the earlier one.
        if (file.code() != kf::Ok || !file.each([&](const records::Weights& w) { t.weights[w.CLASS.str()] = w; }))
            return cannot(TourneyFile("wt", number));
    }
    {
        ReadFile<records::Results> file(session, records::ResultsFile, data / TourneyFile("rtl", number));
        if (file.code() != kf::Ok || !file.each([&](const records::Results& r) { t.results.push_back(r); }))
            return cannot(TourneyFile("rtl", number));
    }
    {
        ReadFile<records::XRef> file(session, records::XRefFile, data / TourneyFile("xr", number));
        if (file.code() != kf::Ok || !file.each([&](const records::XRef& x) {
                t.slots[{x.WTCLASS.str(), int(x.MCH), int(x.TOPBOTTOM)}] = x.WRSNUM;
            }))
            return cannot(TourneyFile("xr", number));
    }
    {
        ReadFile<records::WrestlerLayout> file(session, records::WrestlersFile, data / TourneyFile("wrs", number));
        if (file.code() != kf::Ok ||
            !file.each([&](const records::WrestlerLayout& w) { t.names[long(file->position())] = w.NAME.str(); }))
            return cannot(TourneyFile("wrs", number));
    }
    return true;
}

// A result the results by round print: wrestled, decided between two sides, no bye.
bool PrintsResultLine(const records::Results& r)
{
    // The test for winner 1 or 2 also lets callers get the losing side as 3 - WINNER.
    return r.WRESTLED != 0 && r.DBLBYE == 0 && r.BYEMATCH == 0 && (r.WINNER == 1 || r.WINNER == 2);
}

}  // namespace

std::vector<Fault> CheckResultsByRound(const std::filesystem::path& folder, short number, const std::filesystem::path& textFile)
{
    std::vector<Fault> faults;
    Tourney t;
    if (!ReadTourney(folder, number, t, faults)) return faults;
    std::ifstream in(textFile);
    if (!in) return {{textFile.string(), "cannot be read"}};
    Lines lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    // Each printed result line with the round and class it stands under.
    struct Printed {
        std::string round, cls, line;
        bool matched = false;
    };
    std::vector<Printed> printed;
    std::string round, cls;
    // The first three lines are passed over. After that an empty line announces that the next line
    // is a heading, and any other line is a result under the current round and class.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            if (++i >= lines.size()) break;
            const std::string heading = Trimmed(lines[i]);
            if (heading.starts_with("Weight: "))
                cls = Trimmed(heading.substr(8));
            else
                round = heading, cls.clear();
            continue;
        }
        printed.push_back({round, cls, lines[i]});
    }

    for (const records::Results& r : t.results) {
        const std::string c = r.WTCLASS.str();
        // A bout outside every session in use is not expected in print; if it is printed, its line
        // stays unmatched and is reported below.
        if (!PrintsResultLine(r) || t.sessionOf(c, r.MCH) == 0) continue;
        const std::string expectedRound = t.roundName(c, r.MCH);
        const std::string winner = t.sideName(r, r.WINNER), loser = t.sideName(r, 3 - r.WINNER);
        // A matched line is not used again, so two equal results need two printed lines. The loser
        // is searched for only past the winner's name: for the winner "Ann Lee" the search starts
        // at offset 7.
        auto it = std::find_if(printed.begin(), printed.end(), [&](const Printed& p) {
            return !p.matched && p.round == expectedRound && p.cls == c && p.line.starts_with(winner) &&
                   p.line.find(" " + loser, winner.size()) != std::string::npos;
        });
        if (it == printed.end()) {
            faults.push_back({textFile.filename().string() + ", bout " + std::to_string(r.BIGMATCH),
                              "is not printed under \"" + expectedRound + "\" and weight class " + c + " (" + winner +
                                  " over " + loser + ")"});
            continue;
        }
        it->matched = true;
    }
    for (const Printed& p : printed)
        if (!p.matched)
            faults.push_back({textFile.filename().string(), "prints \"" + p.line + "\" under \"" + p.round + "\", " + p.cls +
                                                                ", which is no result of that round and class"});
    return faults;
}

std::vector<Fault> CheckScoreSheetRounds(const std::filesystem::path& folder, short number,
                                         const std::filesystem::path& byRoundPdf, const std::filesystem::path& byBoutPdf)
{
    std::vector<Fault> faults;
    Tourney t;
    if (!ReadTourney(folder, number, t, faults)) return faults;
    // Points into t.results, which must not grow or move while this map is in use.
    std::map<int, const records::Results*> bouts;
    std::set<std::string> roundNames;
    for (const records::Results& r : t.results) bouts[r.BIGMATCH] = &r;
    for (const auto& [cls, w] : t.weights)
        for (int s = 1; s <= std::min<int>(w.SESSIONS, 32); ++s) roundNames.insert(w.SSNNAME(s).str());

    // A bout line is a number, a second word and at least one blank after it. "  12  106  Lee"
    // matches with bout 12, but "12 106" with nothing after it does not.
    static const std::regex boutLine(R"(^\s*(\d+)\s+(\S+)\s)");
    // Collects the bout lines of one sheet into out. Only the sheet by round is also checked for
    // unknown bouts, repeats and headings. A PDF that cannot be read leaves out empty.
    auto read = [&](const std::filesystem::path& pdf, std::multiset<std::string>& out, bool byRound) {
        std::string text;
        if (!PdfText(pdf, "-layout", text)) {
            faults.push_back({pdf.filename().string(), "cannot be read with pdftotext"});
            return;
        }
        std::string heading;
        std::set<int> seen;
        for (const std::string& l : SplitLines(text)) {
            std::smatch m;
            if (!std::regex_search(l, m, boutLine)) {
                const std::string s = Squeezed(l);
                // The heading stays in force until another known round name stands alone on a
                // line, so it carries over page breaks.
                if (roundNames.contains(s)) heading = s;
                continue;
            }
            // Blanks are squeezed so that different column spacing in the two PDFs does not count
            // as a difference.
            out.insert(Squeezed(l));
            if (!byRound) continue;
            const int bout = std::stoi(m[1]);
            auto r = bouts.find(bout);
            if (r == bouts.end()) {
                faults.push_back({pdf.filename().string(), "prints bout " + std::to_string(bout) + ", which is no bout"});
                continue;
            }
            if (!seen.insert(bout).second)
                faults.push_back({pdf.filename().string(), "prints bout " + std::to_string(bout) + " twice"});
            const std::string expected = t.roundName(r->second->WTCLASS.str(), r->second->MCH);
            if (heading != expected)
                faults.push_back({pdf.filename().string() + ", bout " + std::to_string(bout),
                                  "stands under \"" + heading + "\", not under its class's round \"" + expected + "\""});
        }
    };
    std::multiset<std::string> byRound, byBout;
    read(byRoundPdf, byRound, true);
    read(byBoutPdf, byBout, false);
    // Without this, an empty sheet by bout number would give the loop below nothing to compare.
    if (byBout.empty()) faults.push_back({byBoutPdf.filename().string(), "holds no bout line"});
    for (const std::string& l : byBout)
        if (byRound.count(l) != byBout.count(l))
            faults.push_back({byRoundPdf.filename().string(), "does not hold \"" + l + "\" as the sheet by bout number does"});
    for (const std::string& l : byRound)
        if (!byBout.contains(l)) faults.push_back({byRoundPdf.filename().string(), "holds \"" + l + "\", which no bout gives"});
    return faults;
}

namespace {

// The bouts whose numbers the sheet of a class draws: the bout feeding each slot drawn outside
// the place-winners block, of a session in use.
std::set<int> DrawnBoutNumbers(const Tourney& t, const records::Weights& w)
{
    // Match numbers are looked up within this class only, hence a map built from its results
    // alone.
    std::map<int, const records::Results*> byMatch;
    for (const records::Results& r : t.results)
        if (r.WTCLASS.str() == w.CLASS.str()) byMatch[r.MCH] = &r;
    std::set<int> numbers;
    // Declared outside the loops because the block can span several lines of the sheet.
    bool placeBlock = false;
    for (int line = 1; line <= std::min<int>(w.LINES, 255); ++line) {
        // Bit c - 1 marks column c as drawn: a value of 5 (binary 101) means columns 1 and 3. The
        // cast keeps a negative value from filling the higher bits.
        const unsigned cells = std::uint16_t(w.SPACE(line));
        for (int c = 1; c <= std::min<int>(w.MAXWIDE, core::SheetLineColumns - 1); ++c) {
            if (((cells >> (c - 1)) & 1u) == 0) continue;
            const int m = w.POSN(line, c, 1), side = w.POSN(line, c, 2);
            if (m == records::LayoutCode::PlaceWinnersHeading) placeBlock = true;
            if (m == records::LayoutCode::NothingEither) placeBlock = false;
            if (placeBlock || !(records::LayoutCode::IsMatchSlot(m) || records::PlaceSlot::IsPlaceSlot(m))) continue;
            // Right of the main column the number goes into the column on the left: none for column 1.
            if (c > w.MAINCOL && c == 1) continue;
            const int f = core::FindFeedingBout(w, m, side);
            auto r = byMatch.find(f);
            if (f == 0 || r == byMatch.end() || t.sessionOf(w.CLASS.str(), r->second->MCH) == 0) continue;
            // A set, so a bout feeding more than one drawn slot is expected once.
            numbers.insert(r->second->BIGMATCH);
        }
    }
    return numbers;
}

// Reads the number after name=" in the tag; atof stops at the closing quote. A missing attribute
// gives 0.
double Attribute(const std::string& tag, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

}  // namespace

std::vector<Fault> CheckBracketBouts(const std::filesystem::path& folder, short number, const std::filesystem::path& pdf)
{
    std::vector<Fault> faults;
    Tourney t;
    if (!ReadTourney(folder, number, t, faults)) return faults;
    const std::string file = pdf.filename().string();
    std::string text;
    if (!PdfText(pdf, "-layout", text)) return {{file, "cannot be read with pdftotext"}};

    // Every number printed whole: "Bout:", blanks, the digits, then a blank or the line's end.
    std::set<int> printed;
    static const std::regex label(R"(Bout:(\s*)(\d*)(\S*))");
    for (const std::string& l : SplitLines(text))
        for (auto it = std::sregex_iterator(l.begin(), l.end(), label); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // "Bout: 12" passes. "Bout:" without digits and "Bout: 12Lee" are both reported, and
            // neither number counts as printed.
            if (m[2].length() == 0 || m[3].length() != 0) {
                faults.push_back({file, "prints a cut or run-in bout number: \"" + Trimmed(l) + "\""});
                continue;
            }
            printed.insert(std::stoi(m[2]));
        }
    std::size_t expected = 0;
    for (const auto& [cls, w] : t.weights)
        for (int bout : DrawnBoutNumbers(t, w)) {
            ++expected;
            // The numbers of all pages are in one set, so this proves that the number is printed
            // somewhere in the file, not on which page.
            if (!printed.contains(bout))
                faults.push_back({file + ", " + cls, "does not print the number of bout " + std::to_string(bout) + " whole"});
        }
    // With nothing expected, the loop above could find no fault, so that case is reported by
    // itself.
    if (expected == 0) faults.push_back({file, "no sheet draws a bout number"});

    // No word crosses the right edge of the column it starts in, on the sheet of its page's class.
    std::string boxes;
    // The comma adds the fault and then returns the list, keeping what the first pass found.
    if (!PdfText(pdf, "-bbox", boxes)) return faults.push_back({file, "cannot be read with pdftotext -bbox"}), faults;
    const double mils = 1000.0 / 72;  // a point in thousandths of an inch
    int page = 0;
    const core::BracketSheetVariant* sheet = nullptr;
    struct Word {
        double xMin, yMin, xMax;
        std::string text;
    };
    std::vector<Word> words;
    // Judges the words gathered for the page just ended, so it must run before words is cleared.
    auto checkPage = [&] {
        sheet = nullptr;
        for (const Word& w : words) {
            auto cls = t.weights.find(w.text);
            // The class is a word equal to a class name in the top 1250 thousandths, that is 90
            // points; the last such word decides. Its width and orientation select the sheet's
            // measures.
            if (w.yMin * mils < 1250 && cls != t.weights.end())
                sheet = core::BracketSheetVariantFor(cls->second.MAXWIDE, !(cls->second.PORTRAIT == "0"), false);
        }
        if (!sheet) {
            // A page without words is passed over silently.
            if (!words.empty()) faults.push_back({file + ", page " + std::to_string(page), "names no weight class"});
            return;
        }
        for (const Word& w : words) {
            const double top = w.yMin * mils, left = w.xMin * mils - sheet->bodyLeft, right = w.xMax * mils - sheet->bodyLeft;
            if (top < sheet->bodyTop || top > sheet->bodyTop + sheet->bodyHeight) continue;
            // The right edge of the column holding the word's left end. With columns 1000 wide, a
            // word starting at 1200 has its edge at 2000; ending at 2005 still passes, beyond that
            // it is a fault.
            const double edge = (std::floor(left / sheet->columnWidth) + 1) * sheet->columnWidth;
            if (right > edge + 5)
                faults.push_back({file + ", page " + std::to_string(page),
                                  "\"" + w.text + "\" runs over its column's edge into the next column"});
        }
    };
    static const std::regex word(R"(<word ([^>]*)>([^<]*)</word>)");
    for (const std::string& l : SplitLines(boxes)) {
        if (l.find("<page ") != std::string::npos) {
            // A page tag closes the page before it; at the first tag there is none yet.
            if (page > 0) checkPage();
            ++page;
            words.clear();
            continue;
        }
        std::smatch m;
        if (std::regex_search(l, m, word))
            words.push_back({Attribute(m[1], "xMin"), Attribute(m[1], "yMin"), Attribute(m[1], "xMax"), m[2]});
    }
    // No further page tag follows the last page, so it is checked here.
    if (page > 0) checkPage();
    return faults;
}

}  // namespace day
