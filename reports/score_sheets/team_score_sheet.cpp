/*
 * Spools a score sheet for one team or for every team and hands the spool to the results-by-team
 * report. The window's buttons call BuildTeamScoreSheet with a request that picks the scope. It
 * recounts the scores first, then TeamScoreSheet goes from the team to its wrestlers, to their
 * bracket slots and to the results of those bouts. All levels write into the one ShowBrackets
 * record: headings are set first, and store() then appends a line beneath them. A false return
 * stops the run without a report.
 */
#include "reports/score_sheets/team_score_sheet.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/spool_file.h"
#include "reports/report_text/report_text.h"
#include "reports/results_by_team/results_by_team.h"
#include "reports/results_by_team/team_line.h"
#include "results/points/match_points.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"
#include "text/utf8.h"
#include "ui/picture.h"
#include "ui/progress_window.h"

#include <cmath>
#include <string>

namespace reports {
namespace {

using core::App;

// The columns match the lines built in addBout and addWrestler: the advancement points start after
// 15 characters in both (6 + 1 + 4 + 4 for a bout, "Total:" and 9 blanks for the sum). Change all
// three together.
constexpr const char* kTeamSheetCaption = " Match W/L      AdPts    BonusPts  PlacePts DeductPts Warn   Total";

// What one wrestler's bouts add up to.
struct Sums {
    // Deductions are summed as positive amounts; the sign is turned only for printing and in the
    // final total.
    double adv = 0, bonus = 0, place = 0, deductions = 0;
};

class TeamScoreSheet {
public:
    // The class count is a divisor in addTeam, so an empty Weights file must still give 1.
    TeamScoreSheet(App& app, core::SpoolFile& spool, ui::ProgressWindow& progress, long classes)
        : app_(app), spool_(spool), progress_(progress), classes_(std::max(1L, classes))
    {
    }

    // The team in the Team buffer: its heading, then each scoring wrestler. False after a
    // message when its wrestlers cannot be read.
    bool addTeam()
    {
        records::ShowBrackets& s = app_.ShowBrackets.rec;
        // A new group number for each team keeps its lines apart from those of the team before it.
        ++s.PAGEBREAK;
        // The name and the score part apart: each is drawn whole, however long the name.
        SetSpoolTeamLine(s, app_.Team.rec);
        progress_.setText(app_.Team.rec.NAME.str());
        const std::string abbreviation = app_.Team.rec.ABBRV.str();
        // Without an abbreviation no wrestlers can be looked up. The team is passed over as a
        // success, so a run over all teams goes on.
        if (abbreviation.empty()) return true;
        app_.wrestlers.clearBuffer();
        app_.wrestlers.rec.TEAM = abbreviation;
        int code = app_.wrestlers.setFrom(records::WRS_TEAMKEY);
        long read = 0;
        while (code == kf::Ok && (code = app_.wrestlers.next()) == kf::Ok) {
            const records::WrestlerLayout& w = app_.wrestlers.rec;
            // The key keeps a team's wrestlers together, so the first record of another team ends
            // the walk.
            if (!kf::equalsNoCase(w.TEAM.view(), abbreviation)) break;
            // The bar assumes about one wrestler per weight class: with 14 classes the 7th record
            // read shows 50 percent, and a larger team stays at 100. Skipped wrestlers count too.
            progress_.setPercent(int(std::min(100L, ++read * 100 / classes_)));
            if (w.SCORER == 0 || records::IsByeName(w.NAME.view())) continue;
            // addWrestler makes lookups of its own that may move this file. The place is therefore
            // saved for the next read, and the record is copied because w refers to the live
            // buffer.
            const auto place = app_.wrestlers.savePlace();
            const records::WrestlerLayout wrestler = w;
            const long position = long(app_.wrestlers.position());
            if (!addWrestler(wrestler, position, abbreviation)) return false;
            app_.wrestlers.restorePlace(place);
        }
        // Ok means the loop stopped at another team and NoRecord that the file ended; both are a
        // normal finish.
        if (code == kf::Ok || code == kf::NoRecord) return true;
        core::ShowRetrievalError(app_, "wrestlers");
        return false;
    }

private:
    // Writes the caption, the bouts and the total of one wrestler. One without a counted bout
    // still gets the caption and a zero total. False only when reading the slots fails, after a
    // message.
    bool addWrestler(const records::WrestlerLayout& w, long position, const std::string& abbreviation)
    {
        records::ShowBrackets& s = app_.ShowBrackets.rec;
        s.LINE(9) = Padded(w.WEIGHT.view(), 5) + " " + w.NAME.str();
        progress_.setText(s.LINE(9).str());
        const std::string placeText = Padded(core::WrestlerPlaceText(app_, position), 15);
        s.LINE(10) = "  Record: " + PictureText("n3", w.WINLOSE(1, 2)) + " - " + PictureText("n3", w.WINLOSE(2, 2)) + "  " + placeText;
        store(kTeamSheetCaption);
        Sums sums;
        app_.xRef.clearBuffer();
        // Slots refer to a wrestler by file position, not by name.
        app_.xRef.rec.WRSNUM = kf::Long(position);
        int code = app_.xRef.setFrom(records::X_XWRS);
        while (code == kf::Ok && (code = app_.xRef.next()) == kf::Ok) {
            const records::XRef slot = app_.xRef.rec;
            if (slot.WRSNUM != position) break;
            // A place slot holds no bout to read.
            if (slot.MCH > 249 || !kf::equalsNoCase(slot.TEAM.view(), abbreviation)) continue;
            // The slot was copied and its place is saved because the lookups for the bout may move
            // xRef.
            const auto place = app_.xRef.savePlace();
            addBout(slot, sums);
            app_.xRef.restorePlace(place);
        }
        if (code != kf::Ok && code != kf::NoRecord) {
            core::ShowRetrievalError(app_, "xRef");
            return false;
        }
        // Rounded once more after adding doubles: 3 + 1.5 + 0 - 1 gives 3.50.
        const double all = RoundedToCents(sums.adv + sums.bonus + sums.place - sums.deductions);
        // The last picture has no "b", so a total of zero is printed while zero parts stay blank.
        store("Total:         " + PictureText("n6.2b", sums.adv) + "    " + PictureText("n6.2b", sums.bonus) + "    " +
              PictureText("n6.2b", sums.place) + "    " + PictureText("n-6.2b", -sums.deductions) + "         " + PictureText("n-6.2", all));
        return true;
    }

    // The bout of one slot, when it was wrestled within the format and a session in use.
    void addBout(const records::XRef& slot, Sums& sums)
    {
        app_.Results.clearBuffer();
        app_.Results.rec.BIGMATCH = kf::Short(slot.BIGMATCH);
        // A slot without a bout number, or whose bout has no result record, is left out without a
        // message.
        if (slot.BIGMATCH <= 0 || app_.Results.get(records::RTL_BIGMATCHKEY) != kf::Ok) return;
        const records::Results& r = app_.Results.rec;
        // LoadResultWeight fills the Weights buffer that the next checks read, so it must come
        // before them.
        if (r.WRESTLED == 0 || !core::LoadResultWeight(app_)) return;
        const records::Weights& wt = app_.Weights.rec;
        // The end of the last session bounds the format: if it is 20, a slot with MCH 21 is left
        // out.
        if (wt.SESSIONS < 1 || slot.MCH > wt.STARTSTOP(wt.SESSIONS, 2)) return;
        // A negative start marks a session that is not in use.
        if (r.SESSION >= 1 && r.SESSION <= wt.SESSIONS && wt.STARTSTOP(r.SESSION, 1) < 0) return;
        // The same 1 for top and 2 for bottom is used by WINNER and TMWARNING below.
        const int side = slot.TOPBOTTOM == records::Side::Bottom ? 2 : 1;
        // Takes no bout as argument: it works from the records loaded above.
        const results::MatchPoints p = results::ComputeMatchPoints(app_);
        double adv = p.advancement, bonus = p.bonus, place = p.placement;
        const double ded = side == 1 ? p.deductTop : p.deductBottom;
        double total = 0;
        const char* result = "Lost";
        // Byes are tested before the winner. Unless FORFEITBYES is set, a bye counts placement
        // points only: 1 for advancement and 0 for placement give a total of 0 and no line.
        if (r.BYEMATCH != 0) {
            result = "Adv";
            if (app_.Misc.rec.FORFEITBYES != 0) {
                total = RoundedToCents(adv + bonus + place - ded);
            } else {
                total = RoundedToCents(place);
                adv = bonus = 0;
            }
            // Returns before the sums are touched, so such a bye leaves no trace in the wrestler's
            // total.
            if (total == 0) return;
        } else if (r.WINNER == side) {
            result = "Won";
            total = RoundedToCents(adv + bonus + place - ded);
        } else {
            // The computed points belong to the winner; a loser keeps only the deduction, so a
            // deduction of 1 gives -1.00.
            adv = bonus = place = 0;
            total = RoundedToCents(-ded);
        }
        sums.adv += adv;
        sums.bonus += bonus;
        sums.place += place;
        sums.deductions += ded;
        const char* warning = r.TMWARNING(side) != 0 ? "w" : " ";
        store(PictureText("n6", slot.BIGMATCH) + " " + Padded(result, 4) + "    " + PictureText("n6.2b", adv) + "    " +
              PictureText("n6.2b", bonus) + "    " + PictureText("n6.2b", place) + "    " + PictureText("n-6.2b", -ded) + "      " + warning +
              "  " + PictureText("n-6.2b", total));
    }

    // Changes BIG_LINE only; the team and wrestler headings must already be in the record.
    void store(const std::string& text)
    {
        app_.ShowBrackets.rec.BIG_LINE = text;
        spool_.append();
    }

    App& app_;
    core::SpoolFile& spool_;
    ui::ProgressWindow& progress_;
    long classes_;
};

enum : ui::Id { kTeamSheetList = 1, kPrintOne, kTeamSheetPrintAll, kDelete, kTeamSheetClose };

const ui::WindowSpec kSelectTeamWindow{
    .caption = "Select Team ...",
    .controls = {
        ui::list(kTeamSheetList, {ui::column("", 120, "s30")}).noHeadings().lines(12).pageLoaded().alert(core::BrowseListKeys),
        ui::button(kPrintOne, "Print &One").defaultButton(),
        ui::button(kTeamSheetPrintAll, "Print &All"),
        ui::button(kDelete, "&Delete"),
        ui::button(kTeamSheetClose, "Close"),
    }};

}  // namespace

// Any request other than InsertRecord prints the team now in the Team buffer.
void BuildTeamScoreSheet(App& app)
{
    core::Handshake call(app);
    const long scope = call.request;
    ui::ProgressWindow progress(app.rt, "Setup Score Sheet ...", "", {.cancel = false, .bar = true});
    progress.open();
    core::SpoolFile spool(app);
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), results(app, app.Results),
        slots(app, app.xRef), weights(app, app.Weights);
    core::CachedWeightClasses classes(app);
    // Taken before the recount moves the buffer; 0 means there is no team to return to.
    const auto remembered = app.Team.position();
    // The current team is read back on every way out: the recount moves the Team buffer.
    struct ReadBack {
        App& app;
        kf::FileBase::Position at;
        // Declared after the FileUse objects, readBack is destroyed before them, while Team is
        // still held open.
        ~ReadBack()
        {
            if (at != 0) static_cast<void>(app.Team.getAt(at));  // no report here: the caller's next read of it reports
        }
    } readBack{app, remembered};
    {
        // This block ends the busy cursor before the report appears.
        ui::BusyCursor busy(app.rt);
        if (!spool.create()) return;
        if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) return;
        // The second read brings back the chosen team with its recounted score.
        if (remembered != 0 && app.Team.getAt(remembered) != kf::Ok) return;
        TeamScoreSheet sheet(app, spool, progress, long(app.Weights.records()));
        if (scope == core::InsertRecord) {
            app.Team.clearBuffer();
            int code = app.Team.set(records::TM_TMABBRVKEY);
            while (code == kf::Ok && (code = app.Team.next()) == kf::Ok)
                if (!sheet.addTeam()) return;
            // The loop can only end here with a code other than Ok; anything but the end of the
            // file is a failed read.
            if (code != kf::NoRecord) {
                core::ShowRetrievalError(app, "Team");
                return;
            }
        } else if (!sheet.addTeam()) {
            return;
        }
    }
    progress.close();
    if (!spool.finish()) return;
    // Teams without scoring wrestlers leave the spool empty, and then no report is run.
    if (app.ShowBrackets.records() > 0) PrintResultsByTeamReport(app);
}

void SelectTeamScoreSheet(App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    ui::Window w(app.rt, kSelectTeamWindow);
    // Each entry ties a button to the request that BuildTeamScoreSheet receives as its scope.
    const core::ListButton printOne{kPrintOne, core::ChangeRecord, BuildTeamScoreSheet},
        printAll{kTeamSheetPrintAll, core::InsertRecord, BuildTeamScoreSheet},
        // "&Delete" prints the team as "Print &One" does: the sheet deletes nothing.
        remove{kDelete, core::DeleteRecord, BuildTeamScoreSheet};
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = core::RecordOrder,
        .list = kTeamSheetList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str()}}; },
        .buttons = {printOne, printAll, remove},
    });
    w.setVisible(kDelete, false);
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The hidden "&Delete" still answers its key and its menu entry, which the list leaves
        // to buttons that show.
        if (e.control == kTeamSheetList && e.alert(ui::Key::Delete)) {
            if (!list.empty()) list.callButton(remove);
            continue;
        }
        if (e.control == kTeamSheetList && e.alert(ui::Key::MouseRight)) {
            // A leading "~" greys an entry but keeps its number, so the choices stay 1 to 3 even
            // for an empty list.
            const std::string greyed = list.empty() ? "~" : "";
            const int choice = w.popup("Print &All|" + greyed + "Print &One|" + greyed + "&Delete");
            if (choice == 1) list.callButton(printAll);
            if (choice == 2 && !list.empty()) list.callButton(printOne);
            if (choice == 3 && !list.empty()) list.callButton(remove);
            continue;
        }
        if (list.take(e)) continue;
        if (e.accepted(kTeamSheetClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace reports
