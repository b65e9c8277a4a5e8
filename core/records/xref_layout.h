// xRef: the bracket slots, one record per side of every match and of every place slot of each
// weight class; a slot holds the wrestler who stands on that bracket line.
#pragma once

#include "format_layout.h"
#include "keyedfile/layout.h"

#include <string_view>

namespace records {

struct XRef {
    kf::Long BIGMATCH = 0;  // bout number of the slot's match; 0 for place slots
    kf::Byte MCH = 0;       // match number in the format, or a PlaceSlot
    kf::Str<5> WTCLASS;
    kf::Long WRSNUM = 0;    // SlotWrestler
    kf::Str<8> TEAM;
    kf::Byte TOPBOTTOM = 0; // Side

    template <class V>
    void fields(V& v)
    {
        v("BIGMATCH", BIGMATCH);
        v("MCH", MCH);
        v("WTCLASS", WTCLASS);
        v("WRSNUM", WRSNUM);
        v("TEAM", TEAM);
        v("TOPBOTTOM", TOPBOTTOM);
    }

    friend bool operator==(const XRef&, const XRef&) = default;
};

inline const kf::KeyDecl X_XCOMBO{"X:XCOMBO", {{"WTCLASS"}, {"MCH"}, {"TOPBOTTOM"}}, kf::Dup | kf::Optional | kf::NoCase};
// Optional, so bye slots (0) are not in it.
inline const kf::KeyDecl X_XWRS{"X:XWRS", {{"WRSNUM"}}, kf::Dup | kf::Optional};
inline const kf::KeyDecl X_XTEAMKEY{"X:XTEAMKEY", {{"TEAM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl X_XWTKEY{"X:XWTKEY", {{"WTCLASS"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl XRefFile{"xRef", "X", {&X_XCOMBO, &X_XWRS, &X_XTEAMKEY, &X_XWTKEY}};

// X:WRSNUM: the record position of a wrestlers record, or one of these. Because 32766 and
// 32767 are reserved, no wrestler may ever stand at those record positions.
namespace SlotWrestler {
inline constexpr kf::Long ByeMarker = 0;
inline constexpr kf::Long SlotNotFilled = 32766;  // every slot at creation and after a restart
inline constexpr kf::Long SlotForfeit = 32767;    // what a double forfeit sends on
inline constexpr std::string_view ForfeitName = "Forfeit";  // shown without a team

constexpr bool HoldsWrestler(kf::Long slot) { return slot > 0 && slot != SlotNotFilled && slot != SlotForfeit; }
}  // namespace SlotWrestler

}  // namespace records
