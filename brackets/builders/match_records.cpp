/*
 * Turns a bracket summary and its numbered matches into stored records. CheckBuildable belongs
 * first: it returns the matches that CreateMatchRecords writes, or nothing once the user has been
 * told why. Each record is built in the shared buffer of its file, cleared beforehand, and goes
 * through AddChecked, so after false the message has been shown and the caller has only to stop.
 * Records added before a failure stay in the files; nothing here takes them out again.
 */
#include "brackets/builders/match_records.h"

#include "core/app/standard_messages.h"

namespace brackets {

bool AddChecked(core::App& app, kf::FileBase& file)
{
    if (file.add() == kf::Ok) return true;
    core::SaveFileError(app);
    core::ShowStandardMessagePlain(app, 14);
    return false;
}

bool AddByeWrestler(core::App& app, const WeightBracket& weight, const std::string& team)
{
    auto& w = app.wrestlers;
    w.clearBuffer();
    w.rec.NAME = records::ByeName;
    w.rec.WEIGHT = weight.cls;
    w.rec.SCORER = weight.elimination ? 1 : 0;
    w.rec.TEAM = team;
    return AddChecked(app, w);
}

namespace {

// Place slots come through here with bout 0, since no numbered bout belongs to them.
bool addSlot(core::App& app, const std::string& cls, int match, int bout, int side)
{
    auto& x = app.xRef;
    x.clearBuffer();
    x.rec.WTCLASS = cls;
    x.rec.MCH = kf::Byte(match);
    x.rec.BIGMATCH = bout;
    x.rec.WRSNUM = records::SlotWrestler::SlotNotFilled;
    x.rec.TOPBOTTOM = kf::Byte(side);
    return AddChecked(app, x);
}

// Multiplies before dividing to keep the fraction: 3 of 8 gives 300 / 8 = 37, where dividing first
// would give 0. An empty step counts as finished, which also avoids dividing by zero.
int percentOf(std::size_t done, std::size_t total)
{
    return total == 0 ? 100 : int(done * 100 / total);
}

}  // namespace

bool CreateMatchRecords(core::App& app, const BracketSummary& summary, const std::vector<NumberedMatch>& matches,
                        const StepProgress& results, const StepProgress& slots)
{
    auto& r = app.Results;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const NumberedMatch& n = matches[i];
        // n.weight is a zero-based index, so the matches must have been numbered from this same
        // summary.
        const std::string& cls = summary.weights[n.weight].cls;
        r.clearBuffer();
        r.rec.BIGMATCH = kf::Short(n.bout);
        r.rec.WTCLASS = cls;
        r.rec.MCH = kf::Short(n.match);
        r.rec.SESSION = kf::Byte(n.session);
        r.rec.INQUEUE = 0;
        r.rec.NOTPRINTED = 1;
        r.rec.WINNERCHANGE = 1;
        r.rec.WINNER = 1;
        r.rec.HOWENDED = 1;
        if (!AddChecked(app, r)) return false;
        // The bottom slot is not tried once the top one has failed, so one failure shows one
        // message.
        if (!addSlot(app, cls, n.match, n.bout, records::Side::Top) || !addSlot(app, cls, n.match, n.bout, records::Side::Bottom))
            return false;
        results(percentOf(i + 1, matches.size()));
    }
    for (std::size_t i = 0; i < summary.weights.size(); ++i) {
        const WeightBracket& w = summary.weights[i];
        // Elimination brackets keep slot pairs for 245 to 250 beside their four places.
        const int first = w.elimination ? 245 : w.placeFirst;
        const int last = w.elimination ? 254 : w.placeLast;
        // A class whose first place is 0 gets no place slots, as the test on m fails at once. The
        // bound of 255 keeps m within the byte that MCH takes.
        for (int m = first; m <= last && m >= 1 && m <= 255; ++m)
            if (!addSlot(app, w.cls, m, 0, records::Side::Top) || !addSlot(app, w.cls, m, 0, records::Side::Bottom))
                return false;
        slots(percentOf(i + 1, summary.weights.size()));
    }
    return true;
}

std::optional<std::vector<NumberedMatch>> CheckBuildable(core::App& app, const BracketSummary& summary, int start)
{
    // Tested before numbering, so a summary with faults never reaches NumberBouts.
    if (!summary.faults.empty()) {
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The tournament cannot be built: a format is not sound.|" + summary.faults.front(),
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return std::nullopt;
    }
    auto numbered = NumberBouts(summary, start);
    if (!numbered) {
        // The start itself is used, hence the - 1: 50 bouts from 101 end at 150.
        long last = start - 1 + summary.matchTotal;
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The tournament cannot be built: its " + std::to_string(summary.matchTotal) +
                           " bouts numbered from " + std::to_string(start) + " would end at " + std::to_string(last) +
                           ".|Bout numbers run from 1 to " + std::to_string(HighestBoutNumber) +
                           ": start lower or use fewer or smaller brackets.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
    }
    return numbered;
}

}  // namespace brackets
