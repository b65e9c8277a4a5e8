/*
 * Walks the weight classes once in number order and reduces each record to a WeightBracket, adding
 * its matches and bracket size to the summary's totals. Format faults are collected as text
 * instead of stopping the walk, so the caller decides what they mean.
 */
#include "brackets/builders/bracket_summary.h"

#include "core/formats/validate_format.h"
#include "core/lookups/shared_lookups.h"
#include "tourney/weights/format_copy.h"

#include <cstdlib>

namespace brackets {

int CollectWeightBrackets(core::App& app, ForcedByes counting, BracketSummary& summary)
{
    summary = {};
    auto& w = app.Weights;
    w.clearBuffer();
    if (int e = w.set(records::WT_WTNUMBERKEY); e != kf::Ok) return e;
    int e;
    while ((e = w.next()) == kf::Ok) {
        WeightBracket b;
        b.cls = w.rec.CLASS.str();
        b.sessions = w.rec.SESSIONS;
        for (int s = 1; s <= 32; ++s) b.startStop[std::size_t(s - 1)] = {w.rec.STARTSTOP(s, 1), w.rec.STARTSTOP(s, 2)};
        b.size = core::FormatBracketSize(app);
        b.elimination = !records::IsRoundRobinFormat(w.rec.FORMATNAME.view());
        // Guards the index into STARTSTOP: a session count outside 1 to 32 leaves lastMatch at 0,
        // so the class adds no matches to the total.
        const bool sessionsFit = b.sessions >= 1 && b.sessions <= 32;
        const int lastMatch = sessionsFit ? w.rec.STARTSTOP(b.sessions, 2) : 0;
        if (!b.elimination && lastMatch >= 1 && lastMatch <= 255) {
            b.placeFirst = w.rec.WA(1, 1);
            b.placeLast = w.rec.WA(lastMatch, 1) + 1;
        }
        if (counting == ForcedByes::Every || b.elimination)
            for (int line = 1; line <= std::min(b.size, 64); ++line)
                if (w.rec.FORCEBYE(line) != 0) ++b.forcedByes;
        for (const std::string& fault : core::ValidateFormat(tourney::FormatOfWeight(w.rec)))
            summary.faults.push_back("Weight class " + b.cls + ": " + fault);
        summary.largestSize = std::max(summary.largestSize, b.size);
        summary.matchTotal += std::max(lastMatch, 0);
        summary.weights.push_back(std::move(b));
    }
    // NoRecord only means the walk reached its end; a file without weight classes gives Ok and an
    // empty summary.
    return e == kf::NoRecord ? kf::Ok : e;
}

}  // namespace brackets
