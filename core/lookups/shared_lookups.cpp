#include "core/lookups/shared_lookups.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/framed_transaction.h"

namespace core {

kf::Byte FormatBracketSize(const App& app)
{
    const kf::Byte size = app.Weights.rec.SIZE;
    if (records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view())) return size;
    switch (size) {
    case 12: return 16;
    case 24: return 32;
    case 48: return 64;
    default: return size;
    }
}

bool LoadResultWeight(App& app)
{
    if (app.Weights.rec.CLASS == app.Results.rec.WTCLASS) return true;
    FileUse weights(app, app.Weights, FileUse::Directly);
    // A failed read must not leave the buffer naming one class over another's format tables.
    const auto kept = app.Weights.rec;
    app.Weights.rec.CLASS = app.Results.rec.WTCLASS.view();
    if (app.Weights.get(records::WT_WEIGHTKEY) == kf::Ok) return true;
    app.Weights.rec = kept;
    return false;
}

std::string WrestlerPlaceText(App& app, long wrestler)
{
    FileUse slots(app, app.xRef, FileUse::Directly);
    app.xRef.clearBuffer();
    app.xRef.rec.WRSNUM = wrestler;
    if (app.xRef.setFrom(records::X_XWRS) != kf::Ok) return {};
    for (;;) {
        if (app.xRef.next() != kf::Ok) return {};
        if (app.xRef.rec.WRSNUM != wrestler) return {};
        if (app.xRef.rec.MCH >= 250) break;
    }
    const bool top = app.xRef.rec.TOPBOTTOM == 1;
    switch (app.xRef.rec.MCH) {
    case 251: return top ? "1st Place" : "2nd Place";
    case 252: return top ? "3rd Place" : "4th Place";
    case 253: return app.Misc.rec.SKIP5TH == 0 ? (top ? "5th Place" : "6th Place") : "";
    case 254: return app.Misc.rec.SKIP7TH == 0 ? (top ? "7th Place" : "8th Place") : "";
    default: return {};
    }
}

bool RecalcWinPercentages(App& app)
{
    FileUse wrestlers(app, app.wrestlers, FileUse::Directly);
    auto& w = app.wrestlers;
    // One transaction: a durable commit per wrestler costs seconds for a full tournament, and a
    // failure half-way must leave no wrestler recounted. A file that could not be opened fails
    // here too, reported rather than passed over as done.
    FramedTransaction framed(app);
    if (framed.begin({&w}) != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessage(app, 34, "wrestlers", "Update");
        return false;
    }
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
            SaveFileError(app);
            framed.abandon();
            ShowStandardMessageFor(app, 15, "wrestlers");
            return false;
        }
    }
    if (e != kf::NoRecord) {
        SaveFileError(app);
        framed.abandon();
        ShowStandardMessageFor(app, 35, "wrestlers");
        return false;
    }
    if (framed.commit() != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessageFor(app, 15, "wrestlers");
        return false;
    }
    return true;
}

void TeamScoringDisabledNotice(App& app)
{
    app.rt.message("N O T I C E", "Team Scoring Disabled!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

ThumbSteps SetupThumbSteps(double low, double high)
{
    return ThumbSteps{low, high, (high - low) / 99, 0};
}

double NextThumbStep(ThumbSteps& steps)
{
    const int n = ++steps.taken;
    if (n == 1) return steps.low;
    if (n == 100) return steps.high;
    return steps.low + steps.step * (n - 1);
}

}  // namespace core
