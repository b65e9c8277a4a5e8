/*
 * Prints the team standings from one pass over the Team file in score order. LayOut first fixes
 * the bands and columns and gives each column a function that reads a StandingRow.
 * RunStandingsReport then feeds the rows in batches, ranking each team as it is read, and returns
 * the finished pages. The ranking compares each team with the one before it, so the rows must be
 * read once and in key order.
 */
#include "reports/standings_windows/standings_report.h"

#include "core/app/standard_messages.h"
#include "core/output/report_run.h"
#include "print/record_feed.h"
#include "print/report.h"
#include "reports/result_lines/result_lines.h"
#include "reports/standings/team_ranking.h"
#include "text/utf8.h"
#include "ui/picture.h"

#include <algorithm>
#include <array>

namespace reports {
namespace {

struct StandingRow {
    TeamPlace rank;
    std::string score, name;
    // Index 0 holds the 1st places, so place p is always read at p - 1.
    std::array<int, 8> placeWinners{};
};

constexpr print::Mils left = 1000, width = 6000, headTop = 1000, headHeight = 750, footHeight = 250;
// The page is 11000 high: the body starts at 1750 and gets 11000 - 1000 - 1750 - 250 = 8000, room
// for 40 lines of 200.
constexpr print::Mils bodyTop = headTop + headHeight, bodyHeight = 11000 - 1000 - bodyTop - footHeight;
constexpr print::Mils kStandingsLineHeight = 200;
// The 8th column starts at 4000 + 7 * 250 = 5750 and, 230 wide, ends at 5980, just inside the
// width of 6000.
constexpr print::Mils firstCount = 4000, countStep = 250;  // "1st" 4 in from the left edge
constexpr std::array<const char*, 8> placeHeadings{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// Which place columns show: none before the tournament is finished, and neither 5th and 6th
// nor 7th and 8th where those bouts are skipped.
bool PlaceColumnShows(const records::Misc& m, int place)
{
    if (m.STATUS < records::TourneyStatus::Finished) return false;
    if ((place == 5 || place == 6) && m.SKIP5TH != 0) return false;
    if ((place == 7 || place == 8) && m.SKIP7TH != 0) return false;
    return true;
}

// Misc must be loaded by now: the headings and the hidden columns are settled here once, not for
// each row.
void LayOut(core::App& app, print::Report<StandingRow>& report)
{
    const records::Misc& m = app.Misc.rec;
    print::Band<StandingRow>& head = report.pageHeader({left, headTop, width, headHeight});
    head.text({0, 0, width, 208}, print::bold(print::serif(12)), print::Align::Left, std::string(text::prefix(m.NAME.view(), 60)));
    head.text({0, 219, width, 208}, print::serif(12), print::Align::Left, std::string(text::prefix(m.DATE.view(), 30)));
    head.text({0, 500, 400, 200}, print::sans(10), print::Align::Right, std::string("Place"));
    head.text({450, 500, 750, 200}, print::sans(10), print::Align::Right, std::string("Score"));
    head.text({1350, 500, 2600, 200}, print::sans(10), print::Align::Left, std::string("Name"));

    print::Band<StandingRow>& detail = report.detail(kStandingsLineHeight);
    // A tied team gets a blank place, so the number stands only beside the first team of a tie.
    detail.text({0, 0, 400, kStandingsLineHeight}, print::sans(10), print::Align::Right,
                [](const StandingRow& r) { return r.rank.placeDigits(3); });
    detail.text({450, 0, 750, kStandingsLineHeight}, print::sans(10), print::Align::Right, [](const StandingRow& r) { return r.score; });
    detail.text({1350, 0, 2600, kStandingsLineHeight}, print::sans(10), print::Align::Left, [](const StandingRow& r) { return r.name; });
    for (int p = 1; p <= 8; ++p) {
        const print::Mils x = firstCount + (p - 1) * countStep;
        // A hidden column keeps its space: the others stay where they are.
        const bool shows = PlaceColumnShows(m, p);
        head.text({x, 500, 230, 200}, print::sans(10), print::Align::Right, std::string(placeHeadings[p - 1])).setHidden(!shows);
        // p is captured by value because the function runs after the loop has ended. A count of
        // zero prints as blank.
        detail.text({x, 0, 230, kStandingsLineHeight}, print::sans(10), print::Align::Right, [p](const StandingRow& r) {
                  return r.placeWinners[p - 1] == 0 ? std::string() : std::to_string(r.placeWinners[p - 1]);
              })
            .setHidden(!shows);
    }
    report.pageFooter({left, bodyTop + bodyHeight, width, footHeight})
        .text({0, 25, width, 200}, print::sans(9), print::Align::Left, std::string("* Team has non-scoring wrestler"));
}

}  // namespace

std::optional<print::Document> RunStandingsReport(core::App& app, std::string_view caption)
{
    print::Report<StandingRow> report({print::letterPortrait, {left, bodyTop, width, bodyHeight}}, "Team Standings");
    LayOut(app, report);
    // Lives outside the read function because it must remember the previous team's score between
    // calls.
    TeamRanking ranking;
    // Fills one row per call. The end of the file and a failed read are told apart, so that a
    // failure does not pass for a complete list.
    const auto read = [&app, &ranking](StandingRow& row) {
        const int code = app.Team.next();
        if (code == kf::NoRecord) return print::ReadResult::End;
        if (code != kf::Ok) {
            core::ShowRetrievalError(app, "Team");
            return print::ReadResult::Failed;
        }
        const records::TeamLayout& t = app.Team.rec;
        row.rank = ranking.next(t.SCORE);
        row.score = PicturedCents("n-7.2", long(t.SCORE.scaled()));
        // The star is added before the cut to 41, so a long name cannot push it off.
        row.name = std::string(text::prefix((t.HASNONSCORER != 0 ? "*" : "") + t.NAME.str(), 41));
        for (int p = 1; p <= 8; ++p) row.placeWinners[p - 1] = t.PLACEWINNERS(p);
        return print::ReadResult::Record;
    };
    // A negative count is raised to 0 first, since the cast to an unsigned type would make it
    // huge.
    const std::size_t total = std::size_t(std::max(0LL, app.Team.records()));
    print::RecordFeed<StandingRow> feed(report, total, read);
    static_cast<void>(app.Team.send("QUICKSCAN=on"));  // a read-ahead hint: nothing depends on its outcome
    // The function passed here places the read at the start of the score key; false from it means
    // there is nothing to read from.
    const bool complete = core::RunReportBatches(
        app, feed, 25,
        [&app] {
            app.Team.clearBuffer();
            if (app.Team.set(records::TM_TMSCOREKEY) == kf::Ok) return true;
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            return false;
        },
        caption);
    // Switched off before the early return, so a cancelled or failed run does not leave the hint
    // on.
    static_cast<void>(app.Team.send("QUICKSCAN=off"));
    if (!complete) return std::nullopt;
    print::Document pages = report.finish();
    // A complete run over an empty Team file ends here, without pages.
    if (pages.empty()) return std::nullopt;
    return pages;
}

}  // namespace reports
