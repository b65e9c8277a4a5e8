/*
 * Finds each first-round bout in two keyed reads: the slot in xRef gives the BIGMATCH number under
 * which Results is then read. The weight class must already be in the Weights buffer. The code
 * here overwrites the xRef and Results buffers without saving them.
 */
#include "core/lookups/first_round_state.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"

namespace core {

FirstRound FirstRoundState(App& app, const char*& failedFile)
{
    FileUse slots(app, app.xRef);
    FileUse matches(app, app.Results);
    // Two lines meet in each match: a 12-entry elimination format counts as 16 lines, so matches 1
    // to 8 are probed.
    const int firstRoundMatches = FormatBracketSize(app) / 2;
    for (int m = 1; m <= firstRoundMatches; ++m) {
        app.xRef.clearBuffer();
        app.xRef.rec.WTCLASS = app.Weights.rec.CLASS;
        app.xRef.rec.MCH = kf::Byte(m);
        app.xRef.rec.TOPBOTTOM = 1;
        int e = app.xRef.get(records::X_XCOMBO);
        if (e == kf::NotFound) continue;
        if (e != kf::Ok) {
            SaveFileError(app);
            failedFile = "xRef";
            return FirstRound::Unreadable;
        }
        app.Results.clearBuffer();
        app.Results.rec.BIGMATCH = kf::Short(app.xRef.rec.BIGMATCH);
        e = app.Results.get(records::RTL_BIGMATCHKEY);
        if (e == kf::NotFound) continue;
        if (e != kf::Ok) {
            SaveFileError(app);
            failedFile = "Results";
            return FirstRound::Unreadable;
        }
        if (app.Results.rec.WRESTLED != 0 || app.Results.rec.INQUEUE != 0) return FirstRound::Begun;
    }
    return FirstRound::Waiting;
}

}  // namespace core
