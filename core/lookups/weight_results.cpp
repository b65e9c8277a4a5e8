/*
 * Scans the matches of a class until one shows a result, and repeats that scan for every class to
 * build the list a refusal names. Both scans save the buffer and the walking place first and put
 * them back on the way out, so a caller may be in the middle of its own walk through the same
 * file.
 */
#include "core/lookups/weight_results.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"

namespace core {

WeightResults WeightResultsOf(App& app, std::string_view cls)
{
    FileUse matches(app, app.Results);
    auto& r = app.Results;
    const records::Results kept = r.rec;
    const kf::Place place = r.savePlace();
    r.clearBuffer();
    r.rec.WTCLASS = cls;
    WeightResults found = WeightResults::None;
    int e = r.setFrom(records::RTL_WTMCHKEY);
    // The walk ends with e still Ok when a match is found or another class begins, so only a
    // failed read or the end of the file leaves a code in e.
    while (e == kf::Ok && (e = r.next()) == kf::Ok && kf::equalsNoCase(r.rec.WTCLASS.view(), cls))
        if (r.rec.WRESTLED != 0 || r.rec.INQUEUE != 0) {
            found = WeightResults::Held;
            break;
        }
    if (found == WeightResults::None && e != kf::Ok && e != kf::NoRecord) {
        ShowRetrievalError(app, "Results");
        found = WeightResults::Unreadable;
    }
    r.restorePlace(place);
    r.rec = kept;
    return found;
}

bool WeightsWithResults(App& app, std::vector<std::string>& classes)
{
    classes.clear();
    FileUse weights(app, app.Weights);
    auto& w = app.Weights;
    const records::Weights kept = w.rec;
    const kf::Place place = w.savePlace();
    bool read = true;
    int e = w.set(records::WT_WTNUMBERKEY);
    while (read && e == kf::Ok && (e = w.next()) == kf::Ok) {
        const std::string cls = w.rec.CLASS.str();
        switch (WeightResultsOf(app, cls)) {
        case WeightResults::Held: classes.push_back(cls); break;
        // The inner scan has already shown its message; clearing read ends the loop and also keeps
        // the check below from showing a second one.
        case WeightResults::Unreadable: read = false; break;
        case WeightResults::None: break;
        }
    }
    // With read still true the loop can only have ended on a code other than Ok, and NoRecord is
    // the normal end of the file.
    if (read && e != kf::NoRecord) {
        ShowRetrievalError(app, "Weights");
        read = false;
    }
    w.restorePlace(place);
    w.rec = kept;
    return read;
}

void ShowMustRestartWeights(App& app, const std::vector<std::string>& classes)
{
    std::string named;
    for (const std::string& cls : classes) named += (named.empty() ? "" : ", ") + cls;
    app.rt.message("Must Restart",
                   (classes.size() == 1 ? "Weight " : "Weights ") + named +
                       " must be restarted|Before you can proceed!",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace core
