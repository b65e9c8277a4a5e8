#include "printing/bout_cards/bout_card_run.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "printing/bout_cards/fill_bout_card.h"
#include "results/queue/start_tourney.h"

namespace printing {

bool ReadyToPrintBoutCards(core::App& app)
{
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && !results::StartTourney(app)) return false;
    const long long queued = app.Results.records(records::RTL_QUEUEKEY);
    if (queued > 0) return true;
    if (queued < 0) {
        core::ShowRetrievalError(app, "Results");
        return false;
    }
    app.rt.message("W A R N I N G !!", "No Bout Cards to Print ", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

bool MatchLeftOut(const records::Weights& weight, int match)
{
    return match >= 1 && match <= int(weight.SKIP.count) && weight.SKIP(match) != 0;
}

bool BoutCardRun::fail(const char* label, long message)
{
    core::SaveFileError(app_);
    core::ShowStandardMessageFor(app_, message, label);
    failed_ = true;
    return false;
}

bool BoutCardRun::printBout()
{
    if (failed_ || job_.stopped()) return false;
    // A bout whose weight class cannot be read would print another class's rounds.
    if (!core::LoadResultWeight(app_)) return fail("Weights", 35);
    if (MatchLeftOut(app_.Weights.rec, app_.Results.rec.MCH)) return true;
    if (!streaming_) {
        if (app_.BoutCard.stream() != kf::Ok) return fail("BoutCard", 15);
        streaming_ = true;
    }
    // A card whose data did not reach the file would print the card before it.
    if (!FillBoutCard(app_)) {
        core::ShowStandardMessageFor(app_, 15, "BoutCard");
        failed_ = true;
        return false;
    }
    PrintBoutCard(app_, job_);
    return !job_.stopped();
}

void BoutCardRun::finish()
{
    // A run that already told of a failure of the file says nothing more of it.
    if (streaming_ && app_.BoutCard.flush() != kf::Ok && !failed_) {
        core::SaveFileError(app_);
        core::ShowStandardMessageFor(app_, 15, "BoutCard");
    }
    streaming_ = false;
    job_.finish();
}

}  // namespace printing
