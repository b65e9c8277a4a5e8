/*
 * Maps a how-ended code to its short text, testing two special cases before a table lookup.
 */
#include "reports/result_abbreviation.h"

#include "core/records/value_texts.h"

namespace reports {

std::string ResultAbbreviation(const core::App& app, int howEnded, ResultFamily family)
{
    using namespace records::HowEnded;
    static constexpr std::array<records::ValueText, 8> table{{
        {Decision, "Dec"},
        {MajorDecision, "M-Dec"},
        {TechFall, "T-Fall"},
        {Fall, "Fall"},
        {Default, "Def"},
        {Disqualification, "DQ"},
        {Forfeit, "Forf"},
        {Prior, "P-Dec"},
    }};
    if (howEnded == UserDefined) return app.Misc.rec.USERABBRV.str();
    // The table holds only "Forf" for a forfeit, so a team's list must be answered before the
    // lookup.
    if (howEnded == Forfeit && family == ResultFamily::TeamWrestlers) return "Frft";
    return std::string(records::TextOf(table, howEnded));
}

}  // namespace reports
