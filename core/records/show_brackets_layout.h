// ShowBrackets: a scratch file of numbered lines (print spool, bracket-drawing lines, the
// seeding chart, two-column lists), created, filled, shown and removed by each user.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct ShowBrackets {
    kf::Short NUM = 0;  // line number
    kf::Str<60> WTCLASS;   // page caption carried by the line
    kf::Str<40> TRNYNAME;
    kf::Str<40> TRNYDATE;
    kf::Short PAGEBREAK = 0;  // a report starts a new page when it changes
    kf::Array<kf::Str<40>, 15> LINE;
    kf::Array<kf::Str<1>, 10> VERT;  // line-drawing character at each column's right edge
    kf::Array<kf::Byte, 15> HLINE;
    kf::Array<kf::Byte, 15> VLINE;
    kf::Str<255> BIG_LINE;  // one whole line of a spooled list
    kf::Array<kf::Byte, 16> PRINTHOR;
    kf::Array<kf::Byte, 16> PRINTVERT;

    template <class V>
    void fields(V& v)
    {
        v("NUM", NUM);
        v("WTCLASS", WTCLASS);
        v("TRNYNAME", TRNYNAME);
        v("TRNYDATE", TRNYDATE);
        v("PAGEBREAK", PAGEBREAK);
        v("LINE", LINE);
        v("VERT", VERT);
        v("HLINE", HLINE);
        v("VLINE", VLINE);
        v("BIG:LINE", BIG_LINE);
        v("PRINTHOR", PRINTHOR);
        v("PRINTVERT", PRINTVERT);
    }

    friend bool operator==(const ShowBrackets&, const ShowBrackets&) = default;
};

inline const kf::KeyDecl SHO_SHOWKEY{"SHO:SHOWKEY", {{"NUM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl ShowBracketsFile{"ShowBrackets", "SHO", {&SHO_SHOWKEY}};

}  // namespace records
