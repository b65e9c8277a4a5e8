// Seeds: a scratch keyed list, the work list of one weight class during seeding and the list
// of sessions that the by-round windows offer.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct Seeds {
    kf::Byte POSN = 0;  // place in the pick list, 0 once placed; in session lists the session
    kf::Str<30> NAME;
    kf::Str<8> TEAM;
    kf::Long PTR = 0;     // record position of the entry's wrestler, 0 for a "Bye" entry
    kf::Byte KEYNUM = 0;  // seed, position or draw number; 0 = not placed
    kf::Str<20> COMMENT;
    kf::Str<5> REC;  // wins "-" losses, two digits each

    template <class V>
    void fields(V& v)
    {
        v("POSN", POSN);
        v("NAME", NAME);
        v("TEAM", TEAM);
        v("PTR", PTR);
        v("KEYNUM", KEYNUM);
        v("COMMENT", COMMENT);
        v("REC", REC);
    }

    friend bool operator==(const Seeds&, const Seeds&) = default;
};

// Both optional: SD:KEYKEY holds only the entries already numbered, SD:SEEDPOS only those still
// in the pick list.
inline const kf::KeyDecl SD_KEYKEY{"SD:KEYKEY", {{"KEYNUM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl SD_SEEDPOS{"SD:SEEDPOS", {{"POSN"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl SeedsFile{"Seeds", "SD", {&SD_KEYKEY, &SD_SEEDPOS}};

}  // namespace records
