/*
 * Builds labels one at a time in the ShowBrackets record buffer and appends each to a spool that
 * the labels report prints. The bouts in range are gathered first as record positions; each is
 * then read again and gives a class label if the class changed, a bout label, and a label for each
 * filled side. A failed read returns false up through every caller, so the report does not run on
 * a partial spool.
 */
#include "printing/labels/bout_range_labels.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/lookups/shared_lookups.h"
#include "core/records/how_ended_abbreviations.h"
#include "core/output/spool_file.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/labels/labels_report.h"
#include "results/queue/start_tourney.h"
#include "ui/window.h"

#include <optional>
#include <vector>

namespace printing {
namespace {

using core::App;

enum : ui::Id { kRangeLabelsStart = 1, kRangeLabelsEnd, kRangeLabelsPrint, kRangeLabelsClose };

const ui::WindowSpec kBoutLabelsWindow{
    .caption = "Select Bouts to Print ...",
    .controls = {
        ui::spin(kRangeLabelsStart, "Start Match:", "n5", 0, 32767),
        ui::spin(kRangeLabelsEnd, "End Match:", "n5", 0, 32767),
        ui::button(kRangeLabelsPrint, "&Print").defaultButton(),
        ui::button(kRangeLabelsClose, "Close"),
    }};

// How a bout ended, as a label says it: the words the bracket sheets use too.
std::string HowEndedAbbreviation(const App& app, int howEnded)
{
    return records::HowEndedAbbreviation(howEnded, app.Misc.rec.USERDEFINED.view());
}


// Works through the app's shared record buffers: its reads replace the current Results, Weights
// and xRef records, so what must survive a call is copied first.
class RangeLabels {
public:
    RangeLabels(App& app, core::SpoolFile& spool) : app_(app), spool_(spool), reads_(app) {}

    bool write(int start, int end)
    {
        std::vector<kf::FileBase::Position> bouts;
        if (!collect(start, end, bouts)) return false;
        std::string lastClass;
        bool first = true;
        for (kf::FileBase::Position p : bouts) {
            if (app_.Results.getAt(p) != kf::Ok) return fail(app_.Results);
            // A copy, because howCameIn loads an earlier bout into this same buffer while the
            // sides are still being written.
            const records::Results bout = app_.Results.rec;
            // howCameIn takes the bout's advancement from the Weights buffer, where collect left
            // the class of the last bout it looked at.
            if (!core::LoadResultWeight(app_)) return fail(app_.Weights);
            // The flag gives the first bout a class label even if its class is blank and so equals
            // the empty lastClass. Bouts run by number, so a class can come back: 106, 113, 106
            // gives three class labels.
            if (first || !kf::equalsNoCase(bout.WTCLASS.view(), lastClass)) {
                line(2) = "Wt: " + Padded(bout.WTCLASS.view(), 5);
                append();
            }
            first = false;
            lastClass = bout.WTCLASS.str();
            line(2) = "Bout: " + Pictured("n6", bout.BIGMATCH);
            append();
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)})
                if (!sideLabel(bout, side)) return false;
        }
        return true;
    }

private:
    // The bouts in range in bout-number order, less those their weight class skips.
    bool collect(int start, int end, std::vector<kf::FileBase::Position>& bouts)
    {
        auto& r = app_.Results;
        r.clearBuffer();
        int code = r.set(records::RTL_BIGMATCHKEY);
        while (code == kf::Ok && (code = r.next()) == kf::Ok) {
            // Both ends count: 12 to 15 takes 12, 13, 14 and 15, and a start above the end takes
            // nothing. The whole key is read through either way.
            if (r.rec.BIGMATCH < start || r.rec.BIGMATCH > end) continue;
            if (!core::LoadResultWeight(app_)) return fail(app_.Weights);
            if (!SkippedMatch(app_.Weights.rec, r.rec.MCH)) bouts.push_back(r.position());
        }
        // Running out of records is the normal end of the scan; any other code is a failed read.
        return code == kf::NoRecord || fail(r);
    }

    bool sideLabel(const records::Results& bout, int side)
    {
        if (!reads_.slot(bout.WTCLASS.view(), bout.MCH, side)) return false;
        const SideEntry e = reads_.entry(app_.xRef.rec.WRSNUM);
        if (reads_.failed()) return false;
        // An unfilled side gets no label, and that is no failure. A filled side without a wrestler
        // gets its name alone.
        if (e.kind == SideEntry::Kind::NotFilled) return true;
        line(1) = e.name;
        if (e.isWrestler()) {
            line(2) = e.team;
            std::string cameIn;
            if (!howCameIn(bout, side, cameIn)) return false;
            line(3) = cameIn;
        }
        append();
        return true;
    }

    // The earlier bout whose winner goes to this slot and how it ended; blank for a slot filled
    // at seeding or by a loser, or when that bout is not wrestled yet.
    bool howCameIn(const records::Results& bout, int side, std::string& text)
    {
        const records::Weights& w = app_.Weights.rec;
        // WA holds two values per bout, the winner's next bout and the side there, hence half its
        // count as the limit. For the top side of bout 9, the search stops at the first f below 9
        // whose pair is 9 and top.
        for (int f = 1; f < bout.MCH && f <= int(w.WA.count / 2); ++f) {
            if (w.WA(f, 1) != bout.MCH || w.WA(f, 2) != side) continue;
            // Class and match number are the key of the read below, so they are set in the buffer
            // first.
            app_.Results.rec.WTCLASS = bout.WTCLASS;
            app_.Results.rec.MCH = kf::Short(f);
            const int code = app_.Results.get(records::RTL_WTMCHKEY);
            if (code == kf::NotFound) return true;
            if (code != kf::Ok) return fail(app_.Results);
            if (app_.Results.rec.WRESTLED == 0) return true;
            text = HowEndedAbbreviation(app_, app_.Results.rec.HOWENDED) + " " + Padded(app_.Results.rec.ENDMSG.view(), 12);
            return true;
        }
        return true;
    }

    kf::Str<40>& line(int n) { return app_.ShowBrackets.rec.LINE(n); }

    void append()
    {
        spool_.append();
        for (int n = 1; n <= 4; ++n) line(n).clear();
    }

    bool fail(const kf::FileBase& file)
    {
        core::ShowRetrievalError(app_, file.label());
        return false;
    }

    App& app_;
    core::SpoolFile& spool_;
    SideReads reads_;
};

}  // namespace

bool SpoolBoutRangeLabels(App& app, int start, int end, core::SpoolFile& spool)
{
    return RangeLabels(app, spool).write(start, end);
}

void PrintBoutRangeLabels(App& app, int start, int end)
{
    // Stands outside the block so that the spool lasts through the report, while the busy cursor
    // and the file uses end before it starts.
    core::SpoolFile spool(app);
    {
        ui::BusyCursor busy(app.rt);
        if (!spool.create()) return;
        core::FileUse results(app, app.Results), wrestlers(app, app.wrestlers), slots(app, app.xRef),
            team(app, app.Team), weights(app, app.Weights);
        if (!SpoolBoutRangeLabels(app, start, end, spool)) return;
    }
    if (spool.finish()) PrintLabelsReport(app);
}

void PrintBoutLabelsRange(App& app)
{
    core::Handshake call(app);
    // Held for as long as the window is up; PrintBoutRangeLabels takes its own uses on top, so it
    // does not depend on these.
    core::FileUse results(app, app.Results), team(app, app.Team), weights(app, app.Weights), slots(app, app.xRef),
        wrestlers(app, app.wrestlers);
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && !results::StartTourney(app)) return;

    int start = 0, end = 0;
    FirstAndLastBout(app, start, end);

    ui::Window w(app.rt, kBoutLabelsWindow);
    w.open();
    w.setValue(kRangeLabelsStart, start);
    w.setValue(kRangeLabelsEnd, end);
    w.select(kRangeLabelsStart);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kRangeLabelsPrint)) {
            PrintBoutRangeLabels(app, int(w.number(kRangeLabelsStart)), int(w.number(kRangeLabelsEnd)));
            break;
        }
        if (e.accepted(kRangeLabelsClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace printing
