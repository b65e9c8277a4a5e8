/*
 * Works out the INQUEUE flag of matches from their slots in xRef and stores it in Results.
 * SetMatchQueueFlag judges the one match in the Results buffer, RebuildWeightQueue feeds it the
 * unwrestled matches of a class session by session, and RebuildEveryWeightQueue collects the class
 * names first and then rebuilds class after class. They work through the shared record buffers, so
 * the weight class must be in the Weights buffer before a match is judged.
 */
#include "results/queue/weight_queue.h"

#include "results/advancing/format_copy_rules.h"

#include <limits>
#include <string>
#include <vector>

namespace results {

int SetMatchQueueFlag(StepFiles& files)
{
    core::App& app = files.app();
    auto& r = app.Results;
    const int m = r.rec.MCH;
    bool filled = true;
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (const int e = files.readSlot(m, side); e != kf::Ok) return e;
        const kf::Long value = app.xRef.rec.WRSNUM;
        if (value == records::SlotWrestler::SlotNotFilled || value == records::SlotWrestler::ByeMarker) {
            filled = false;
            break;
        }
    }
    const kf::Byte queued = filled && r.rec.WRESTLED == 0 && !KeptOutOfQueue(app.Weights.rec, app.Misc.rec, m) ? 1 : 0;
    // An unchanged flag is not written, so a rebuild stores just the matches whose flag differs.
    if (r.rec.INQUEUE == queued) return kf::Ok;
    r.rec.INQUEUE = queued;
    return files.write(r);
}

int RebuildWeightQueue(StepFiles& files, std::string_view weightClass)
{
    core::App& app = files.app();
    auto& r = app.Results;
    // Both are taken before readMatch moves the file: the position to read the caller's record
    // again, the place to let a caller's walk go on.
    const kf::FileBase::Position remembered = r.position();
    const kf::Place place = r.savePlace();
    r.rec.WTCLASS = weightClass;
    if (const int e = files.readMatchWeight(); e != kf::Ok) return e;
    const records::Weights& w = app.Weights.rec;
    for (int s = 1; s <= w.SESSIONS && s <= 32; ++s) {
        if (EmptySession(w, s)) continue;
        for (int m = w.STARTSTOP(s, 1); m <= w.STARTSTOP(s, 2); ++m) {
            if (const int e = files.readMatch(m); e != kf::Ok) return e;
            if (r.rec.WRESTLED != 0) {
                if (r.rec.INQUEUE == 0) continue;
                r.rec.INQUEUE = 0;
                if (const int e = files.write(r); e != kf::Ok) return e;
            } else if (const int e = SetMatchQueueFlag(files); e != kf::Ok) {
                return e;
            }
        }
    }
    // The record current before, as it is stored now.
    if (remembered != 0 && r.getAt(remembered) != kf::Ok) return files.fail(r);
    r.restorePlace(place);
    return kf::Ok;
}

int RebuildEveryWeightQueue(StepFiles& files)
{
    auto& r = files.app().Results;
    // The classes that have matches, one read each: past the last match a class can have lies
    // the next class's first.
    std::vector<std::string> classes;
    {
        // The inner scope gives Results back before the rebuilding starts, so RebuildWeightQueue
        // remembers the caller's record and not the last one of this walk.
        KeptResults kept(files.app());
        r.clearBuffer();
        for (;;) {
            if (r.setFrom(records::RTL_WTMCHKEY) != kf::Ok) return files.fail(r);
            const int e = r.next();
            if (e == kf::NoRecord) break;
            if (e != kf::Ok) return files.fail(r);
            classes.push_back(r.rec.WTCLASS.str());
            r.rec.MCH = std::numeric_limits<kf::Short>::max();
        }
    }
    for (const std::string& cls : classes)
        if (const int e = RebuildWeightQueue(files, cls); e != kf::Ok) return e;
    return kf::Ok;
}

}  // namespace results
