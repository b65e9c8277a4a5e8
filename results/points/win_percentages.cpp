#include "results/points/win_percentages.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/framed_transaction.h"
#include "results/points/win_loss_records.h"

namespace results {

bool RecalcWinPercentages(core::App& app)
{
    core::FileUse wrestlers(app, app.wrestlers, core::FileUse::Directly);
    auto& w = app.wrestlers;
    // One transaction: a durable commit per wrestler costs seconds for a full tournament, and a
    // failure half-way must leave no wrestler recounted. A file that could not be opened fails
    // here too, reported rather than passed over as done.
    core::FramedTransaction framed(app);
    if (framed.begin({&w}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "wrestlers", "Update");
        return false;
    }
    // The recount joins this transaction, and reports its own failure.
    if (!UpdateWinLossRecords(app)) return false;
    w.clearBuffer();
    int e = w.set();
    while (e == kf::Ok && (e = w.next()) == kf::Ok) {
        const auto& wl = w.rec.WINLOSE;
        const long wins = wl(1, 1) + wl(1, 2);
        const long total = wins + wl(2, 1) + wl(2, 2);
        // Exact to four places: the scaled value rounded half up.
        const long long scaled = total == 0 ? 0 : (wins * 1000000LL * 2 + total) / (2 * total);
        w.rec.WINLOSEPCT.setScaled(scaled);
        if (w.put() != kf::Ok) {
            core::SaveFileError(app);
            framed.abandon();
            core::ShowStandardMessageFor(app, 15, "wrestlers");
            return false;
        }
    }
    if (e != kf::NoRecord) {
        core::SaveFileError(app);
        framed.abandon();
        core::ShowStandardMessageFor(app, 35, "wrestlers");
        return false;
    }
    if (framed.commit() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, "wrestlers");
        return false;
    }
    return true;
}

}  // namespace results
