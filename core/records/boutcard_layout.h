// BoutCard: the one bout-card record (position 2, no key): the card layout the user chose and,
// while cards print, the card being printed.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct BoutCard {
    kf::Byte FORMAT = 0;  // NamePlacement
    kf::Byte NAMEONLY = 0;
    kf::Byte LANDSCAPE = 0;
    kf::Byte PRNCOMMENT = 0;
    // DATA: the card being printed; [1] top, [2] bottom wrestler
    kf::Short MATCHNUM = 0;
    kf::Str<5> WTCLASS;
    kf::Long TIME = 0;  // time value
    kf::Str<30> ROUND;
    kf::Str<15> MESSAGE;
    kf::Array<kf::Str<25>, 2> WRSNAME;
    kf::Array<kf::Str<30>, 2> WRSSCHOOL;
    kf::Array<kf::Str<25>, 2> WRSCOMMENT;
    kf::Array<kf::Short, 2> WRSNUM;
    // POSITION: inches from the upper-left corner, [1] across, [2] down; [w,*] per wrestler
    kf::Array<kf::Decimal<3, 2>, 2> TRNYNAMEPOS;
    kf::Array<kf::Decimal<3, 2>, 2> TRNYDATEPOS;
    kf::Array<kf::Decimal<3, 2>, 2> MATCHPOS;
    kf::Array<kf::Decimal<3, 2>, 2> WTPOS;
    kf::Array<kf::Decimal<3, 2>, 2> TIMEPOS;
    kf::Array<kf::Decimal<3, 2>, 2> MSGPOS;
    kf::Array<kf::Decimal<3, 2>, 2, 2> NAMEPOS;
    kf::Array<kf::Decimal<3, 2>, 2, 2> SCHOOLPOS;
    kf::Array<kf::Decimal<3, 2>, 2> ROUNDPOS;
    kf::Array<kf::Decimal<3, 2>, 2, 2> WRSCOMMENTPOS;

    template <class V>
    void fields(V& v)
    {
        v("FORMAT", FORMAT);
        v("NAMEONLY", NAMEONLY);
        v("LANDSCAPE", LANDSCAPE);
        v("PRNCOMMENT", PRNCOMMENT);
        v.group("DATA");
        v("MATCHNUM", MATCHNUM);
        v("WTCLASS", WTCLASS);
        v("TIME", TIME);
        v("ROUND", ROUND);
        v("MESSAGE", MESSAGE);
        v("WRSNAME", WRSNAME);
        v("WRSSCHOOL", WRSSCHOOL);
        v("WRSCOMMENT", WRSCOMMENT);
        v("WRSNUM", WRSNUM);
        v.endGroup();
        v.group("POSITION");
        v("TRNYNAMEPOS", TRNYNAMEPOS);
        v("TRNYDATEPOS", TRNYDATEPOS);
        v("MATCHPOS", MATCHPOS);
        v("WTPOS", WTPOS);
        v("TIMEPOS", TIMEPOS);
        v("MSGPOS", MSGPOS);
        v("NAMEPOS", NAMEPOS);
        v("SCHOOLPOS", SCHOOLPOS);
        v("ROUNDPOS", ROUNDPOS);
        v("WRSCOMMENTPOS", WRSCOMMENTPOS);
        v.endGroup();
    }

    friend bool operator==(const BoutCard&, const BoutCard&) = default;
};

inline const kf::FileDecl BoutCardFile{"BoutCard", "BT", {}};

// The file holds its one record here.
inline constexpr long long BoutCardRecordPosition = 2;

// BT:FORMAT.
namespace NamePlacement {
enum Value : kf::Byte {
    Horizontal = 1,
    Vertical = 2,
    CustomPositions = 3,
};
}  // namespace NamePlacement

// The record written when the file is missing or its record cannot be read: everything
// cleared, horizontal names on full landscape cards.
inline BoutCard DefaultBoutCard()
{
    BoutCard card;
    card.FORMAT = NamePlacement::Horizontal;
    card.NAMEONLY = 0;
    card.LANDSCAPE = 1;
    return card;
}

}  // namespace records
