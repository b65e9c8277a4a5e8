/*
 * Prints the team points of matches chosen by round or by a range of bout numbers. Each sheet has
 * a window that asks for the choice, a builder that recalculates the team scores and fills the
 * ShowBrackets spool, and a print function that lays the spool out through PrintSheet.
 * ScoreSheetLine makes the text in both cases from the match in the Results buffer and may return
 * nothing, in which case no line is stored. For a round the choice travels in RequestCode and the
 * Seeds buffer; for a bout range it is passed as two numbers.
 */
#include "reports/score_sheets/score_sheets.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/spool_file.h"
#include "printing/bout_lists/side_entry.h"
#include "core/output/family_report.h"
#include "reports/score_sheets/score_sheet_lines.h"
#include "results/points/team_scores.h"
#include "results/queue/start_tourney.h"
#include "text/utf8.h"
#include "tourney/formats_admin/round_list.h"
#include "tourney/formats_admin/rounds_of_every_class.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <vector>

namespace reports {
namespace {

using core::App;

constexpr const char* kScoreSheetsCaption = " Match  WtClass   AdPts    BonusPts    PlacePts  Deductions   Total";
// Over the two deduction columns of the caption.
constexpr const char* kTopBottom = "Top Bottom";
constexpr print::Mils kTopBottomX = 4700;
// Batch size of the report run in PrintSheet.
constexpr std::size_t linesPerTick = 1000;

// The round's bouts of each class in class order, each class's read in match-number order.
bool AddRound(App& app, core::SpoolFile& spool, const tourney::NamedRound& round)
{
    // Set once for the round and carried by each line appended below; PrintSheet groups on it. A
    // round that yields no line gets no heading, since nothing is appended for it.
    app.ShowBrackets.rec.LINE(1) = round.name;
    // A class can have several separate match ranges in one round, and each is read with a fresh
    // start on the key.
    for (const tourney::ClassRound& c : round.classes)
        for (const auto& [first, last] : c.ranges) {
            app.Results.clearBuffer();
            app.Results.rec.WTCLASS = c.cls;
            // For the range 9 to 12 the read starts at match 9 and stops on meeting 13, or on
            // meeting another class if the range reaches the end of this one.
            app.Results.rec.MCH = kf::Short(first);
            int code = app.Results.setFrom(records::RTL_WTMCHKEY);
            while (code == kf::Ok && (code = app.Results.next()) == kf::Ok) {
                if (!kf::equalsNoCase(app.Results.rec.WTCLASS.view(), c.cls) || app.Results.rec.MCH > last) break;
                if (const auto line = ScoreSheetLine(app, ScoreSheetForm::ByBouts)) {
                    app.ShowBrackets.rec.BIG_LINE = *line;
                    spool.append();
                }
            }
            // A break above leaves the code at Ok, and running off the end of the file gives
            // NoRecord. Anything else is a real read error.
            if (code != kf::Ok && code != kf::NoRecord) {
                core::ShowRetrievalError(app, "Results");
                return false;
            }
        }
    return true;
}

// The report of both sheets: the tournament's heading, the title or the round, "Top Bottom"
// over the deductions and the caption, then the lines in Courier New 9.
void PrintSheet(App& app, const char* title, bool byRound)
{
    // The body starts at 2000, exactly where the page header ends (750 + 1250), so a taller header
    // needs a lower body.
    core::SpoolReport report({print::letterPortrait, {750, 2000, 7000, 8250}},
                                    byRound ? "ScoreSheet by Round" : title);
    print::Band<records::ShowBrackets>& header = report.pageHeader({750, 750, 7000, 1250});
    const records::Misc& m = app.Misc.rec;
    header.text({0, 0, 7000, 208}, print::bold(print::serif(12)), print::Align::Centre,
                std::string(text::prefix(m.NAME.view(), 60)));
    // Only the round sheet shows the location. The match sheet leaves this row empty and prints
    // its title further down.
    if (byRound) header.text({0, 219, 7000, 208}, print::serif(12), print::Align::Centre, m.LOCATION.str());
    header.text({0, 438, 7000, 208}, print::serif(12), print::Align::Centre, std::string(text::prefix(m.DATE.view(), 30)));
    // Two rows of 167 each, so the captions need 334 below `top`: 250 + 334 = 584 fits the round
    // band of 600, and 900 + 334 = 1234 fits the page header of 1250.
    auto captions = [&](print::Band<records::ShowBrackets>& band, print::Mils top) {
        band.text({kTopBottomX, top, 1500, 167}, print::bold(print::fixed(9)), print::Align::Left, std::string(kTopBottom));
        band.text({0, top + 167, 7000, 167}, print::bold(print::fixed(9)), print::Align::Left, std::string(kScoreSheetsCaption));
    };
    // With rounds the captions belong to the group header and come with each round; without them
    // they belong to the page header and come with each page.
    if (byRound) {
        print::Band<records::ShowBrackets>& round =
            report.groupOn([](const records::ShowBrackets& r) { return r.LINE(1).str(); }).header(600);
        round.text({0, 0, 7000, 208}, print::bold(print::sans(11)), print::Align::Left,
                   [](const records::ShowBrackets& r) { return r.LINE(1).str(); });
        captions(round, 250);
    } else {
        // The title argument reaches the paper only here; a round sheet shows the round's name
        // instead.
        header.text({0, 677, 7000, 208}, print::bold(print::sans(12)), print::Align::Centre, std::string(title));
        captions(header, 900);
    }
    report.detail(150).text({0, 0, 7000, 150}, print::fixed(9), print::Align::Left,
                            [](const records::ShowBrackets& r) { return r.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report, {.perTick = linesPerTick});
}

enum : ui::Id { kRounds = 1, kScoreSheetsPrint, kScoreSheetsPrintAll, kExit };

const ui::WindowSpec kByRoundWindow{
    .caption = "ScoreSheet by Round ...",
    .controls = {
        ui::list(kRounds, {ui::column("", 120, "s30")})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kScoreSheetsPrint, "&Print").defaultButton(),
        ui::button(kScoreSheetsPrintAll, "Print &All"),
        ui::button(kExit, "Exit"),
    }};

enum : ui::Id { kStart = 1, kEnd, kPrintRange, kScoreSheetsClose };

// The upper limit of 32767 keeps both numbers within the kf::Short that BuildMatchScoreSheet casts
// the first one to.
const ui::WindowSpec kScoreSheetsByMatchWindow{
    .caption = "Scoresheet by Match # ...",
    .controls = {
        ui::spin(kStart, "Start Match:", "n5", 0, 32767),
        ui::spin(kEnd, "End Match:", "n5", 0, 32767),
        ui::button(kPrintRange, "&Print").defaultButton(),
        ui::button(kScoreSheetsClose, "Close"),
    }};

// Team scoring on, the tournament started, and some result to print; else a word and false.
bool ReadyForSheet(App& app)
{
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return false;
    }
    // An already started tournament skips StartTourney. When it is called and returns 0, there is
    // nothing to go on with.
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && results::StartTourney(app) == 0)
        return false;
    // The count needs the Results file in use, which the caller sees to before calling.
    if (app.Results.records(records::RTL_WRESTLEDKEY) > 0) return true;
    app.rt.message("W A R N I N G !!", "No Results to Print ", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

}  // namespace

void PrintRoundScoreSheet(App& app) { PrintSheet(app, "ScoreSheet by Round", true); }

void PrintMatchScoreSheet(App& app) { PrintSheet(app, "ScoreSheet by Match #", false); }

// Scope 1 takes the rounds of all classes; another scope takes the one round in the Seeds buffer.
// The caller must set RequestCode, and for one round the Seeds buffer, beforehand.
void BuildRoundScoreSheet(App& app)
{
    // Read before the recalculation, so that a change to RequestCode made there cannot alter the
    // scope.
    const long scope = app.RequestCode;
    if (!results::CalculateTeamScores(app)) return;
    // Declared outside the inner block, because it must outlast the file uses and the busy cursor,
    // which end before the report is shown.
    core::SpoolFile spool(app);
    {
        ui::BusyCursor busy(app.rt);
        core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results),
            weights(app, app.Weights);
        if (!spool.create()) return;
        // Print All: every round of every class under its own class's name, whatever class the
        // list was built from.
        std::vector<tourney::NamedRound> rounds;
        // Starts at Ok so that the case with no round chosen passes the error test and goes on
        // with an empty list.
        int code = kf::Ok;
        if (scope == 1) {
            code = tourney::RoundsOfEveryClass(app, rounds);
        } else if (app.Seeds.rec.POSN != 0) {
            // emplace_back adds an empty round and returns a reference to it, which the call fills
            // in place. Position 0 is what a cleared Seeds buffer holds, so no round is added
            // then.
            code = tourney::SessionOfEveryClass(app, app.Seeds.rec.POSN, app.Seeds.rec.NAME.str(), rounds.emplace_back());
        }
        if (code != kf::Ok) {
            core::ShowRetrievalError(app, "Weights");
            return;
        }
        // AddRound has already shown its message when it returns false, so the sheet is given up
        // without another one.
        for (const tourney::NamedRound& round : rounds)
            if (!AddRound(app, spool, round)) return;
    }
    if (spool.finish()) PrintRoundScoreSheet(app);
}

void ScoreSheetByRound(App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    // The destructor removes the round list on every way out, including a failed build. It is
    // declared before the window and the browse list, so these are destroyed first and do not
    // outlive the records they show.
    struct RoundList {
        App& app;
        ~RoundList() { tourney::RemoveRoundList(app); }
    } roundList{app};
    core::FileUse weights(app, app.Weights);
    if (tourney::BuildRoundList(app, tourney::RoundsOfWeight) != kf::Ok) {
        // Saved first, so that the message reports this error.
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
        return;
    }
    ui::Window w(app.rt, kByRoundWindow);
    core::BrowseList list(call, w, {
        .file = app.Seeds,
        .key = records::SD_SEEDPOS,
        .list = kRounds,
        .row = [&] { return ui::Row{{app.Seeds.rec.NAME.str()}}; },
        .buttons = {{kScoreSheetsPrint, core::ChangeRecord}, {kScoreSheetsPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    w.open();
    w.select(kRounds);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        const bool one = e.accepted(kScoreSheetsPrint), all = e.accepted(kScoreSheetsPrintAll);
        if (one || all) {
            // With no round to print, "&Print" prints nothing.
            if (one && !list.makeCurrent()) app.Seeds.clearBuffer();
            // The scope for BuildRoundScoreSheet: 2 for the selected round, 1 for all.
            app.RequestCode = one ? 2 : 1;
            BuildRoundScoreSheet(app);
            // One print ends the window, so another round means opening it again.
            break;
        }
        if (e.accepted(kExit) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void BuildMatchScoreSheet(App& app, int first, int last)
{
    // A failed calculation stops here, before a spool or a progress window exists.
    if (!results::CalculateTeamScores(app)) return;
    core::SpoolFile spool(app);
    {
        ui::ProgressWindow progress(app.rt, "Setting up Report ...", "Match:", {.cancel = false, .bar = true});
        progress.open();
        ui::BusyCursor busy(app.rt);
        core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results),
            weights(app, app.Weights);
        if (!spool.create()) return;
        // A range entered backwards reads nothing, but the spool is still finished below.
        if (first <= last) {
            // For bouts 101 to 150 the span is 49, so the 25th match read shows 25 * 100 / 49 = 51
            // and the 50th would give 102, which the clamp holds at 100. For a single bout the
            // span would be 0, hence the minimum of 1.
            const long span = std::max(1, last - first);
            long read = 0;
            app.Results.clearBuffer();
            // The read starts at the first bout at or after this number, so the number entered
            // need not exist.
            app.Results.rec.BIGMATCH = kf::Short(first);
            int code = app.Results.setFrom(records::RTL_BIGMATCHKEY);
            while (code == kf::Ok && (code = app.Results.next()) == kf::Ok) {
                const int bout = app.Results.rec.BIGMATCH;
                // The key is in bout order, so the first number past the range ends the reading.
                if (bout > last) break;
                // Counts each bout in the range, also those for which no line is printed, so that
                // the bar follows the reading.
                ++read;
                progress.setText("Match: " + std::to_string(bout));
                progress.setPercent(int(std::clamp(read * 100 / span, 0L, 100L)));
                if (const auto line = ScoreSheetLine(app, ScoreSheetForm::ByBouts)) {
                    app.ShowBrackets.rec.BIG_LINE = *line;
                    spool.append();
                }
            }
            if (code != kf::Ok && code != kf::NoRecord) {
                core::ShowRetrievalError(app, "Results");
                return;
            }
        }
    }
    // The report is shown after the block has closed the progress window and ended the file uses.
    if (spool.finish()) PrintMatchScoreSheet(app);
}

void ScoreSheetByMatch(App& app)
{
    core::Handshake call(app);
    // Taken before ReadyForSheet, which counts the records of this file.
    core::FileUse results(app, app.Results);
    if (!ReadyForSheet(app)) return;
    int first = 0, last = 0;
    printing::FirstAndLastBout(app, first, last);
    ui::Window w(app.rt, kScoreSheetsByMatchWindow);
    w.open();
    // The window opens with the limits found by FirstAndLastBout, so Print without any entry uses
    // that range.
    w.setValue(kStart, first);
    w.setValue(kEnd, last);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kPrintRange)) {
            // The numbers are read before the window closes, because they live in its controls.
            const int from = int(w.number(kStart)), to = int(w.number(kEnd));
            w.close();
            BuildMatchScoreSheet(app, from, to);
            call.response = core::RequestCompleted;
            break;
        }
        if (e.accepted(kScoreSheetsClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace reports
