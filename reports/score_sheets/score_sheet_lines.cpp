#include "reports/score_sheets/score_sheet_lines.h"

#include "reports/report_text/report_text.h"
#include "results/points/match_points.h"
#include "ui/picture.h"

#include <cmath>

namespace reports {
namespace {

using core::App;

// How one form writes its columns: the pictures of the points and the blanks before each.
struct LineForm {
    const char* bout;            // the bout number
    const char* beforeClass;     // blanks before the weight class; null: no class column
    const char* beforeAdv;
    const char* adv;
    const char* beforeBonus;
    const char* bonus;
    const char* beforePlace;
    const char* place;
    const char* beforeTop;
    const char* deduct;          // both deductions
    const char* beforeBottom;
    const char* beforeTotal;
    const char* total;           // of a match line
    const char* beforeByeTotal;  // a bye line: after the bottom deduction
    const char* nonScorer;       // after the bout number (and class)
    bool byeLessDeduction;       // a bye without forfeit scoring still loses its winner's deduction
};

const LineForm kByWeight{"n6", nullptr, " ", "n5.2b", "      ", "n5.2b", "        ", "n5.2b", "     ", "n5.2b",
                         "  ", "    ", "n-6.2b", "    ", " Non Scorer", true};
const LineForm kByBouts{"n6", "   ", "     ", "n4.2b", "      ", "n4.2b", "       ", "n5.2b", "     ", "n3.1b",
                        "  ", "    ", "n5.2b", "   ", "NonScorer", false};

// The winner's WRS:SCORER; 0 when his slot holds no wrestler or cannot be read.
bool WinnerScores(App& app)
{
    const records::Results& r = app.Results.rec;
    app.xRef.rec.WTCLASS = r.WTCLASS.view();
    app.xRef.rec.MCH = kf::Byte(r.MCH);
    app.xRef.rec.TOPBOTTOM = r.WINNER;
    if (app.xRef.get(records::X_XCOMBO) != kf::Ok) return false;
    const kf::Long slot = app.xRef.rec.WRSNUM;
    if (!records::SlotWrestler::HoldsWrestler(slot)) return false;
    if (app.wrestlers.getAt(slot) != kf::Ok) return false;
    return app.wrestlers.rec.SCORER != 0;
}

}  // namespace

std::optional<std::string> ScoreSheetLine(App& app, ScoreSheetForm form)
{
    const records::Results& r = app.Results.rec;
    if (r.WRESTLED == 0 || r.DBLBYE != 0 || r.WINNER == records::MatchWinner::DoubleForfeit) return std::nullopt;
    if (r.WINNER != records::MatchWinner::Top && r.WINNER != records::MatchWinner::Bottom) return std::nullopt;
    const LineForm& f = form == ScoreSheetForm::ByWeight ? kByWeight : kByBouts;
    const bool scores = WinnerScores(app);
    const results::MatchPoints p = results::ComputeMatchPoints(app);
    double adv = p.advancement, bonus = p.bonus;
    const double ownDeduction = r.WINNER == records::MatchWinner::Top ? p.deductTop : p.deductBottom;
    const double total = RoundedToCents(adv + bonus + p.placement - ownDeduction);

    std::string line = PictureText(f.bout, r.BIGMATCH);
    if (f.beforeClass) line += f.beforeClass + std::string(r.WTCLASS.view()) + std::string(5 - r.WTCLASS.view().size(), ' ');
    if (!scores) {
        if (total == 0) return std::nullopt;
        return line + f.nonScorer;
    }
    std::optional<double> byeTotal;
    if (r.BYEMATCH != 0) {
        if (form == ScoreSheetForm::ByBouts && total == 0) return std::nullopt;
        if (app.Misc.rec.FORFEITBYES != 0) {
            byeTotal = total;
        } else {
            adv = bonus = 0;
            byeTotal = RoundedToCents(p.placement - (f.byeLessDeduction ? ownDeduction : 0));
        }
        if (*byeTotal == 0) return std::nullopt;
    }
    line += f.beforeAdv + PictureText(f.adv, adv) + f.beforeBonus + PictureText(f.bonus, bonus) + f.beforePlace +
            PictureText(f.place, p.placement) + f.beforeTop + PictureText(f.deduct, p.deductTop) + f.beforeBottom +
            PictureText(f.deduct, p.deductBottom);
    if (!byeTotal) return line + f.beforeTotal + PictureText(f.total, total);
    if (form == ScoreSheetForm::ByWeight) return line + f.beforeTotal + PictureText("n-6.2b", *byeTotal) + " Bye";
    return line + f.beforeByeTotal + PictureText("n-6.2b", *byeTotal) + " Bye";
}

}  // namespace reports
