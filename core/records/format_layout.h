// FormatLayout: a bracket format of the catalogue (Formats) and of a custom format file,
// with the tables a weight class copies from it, and the values stored in those tables.
#pragma once

#include "keyedfile/layout.h"

#include <array>
#include <string_view>

namespace records {

// The tables of a bracket format. The catalogue record and a weight class's copy of its
// format hold them alike, in the same order and types, so they are declared here once and a
// weight class takes them over with one assignment.
struct FormatTables {
    kf::Array<kf::Short, 32, 2> STARTSTOP;  // [s,1] first, [s,2] last match of session s
    kf::Array<kf::Str<30>, 32> SSNNAME;
    kf::Array<kf::Byte, 255, 2> WA;          // winner's match and side; a PlaceSlot means a place
    kf::Array<kf::Byte, 255, 2> LA;          // loser's match and side; [m,1] 0 = out
    kf::Array<kf::Byte, 255> AD;             // AdvancementCategory
    kf::Array<kf::Byte, 255> AUTO;           // linked match, 0 = none
    kf::Array<kf::Byte, 255, 2> PLACE;       // place of winner and loser, 0 = none
    kf::Array<kf::Short, 255> SPACE;         // per layout line: bit c - 1 = connector in column c
    kf::Array<kf::Byte, 255, 15, 2> POSN;    // per layout line and column: LayoutCode and side
    kf::Array<kf::Byte, 64> FORCEBYE;
    kf::Short LINES = 0;
    kf::Array<kf::Byte, 8> PAGEBRK;
    kf::Byte MAXWIDE = 0;
    kf::Byte MAINCOL = 0;

    template <class V>
    void tableFields(V& v)
    {
        v("STARTSTOP", STARTSTOP);
        v("SSNNAME", SSNNAME);
        v("WA", WA);
        v("LA", LA);
        v("AD", AD);
        v("AUTO", AUTO);
        v("PLACE", PLACE);
        v("SPACE", SPACE);
        v("POSN", POSN);
        v("FORCEBYE", FORCEBYE);
        v("LINES", LINES);
        v("PAGEBRK", PAGEBRK);
        v("MAXWIDE", MAXWIDE);
        v("MAINCOL", MAINCOL);
    }

    friend bool operator==(const FormatTables&, const FormatTables&) = default;
};

struct FormatLayout : FormatTables {
    kf::Str<30> NAME;  // "04:WB 3rd": bracket size, colon, name
    kf::Byte SIZE = 0;
    kf::Byte SESSIONS = 0;
    kf::Byte PORTRAIT = 0;  // 0 = landscape bracket sheet
    kf::Byte LEGAL = 0;

    template <class V>
    void fields(V& v)
    {
        v("NAME", NAME);
        v("SIZE", SIZE);
        v("SESSIONS", SESSIONS);
        v("PORTRAIT", PORTRAIT);
        v("LEGAL", LEGAL);
        tableFields(v);
    }

    friend bool operator==(const FormatLayout&, const FormatLayout&) = default;
};

// Formats: the catalogue, shared by all tournaments; the record at position 2 is the default.
inline const kf::KeyDecl RND_FORMATKEY{"RND:FORMATKEY", {{"NAME"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl FormatsFile{"Formats", "RND", {&RND_FORMATKEY}};

// A custom format file (".CUS"): one format at position 2. It carries the catalogue's label
// too, so one file kind serves both and a custom file reads like a one-format catalogue.
inline const kf::KeyDecl CUS_BRACKETKEY{"CUS:BRACKETKEY", {{"NAME"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl CustomFormatFile{"Formats", "CUS", {&CUS_BRACKETKEY}};

// A format whose name reads "Round" in characters 4 to 8 is a round-robin format.
constexpr bool IsRoundRobinFormat(std::string_view formatName)
{
    return formatName.size() >= 8 && formatName.substr(3, 5) == "Round";
}

// A session whose first match number is negative is not used, whatever its last one holds.
inline bool SessionUsed(const FormatTables& format, int session)
{
    return format.STARTSTOP(session, 1) >= 0;
}

// The side of a slot: in WA/LA [m,2], X:TOPBOTTOM and the winner of a match.
namespace Side {
enum Value : kf::Byte {
    Top = 1,
    Bottom = 2,
};
}  // namespace Side

// An odd bracket line is a top side.
constexpr Side::Value SideOfLine(int line) { return line % 2 != 0 ? Side::Top : Side::Bottom; }

// AD per match: which advancement points a win earns (the index into MIS:ADPTS).
namespace AdvancementCategory {
enum Value : kf::Byte {
    NoPoints = 0,
    Consolation = 1,
    Championship = 2,
};
}  // namespace AdvancementCategory

// Pseudo-matches that stand for places, as the match in X:MCH and as targets in WA and LA.
// Place p lies in match 250 + (p + 1) div 2, on the top side when p is odd.
namespace PlaceSlot {
inline constexpr kf::Byte FirstSecond = 251;
inline constexpr kf::Byte ThirdFourth = 252;
inline constexpr kf::Byte FifthSixth = 253;
inline constexpr kf::Byte SeventhEighth = 254;
constexpr bool IsPlaceSlot(int match) { return match >= FirstSecond && match <= SeventhEighth; }
}  // namespace PlaceSlot

struct SlotSide {
    kf::Byte match = 0;
    kf::Byte side = 0;
    friend constexpr bool operator==(const SlotSide&, const SlotSide&) = default;
};

// The place slot of place 1..8; {0, 0} for any other place.
constexpr SlotSide PlaceSlotOfPlace(int place)
{
    if (place < 1 || place > 8) return {};
    return {kf::Byte(250 + (place + 1) / 2), kf::Byte(place % 2 != 0 ? Side::Top : Side::Bottom)};
}

// The place a place slot's side stands for; 0 when it is no place slot.
constexpr int PlaceOfSlot(int match, int side)
{
    if (!PlaceSlot::IsPlaceSlot(match) || (side != Side::Top && side != Side::Bottom)) return 0;
    return (match - 250) * 2 - (side == Side::Top ? 1 : 0);
}

// POSN[line, col, 1]: what a cell of the bracket drawing shows.
namespace LayoutCode {
inline constexpr kf::Byte Nothing = 0;
inline constexpr kf::Byte NothingEither = 255;
inline constexpr kf::Byte PlaceWinnersHeading = 250;
inline constexpr std::string_view PlaceWinnersHeadingText = "- Place Winners -";

struct PlaceLabels {
    kf::Byte slot;
    std::string_view top, bottom;
};
inline constexpr std::array<PlaceLabels, 4> placeLabels{{
    {PlaceSlot::FirstSecond, "Champion", "RunnerUp"},
    {PlaceSlot::ThirdFourth, "3rd Place", "4th Place"},
    {PlaceSlot::FifthSixth, "5th Place", "6th Place"},
    {PlaceSlot::SeventhEighth, "7th Place", "8th Place"},
}};

constexpr bool DrawsNothing(int code) { return code == Nothing || code == NothingEither; }
constexpr bool IsMatchSlot(int code) { return code >= 1 && code <= 249; }

// The label of a place cell (code 251..254, side 1 or 2); empty for any other cell.
constexpr std::string_view PlaceLabel(int code, int side)
{
    for (const PlaceLabels& p : placeLabels)
        if (p.slot == code) return side == Side::Top ? p.top : side == Side::Bottom ? p.bottom : std::string_view{};
    return {};
}
}  // namespace LayoutCode

}  // namespace records
