// How a match ended, in the short words the bracket sheets, the score sheets on the bracket and
// the bout labels print under a bout.
#pragma once

#include "results_layout.h"
#include "value_texts.h"

#include <array>
#include <string>
#include <string_view>

namespace records {

inline constexpr std::array<ValueText, 8> HowEndedAbbreviations{{
    {HowEnded::Decision, "Dec"},
    {HowEnded::MajorDecision, "MajDec"},
    {HowEnded::TechFall, "T-Fall"},
    {HowEnded::Fall, "Fall"},
    {HowEnded::Default, "Dflt"},
    {HowEnded::Disqualification, "Dq"},
    {HowEnded::Forfeit, "Forf"},
    {HowEnded::Prior, "Prior"},
}};

// The abbreviation of RTL:HOWENDED: the table's, the tournament's whole name of its own result
// (MIS:USERDEFINED) for 9, nothing for any other value.
inline std::string HowEndedAbbreviation(int howEnded, std::string_view userDefined)
{
    if (howEnded == HowEnded::UserDefined) return std::string(userDefined);
    return std::string(TextOf(HowEndedAbbreviations, howEnded));
}

}  // namespace records
