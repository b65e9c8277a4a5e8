// The roster program's identifier file "roster.tps" (label Misc): one record per tourney
// identifier, each naming the team/wrestler file pair a coach keeps for one tournament.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct TourneyId {
    kf::Str<20> NAME;  // the tourney identifier

    template <class V>
    void fields(V& v)
    {
        v("NAME", NAME);
    }

    friend bool operator==(const TourneyId&, const TourneyId&) = default;
};

inline const kf::KeyDecl MIS_MISC_KEY{"MIS:MISC_KEY", {{"NAME"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl TourneyIdFile{"Misc", "MIS", {&MIS_MISC_KEY}};

}  // namespace records
