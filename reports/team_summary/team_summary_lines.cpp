/*
 * Writes each team's line and then one line per wrestler found under the team's key.
 * WriteTeamSummaryLines runs TeamBlock once for the buffered team or once for each team in the
 * file. During a block the Team buffer must stay on that team, because the wrestler lines and
 * WrestlerPointCents read it. A failed read is reported where it happens and comes back as false,
 * and the list is then abandoned.
 */
#include "reports/team_summary/team_summary_lines.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/side_entry.h"
#include "reports/results_by_team/team_line.h"
#include "reports/team_summary/wrestler_points.h"

#include <cstdio>
#include <optional>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

// Two decimals, right-aligned in `width` characters, never cut.
std::string Whole(std::int64_t cents, int width)
{
    char text[32];
    // The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 cents
    // becomes "-0.05", and -1250 becomes "-12.50".
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(std::llabs(cents) / 100),
                  static_cast<long long>(std::llabs(cents) % 100));
    std::string s = text;
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
    return s;
}

std::string Clipped(std::string_view s)
{
    std::string out(s);
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

// Holds only references and nothing about a particular team, so one object serves the whole run.
class TeamBlock {
public:
    TeamBlock(App& app, core::ListOutput& out, ui::ProgressWindow& progress) : app_(app), out_(out), progress_(progress) {}

    // The team in the Team buffer and its wrestlers.
    bool write()
    {
        const records::TeamLayout& t = app_.Team.rec;
        const bool printer = out_.kind() == Printer;
        progress_.setText(t.NAME.str());
        progress_.display();
        if (printer) {
            out_.group(t.NAME.view(), t.ABBRV.view());
            // In the printer form the team line goes into fields of the spool record, from which
            // the report builds its group header; the other forms write it out.
            SetSpoolTeamLine(*out_.spoolRecord(), t);
        } else if (out_.html()) {
            out_.group(MakeTeamLine(t, TeamLineForm::File).whole(), t.ABBRV.view());
        } else {
            out_.line("");
            out_.line(MakeTeamLine(t, TeamLineForm::File).whole());
        }
        // Copied so that the comparison in the loop does not depend on the Team buffer.
        const std::string team = t.ABBRV.str();
        auto& w = app_.wrestlers;
        w.clearBuffer();
        w.rec.TEAM = team;
        int code = w.setFrom(records::WRS_TEAMKEY);
        while (code == kf::Ok && (code = w.next()) == kf::Ok && kf::equalsNoCase(w.rec.TEAM.view(), team)) {
            if (records::IsByeName(w.rec.NAME.view())) continue;
            const bool scorer = w.rec.SCORER != 0;
            if (!scorer && !printer) continue;
            if (!wrestlerLine(kf::Long(w.position()), scorer)) return false;
        }
        // Code is still Ok when the loop stopped at another team's wrestler, and NoRecord when the
        // file ended; both mean the team is complete.
        if (code == kf::Ok || code == kf::NoRecord) return true;
        return failed(w);
    }

private:
    bool failed(const kf::FileBase& file)
    {
        core::ShowRetrievalError(app_, file.label());
        return false;
    }

    bool wrestlerLine(kf::Long position, bool scorer)
    {
        // Copied before the reads below: the place text and the points move other buffers.
        const records::WrestlerLayout w = app_.wrestlers.rec;
        progress_.setText(app_.Team.rec.NAME.str() + "  " + w.WEIGHT.str() + " " + w.NAME.str());
        progress_.display();
        const std::string weight = printing::Padded(w.WEIGHT.view(), 5), name = printing::Padded(w.NAME.view(), 22);
        const std::string place = printing::Padded(core::WrestlerPlaceText(app_, position), 15);
        const int kind = out_.kind();
        if (kind == Printer) {
            // The printed record uses only the second column of WINLOSE, while the other forms add
            // both. With 20 and 5 wins in the two columns, the printer shows 5 and the others 25.
            std::string line = weight + " " + name + "  Record: " + printing::Pictured("n3", w.WINLOSE(1, 2)) + " - " +
                               printing::Pictured("n3", w.WINLOSE(2, 2)) + "  " + place;
            // The printer also lists wrestlers who do not score; their lines end after the place.
            if (scorer) {
                const std::optional<std::int64_t> cents = WrestlerPointCents(app_, position);
                if (!cents) return false;
                line += "  " + Whole(*cents, 6) + " pts";
            }
            out_.line(line);
            return true;
        }
        const std::string wins = printing::Pictured("n3", w.WINLOSE(1, 1) + w.WINLOSE(1, 2));
        const std::string losses = printing::Pictured("n3", w.WINLOSE(2, 1) + w.WINLOSE(2, 2));
        const std::string record = wins + "-" + losses;
        // These forms show no points, so they return before the slots are read for them.
        if (kind == Html || kind == PrinterAP || kind == TextFileAP) {
            out_.line("(" + Clipped(w.WEIGHT.view()) + ") " + Clipped(w.NAME.view()) + ", Record: " + Clipped(record) +
                      "   " + place);
            return true;
        }
        // Only the text file and the comma form get here, and write() passes them scorers only, so
        // no scorer test is needed.
        const std::optional<std::int64_t> cents = WrestlerPointCents(app_, position);
        if (!cents) return false;
        if (out_.commaForm())
            out_.fields({weight, name, wins, losses, place, Whole(*cents, 6)});
        else
            out_.line(weight + " " + name + "  Record: " + record + "  " + place + "  " + Whole(*cents, 6) + " pts");
        return true;
    }

    App& app_;
    core::ListOutput& out_;
    ui::ProgressWindow& progress_;
};

}  // namespace

void WriteTeamSummaryLines(App& app, core::ListOutput& out, long scope, ui::ProgressWindow& progress)
{
    TeamBlock block(app, out, progress);
    // A single team is taken from the buffer as it stands, so the caller must have loaded it.
    if (scope != 1) {
        if (!block.write()) out.abandon();
        return;
    }
    auto& t = app.Team;
    t.clearBuffer();
    int code = t.set(records::TM_TMABBRVKEY);
    // next() goes on from the Team file's current position, so nothing called in write() may move
    // it.
    while (code == kf::Ok && (code = t.next()) == kf::Ok)
        if (!block.write()) {
            out.abandon();
            return;
        }
    if (code == kf::NoRecord) return;
    core::ShowRetrievalError(app, "Team");
    out.abandon();
}

}  // namespace reports
