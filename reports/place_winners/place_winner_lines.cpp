#include "reports/place_winners/place_winner_lines.h"

#include "core/app/reads_told_once.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"

#include <optional>
#include <string>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

constexpr const char* kPlaceLabels[8] = {"1st:", "2nd:", "3rd:", "4th:", "5th:", "6th:", "7th:", "8th:"};

// Who holds a place: a wrestler, or the forfeit a double forfeit sent on (no year, no record).
struct PlaceHolder {
    bool forfeit = false;
    std::string name{}, team{}, year{};
    int wins = 0, losses = 0;  // the season's: brought in plus this tournament
};

class PlaceReads : public core::ReadsToldOnce {
public:
    using ReadsToldOnce::ReadsToldOnce;

    // The holder of place p of the class in the Weights buffer; nothing when the place has no
    // holder to list. A read that fails other than by finding nothing sets failed().
    std::optional<PlaceHolder> holder(int p)
    {
        records::XRef& slot = app_.xRef.rec;
        app_.xRef.clearBuffer();
        slot.WTCLASS = app_.Weights.rec.CLASS.view();
        slot.MCH = kf::Byte(250 + (p + 1) / 2);
        slot.TOPBOTTOM = kf::Byte(p % 2 == 1 ? records::Side::Top : records::Side::Bottom);
        // A round robin keeps its place slots elsewhere: no slot here, no line.
        if (!found(app_.xRef, app_.xRef.get(records::X_XCOMBO))) return std::nullopt;
        const kf::Long held = slot.WRSNUM;
        if (held == records::SlotWrestler::SlotForfeit)
            return PlaceHolder{.forfeit = true, .name = std::string(records::SlotWrestler::ForfeitName)};
        if (!records::SlotWrestler::HoldsWrestler(held)) return std::nullopt;
        if (!found(app_.wrestlers, app_.wrestlers.getAt(held))) return std::nullopt;
        const records::WrestlerLayout& w = app_.wrestlers.rec;
        PlaceHolder h{.name = w.NAME.str(),
                      .year = w.YEAR.str(),
                      .wins = w.WINLOSE(1, 1) + w.WINLOSE(1, 2),
                      .losses = w.WINLOSE(2, 1) + w.WINLOSE(2, 2)};
        // An open tournament's wrestler has no team: his team name is blank.
        if (!w.TEAM.blank()) {
            app_.Team.clearBuffer();
            app_.Team.rec.ABBRV = w.TEAM.view();
            if (found(app_.Team, app_.Team.get(records::TM_TMABBRVKEY))) h.team = app_.Team.rec.NAME.str();
        }
        return h;
    }

};

std::string PlaceLine(int kind, int p, const PlaceHolder& h)
{
    std::string line = std::string(kPlaceLabels[p - 1]) + "  " + h.name + ", " + h.team;
    if (h.forfeit) return line;
    const char* gap = kind == TextFile || kind == TextFileAP ? " " : "   ";
    return line + "  " + h.year + gap + printing::Pictured("n3", h.wins) + "-" + printing::Pictured("n3", h.losses);
}

std::vector<std::string> PlaceFields(int p, const PlaceHolder& h)
{
    if (h.forfeit) return {kPlaceLabels[p - 1], h.name, "", "", "", ""};
    return {kPlaceLabels[p - 1], h.name, h.team, h.year, printing::Pictured("n3", h.wins),
            printing::Pictured("n3", h.losses)};
}

bool WriteWeightClass(App& app, core::ListOutput& out, PlaceReads& reads)
{
    const std::string cls = app.Weights.rec.CLASS.str();
    const std::string heading = "Weight:  " + cls;
    if (out.kind() == Printer) {
        // Paper carries no heading line of its own: the class heads its group.
        out.group(heading, cls);
        out.spoolRecord()->LINE(9) = heading;
    } else {
        if (!out.html()) out.line("");
        out.group(heading, cls);
    }
    for (int p = 1; p <= 8; ++p) {
        if (app.Misc.rec.PLACEPTS(p).isZero()) continue;
        const std::optional<PlaceHolder> h = reads.holder(p);
        if (reads.failed()) return false;
        if (!h) continue;
        if (out.commaForm())
            out.fields(PlaceFields(p, *h));
        else
            out.line(PlaceLine(out.kind(), p, *h));
    }
    return true;
}

}  // namespace

void WritePlaceWinnerLines(App& app, core::ListOutput& out, long scope)
{
    PlaceReads reads(app);
    if (!printing::ForEachWeightInScope(app, scope, [&] { return WriteWeightClass(app, out, reads); }))
        out.abandon();
}

}  // namespace reports
