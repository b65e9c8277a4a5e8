/*
 * Writes the matches of the chosen weight classes, as fixed columns for the printer, text and
 * comma-delimited outputs and as sentences for HTML and the press-style ones. WriteResultsByWeight
 * first collects the positions of the classes, then for each class writes a heading and walks its
 * matches in key order. Each match becomes a ResultLine, which ColumnsOfMatch or ProseOfMatch
 * turns into text. A failed read shows a message and abandons the output.
 */
#include "reports/results_by_weight/results_by_weight_lines.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/html_writer.h"
#include "core/output/report_selection_window.h"
#include "core/output/setup_progress.h"
#include "core/records/output_kind.h"

#include <vector>

namespace reports {
namespace {

using namespace records::OutputKind;

constexpr const char* printerCaption =
    " Match Winner                           Loser                            How Ended      Points";
constexpr const char* textCaption =
    "Match  Winner                           Loser                            How Ended      Points";

bool Columnar(int kind) { return kind == Printer || kind == TextFile || kind == CommaDelimited; }

// The picture function takes hundredths, so bout 45 goes in as 4500.
std::string Bout(const records::Results& match) { return PicturedCents("n6", long(match.BIGMATCH) * 100); }

// The weight classes of the scope by record position, in weight-number order. False after
// message 35 when they cannot be read.
bool WeightsInScope(core::App& app, long scope, std::vector<long long>& positions)
{
    // For a single class the wanted record must already be current in Weights; only its position
    // is taken.
    if (scope != core::PrintAll) {
        positions.push_back(app.Weights.position());
        return true;
    }
    app.Weights.clearBuffer();
    int code = app.Weights.set(records::WT_WTNUMBERKEY);
    while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok) positions.push_back(app.Weights.position());
    // The loop ends only on a code other than Ok, and NoRecord is the normal end of the file.
    if (code == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Weights");
    return false;
}

// The heading lines of a weight class, and its caption where the output has one.
void WriteClassHeading(core::App& app, core::ListOutput& out)
{
    const std::string cls = app.Weights.rec.CLASS.str();
    switch (out.kind()) {
    case Printer: {
        records::ShowBrackets& r = *out.spoolRecord();
        // The counter and LINE(9) must be set before the class's lines go out, because the printed
        // report groups the spooled lines by them.
        ++r.PAGEBREAK;
        r.LINE(9) = "Wt:  " + cls;
        r.LINE(10) = "";
        out.line(printerCaption);
        break;
    }
    case TextFile:
        out.line("");
        out.line("Wt:  " + cls);
        out.line(textCaption);
        break;
    case CommaDelimited: out.line("Wt:  " + cls); break;
    case Html: out.group("Weight: " + cls, cls); break;
    case PrinterAP:
        out.line("");
        out.line("Weight: " + cls);
        break;
    case TextFileAP:
        out.line("");
        out.line("Wt: " + cls);
        break;
    default: break;
    }
}

void WriteSessionHeading(core::ListOutput& out, const std::string& name)
{
    if (out.html()) {
        out.heading(name);
    } else {
        out.line("");
        out.line(name);
    }
}

}  // namespace

// 6 + 1 + 31 + 2 + 31 + 2 + 15 + 1 + 7 = 96 characters. The winner starts at column 8 and the
// loser at column 41, where both captions put their words.
std::string WeightResultColumns::line() const
{
    return bout + " " + winner + "  " + loser + "  " + howEnded + " " + points;
}

bool ColumnsOfMatch(const records::Misc& tourney, const records::Results& match, const ResultLine& line,
                    WeightResultColumns& columns)
{
    // Starting from blanks of full width keeps the later columns in place when a bye or double
    // forfeit leaves some unfilled. The bout is set even when the result is false, so a caller
    // must go by the return value.
    columns = {Bout(match), std::string(31, ' '), std::string(31, ' '), std::string(15, ' '), std::string(7, ' ')};
    switch (line.kind) {
    case MatchKind::Decided:
        columns.winner = line.winner.sideText();
        columns.loser = line.loser.sideText();
        columns.howEnded = HowEndedText(line.abbreviation, match.ENDMSG.view(), 15);
        columns.points = FixedWidth(line.pointsText(), 7);
        return true;
    case MatchKind::Bye:
        // Whether a bye is listed, and with what points, depends on the tournament's settings as
        // well as on the line.
        if (!line.printsByWeightByeLine(tourney)) return false;
        columns.winner = line.winner.sideText();
        columns.howEnded = FixedWidth("Adv Bye", 15);
        columns.points = FixedWidth(line.byWeightByePointsText(tourney), 7);
        return true;
    case MatchKind::DoubleForfeit: columns.winner = FixedWidth("Double Forfeit", 31); return true;
    default: return false;
    }
}

// Reads as winner, his team, the abbreviation with the loser, and his team; the end message
// follows after a comma only when there is one.
std::string ProseOfMatch(const ResultLine& line)
{
    std::string prose = line.winner.name + ", " + line.winner.teamName + ", " + line.abbreviation + " " +
                        line.loser.name + ", " + line.loser.teamName;
    if (!line.endMessage.empty()) prose += ", " + line.endMessage;
    return prose;
}

void WriteResultsByWeight(core::App& app, core::ListOutput& out, long scope)
{
    core::FileUse weights(app, app.Weights);
    core::FileUse results(app, app.Results);
    core::FileUse slots(app, app.xRef);
    core::FileUse wrestlers(app, app.wrestlers);
    core::FileUse teams(app, app.Team);
    std::vector<long long> classes;
    if (!WeightsInScope(app, scope, classes)) {
        out.abandon();
        return;
    }
    core::SetupProgress progress(app, "Setting up Report");
    const bool columnar = Columnar(out.kind());
    for (long long position : classes) {
        if (app.Weights.getAt(position) != kf::Ok) {
            core::ShowRetrievalError(app, "Weights");
            out.abandon();
            return;
        }
        // Kept as a copy because the Weights buffer may move while a match is being read.
        const records::Weights weight = app.Weights.rec;
        WriteClassHeading(app, out);
        progress.group("Wt: " + weight.CLASS.str(), core::FormatBracketSize(app));
        // Reset for each class, so its first decided match gets a session heading again.
        int lastSession = -1;
        app.Results.clearBuffer();
        app.Results.rec.WTCLASS = weight.CLASS.view();
        int code = app.Results.setFrom(records::RTL_WTMCHKEY);
        while (code == kf::Ok && (code = app.Results.next()) == kf::Ok) {
            const records::Results match = app.Results.rec;
            // The key runs on into the next class, so the walk must stop itself when the class
            // changes.
            if (!kf::equalsNoCase(match.WTCLASS.view(), weight.CLASS.view())) break;
            progress.step();
            if (KindOfMatch(match) == MatchKind::NotAResult || !SessionInUse(weight, match.SESSION)) continue;
            const ResultLine line = ReadResultLine(app);
            // Puts the class back into the buffer after ReadResultLine, so the next match starts
            // from the right weight record.
            app.Weights.rec = weight;
            if (columnar) {
                WeightResultColumns columns;
                if (!ColumnsOfMatch(app.Misc.rec, match, line, columns)) continue;
                // The comma form gets the same padded columns, but as separate fields without the
                // blanks between them.
                if (out.commaForm())
                    out.fields({columns.bout, columns.winner, columns.loser, columns.howEnded, columns.points});
                else
                    out.line(columns.line());
            } else if (line.kind == MatchKind::Decided) {
                // Decided matches in sessions 1, 1 and 2 give two headings. A session with nothing
                // but byes or double forfeits gets none, since those do not reach this branch.
                if (match.SESSION != lastSession) WriteSessionHeading(out, weight.SSNNAME(match.SESSION).str());
                lastSession = match.SESSION;
                out.line(ProseOfMatch(line));
            }
        }
        // Ok means the walk stopped at the next class and NoRecord that the file ended; other
        // codes are failed reads.
        if (code != kf::Ok && code != kf::NoRecord) {
            core::ShowRetrievalError(app, "Results");
            out.abandon();
            return;
        }
    }
}

}  // namespace reports
