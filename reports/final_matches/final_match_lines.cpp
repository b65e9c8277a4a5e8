#include "reports/final_matches/final_match_lines.h"

#include "core/app/reads_told_once.h"
#include "core/app/standard_messages.h"
#include "core/formats/place_bouts.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/side_entry.h"
#include "reports/result_lines/result_lines.h"

#include <array>
#include <optional>
#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

constexpr std::array<const char*, 8> kAbbreviations{"Dec", "M-Dec", "T-Fall", "Fall", "Dflt", "DQ", "Frft", "P-Dec"};

class FinalReads : public core::ReadsToldOnce {
public:
    using ReadsToldOnce::ReadsToldOnce;

    // The final `match` of class `cls` into the Results buffer.
    bool match(const std::string& cls, int match)
    {
        if (match < 1 || match > 255) return false;
        app_.Results.clearBuffer();
        app_.Results.rec.WTCLASS = cls;
        app_.Results.rec.MCH = kf::Short(match);
        return found(app_.Results, app_.Results.get(records::RTL_WTMCHKEY));
    }

};

// The line of the final of class `cls` in the Results buffer, or nothing for a bout not wrestled.
void WriteFinal(App& app, core::ListOutput& out, const std::string& cls)
{
    const records::Results& r = app.Results.rec;
    if (r.WRESTLED == 0) return;
    const std::string c = printing::Padded(cls, 5);
    const bool comma = out.commaForm();
    if (r.WINNER == records::MatchWinner::DoubleForfeit) {
        comma ? out.fields({c, "Double Forfeit"}) : out.line(c + " Double Forfeit");
        return;
    }
    if (r.DBLBYE != 0) {
        comma ? out.fields({c, "Double BYE"}) : out.line(c + " Double BYE");
        return;
    }
    // A result names its winner: without one the bout has no line.
    if (r.WINNER != 1 && r.WINNER != 2) return;
    const int winnerSide = r.WINNER;
    const bool bye = r.BYEMATCH != 0;
    const int howEnded = r.HOWENDED;
    const std::string score = printing::Padded(r.ENDMSG.view(), 12);
    const bool blankScore = r.ENDMSG.blank();
    // A side reads as every result line reads it: the forfeit a double forfeit sent on as
    // "Forfeit" without a team, a wrestler or team that is not there blank.
    const ResultSide winner = ReadResultSide(app, winnerSide);
    if (bye) {
        comma ? out.fields({c, winner.name, winner.teamName, "Advanced through BYE"})
              : out.line(c + " " + winner.name + ", " + winner.teamName + " Advanced through BYE");
        return;
    }
    const ResultSide loser = ReadResultSide(app, 3 - winnerSide);
    const std::string abbreviation = FinalHowEndedAbbreviation(howEnded, app.Misc.rec.USERABBRV.view());
    if (comma) {
        out.fields({c, winner.name, winner.teamName, loser.name, loser.teamName, abbreviation, score});
        return;
    }
    out.line(c + " " + winner.name + ", " + winner.teamName + " " + abbreviation + " " + loser.name + ", " + loser.teamName +
             (blankScore ? "  " : ", ") + score);
}

// A section lists the bout of its place of each bracket class whose format awards that place;
// a place that no class's format awards has no section.
bool WriteSection(App& app, core::ListOutput& out, FinalReads& reads, int section)
{
    std::vector<std::pair<std::string, int>> finals;  // class, its bout of the section
    app.Weights.clearBuffer();
    int code = app.Weights.set(records::WT_WEIGHTKEY);
    while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok) {
        if (records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view())) continue;
        if (const int bout = FinalMatchNumber(app.Weights.rec, section)) finals.emplace_back(app.Weights.rec.CLASS.str(), bout);
    }
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "Weights");
        return false;
    }
    if (finals.empty()) return true;

    const std::string title(core::PlaceFinals[std::size_t(section - 1)].title);
    if (out.kind() == Printer) {
        out.group(title, title);
        out.spoolRecord()->LINE(9) = title;
    } else {
        out.line("");
        out.group(title, title);
    }
    for (const auto& [cls, bout] : finals) {
        if (reads.match(cls, bout))
            WriteFinal(app, out, cls);
        else if (reads.failed())
            return false;
    }
    return true;
}

}  // namespace

int FinalMatchNumber(const records::Weights& weight, int section)
{
    if (section < 1 || section > int(core::PlaceFinals.size())) return 0;
    return core::PlaceBout(weight, weight.SESSIONS, core::PlaceFinals[std::size_t(section - 1)].place);
}

std::string FinalHowEndedAbbreviation(int howEnded, std::string_view userAbbreviation)
{
    if (howEnded >= 1 && howEnded <= 8) return kAbbreviations[std::size_t(howEnded - 1)];
    if (howEnded == records::HowEnded::UserDefined) {
        std::string text(userAbbreviation);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    return {};
}

void WriteFinalMatchLines(App& app, core::ListOutput& out)
{
    FinalReads reads(app);
    // The plain text file sets its heading off with an empty line.
    if (out.kind() == TextFile) out.line("");
    for (int section = 1; section <= int(core::PlaceFinals.size()); ++section) {
        if (core::PlaceFinalLeftOut(app.Misc.rec, core::PlaceFinals[std::size_t(section - 1)].place)) continue;
        if (!WriteSection(app, out, reads, section)) {
            out.abandon();
            return;
        }
    }
}

}  // namespace reports
