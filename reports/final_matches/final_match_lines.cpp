#include "reports/final_matches/final_match_lines.h"

#include "core/app/standard_messages.h"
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

struct Section {
    const char* title;
    bool (*leftOut)(const records::Misc&);
};
const std::array<Section, 4> kSections{{
    {"Championship", [](const records::Misc&) { return false; }},
    {"Consolation", [](const records::Misc&) { return false; }},
    {"5th Place", [](const records::Misc& m) { return m.SKIP5TH != 0; }},
    {"7th Place", [](const records::Misc& m) { return m.SKIP7TH != 0; }},
}};

constexpr std::array<const char*, 8> kAbbreviations{"Dec", "M-Dec", "T-Fall", "Fall", "Dflt", "DQ", "Frft", "P-Dec"};

class FinalReads {
public:
    explicit FinalReads(App& app) : app_(app) {}

    // The final `match` of the class in the Weights buffer into the Results buffer.
    bool match(int match)
    {
        if (match < 1 || match > 255) return false;
        app_.Results.clearBuffer();
        app_.Results.rec.WTCLASS = app_.Weights.rec.CLASS.view();
        app_.Results.rec.MCH = kf::Short(match);
        return found(app_.Results, app_.Results.get(records::RTL_WTMCHKEY));
    }

    bool failed() const { return failed_; }

private:
    bool found(kf::FileBase& file, int code)
    {
        if (code == kf::Ok) return true;
        if (code != kf::NotFound && code != kf::NoRecord && !failed_) {
            failed_ = true;
            core::SaveFileError(app_);
            core::ShowStandardMessageFor(app_, 35, file.label());
        }
        return false;
    }

    App& app_;
    bool failed_ = false;
};

// The line of the final in the Results buffer, or nothing for a bout not wrestled.
void WriteFinal(App& app, core::ListOutput& out)
{
    const records::Results& r = app.Results.rec;
    if (r.WRESTLED == 0) return;
    const std::string c = printing::Padded(app.Weights.rec.CLASS.view(), 5);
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

bool WriteSection(App& app, core::ListOutput& out, FinalReads& reads, int section)
{
    const std::string title = kSections[std::size_t(section - 1)].title;
    if (out.kind() == Printer) {
        out.group(title, title);
        out.spoolRecord()->LINE(9) = title;
    } else {
        out.line("");
        out.group(title, title);
    }
    app.Weights.clearBuffer();
    int code = app.Weights.set(records::WT_WEIGHTKEY);
    while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok) {
        if (records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view())) continue;
        if (!reads.match(FinalMatchNumber(app.Weights.rec, section))) {
            if (reads.failed()) return false;
            continue;
        }
        WriteFinal(app, out);
    }
    if (code == kf::NoRecord) return true;
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 35, "Weights");
    return false;
}

}  // namespace

int FinalMatchNumber(const records::Weights& weight, int section)
{
    const int sessions = weight.SESSIONS;
    if (sessions < 1 || sessions > 32 || section < 1 || section > 4) return 0;
    const int first = weight.STARTSTOP(sessions, 1), last = weight.STARTSTOP(sessions, 2);
    int bout = 0;
    if (last != first) {
        bout = last - (section - 1);
    } else if (sessions == 1) {
        // A format of one single bout: that bout is its championship, and it has no other final.
        bout = section == 1 ? last : 0;
    } else {
        const int before = weight.STARTSTOP(sessions - 1, 2);
        const int bySection[4] = {before, last, before - 1, before - 2};
        bout = bySection[section - 1];
    }
    return bout >= 1 && bout <= 255 ? bout : 0;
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
    for (int section = 1; section <= int(kSections.size()); ++section) {
        if (kSections[std::size_t(section - 1)].leftOut(app.Misc.rec)) continue;
        if (!WriteSection(app, out, reads, section)) {
            out.abandon();
            return;
        }
    }
}

}  // namespace reports
