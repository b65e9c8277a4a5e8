// WrestlerLayout: the wrestler record shared by wrestlers, the pre-entry wrestler file
// (Imp_Wrs) and the wrestler file of an exchanged pair; the files differ in their keys, and
// Imp_Wrs calls the percentage column WONLOSTPCT.
#pragma once

#include "keyedfile/layout.h"

#include <string_view>

namespace records {

struct WrestlerLayout {
    kf::Str<5> WEIGHT;
    kf::Str<22> NAME;  // "Bye" marks an empty bracket line
    kf::Str<8> TEAM;
    kf::Str<25> COMMENT;
    kf::Str<4> YEAR;
    kf::Byte SCORER = 0;
    kf::Array<kf::Byte, 2, 2> WINLOSE;  // [1,*] wins, [2,*] losses; [*,1] brought in, [*,2] this tournament
    kf::Decimal<7, 4> WINLOSEPCT;
    kf::Str<65> PICTUREFILENAME;
    // SEEDING
    kf::Byte SD_AUTO = 0;
    kf::Byte SD_MANUAL = 0;

    template <class V>
    void fields(V& v)
    {
        fieldsNamed(v, "WINLOSEPCT");
    }

    // The one declaration, with the name the file gives its percentage column.
    template <class V>
    void fieldsNamed(V& v, const char* pctName)
    {
        v("WEIGHT", WEIGHT);
        v("NAME", NAME);
        v("TEAM", TEAM);
        v("COMMENT", COMMENT);
        v("YEAR", YEAR);
        v("SCORER", SCORER);
        v("WINLOSE", WINLOSE);
        v(pctName, WINLOSEPCT);
        v("PICTUREFILENAME", PICTUREFILENAME);
        v.group("SEEDING");
        v("SD:AUTO", SD_AUTO);
        v("SD:MANUAL", SD_MANUAL);
        v.endGroup();
    }

    friend bool operator==(const WrestlerLayout&, const WrestlerLayout&) = default;
};

// The pre-entry wrestler: the same record, whose percentage column is WONLOSTPCT (nothing
// reads it). Converts both ways, so a wrestler moves between the files by assignment.
struct ImpWrestlerLayout : WrestlerLayout {
    ImpWrestlerLayout() = default;
    explicit ImpWrestlerLayout(const WrestlerLayout& w) : WrestlerLayout(w) {}
    ImpWrestlerLayout& operator=(const WrestlerLayout& w)
    {
        WrestlerLayout::operator=(w);
        return *this;
    }

    template <class V>
    void fields(V& v)
    {
        fieldsNamed(v, "WONLOSTPCT");
    }

    friend bool operator==(const ImpWrestlerLayout&, const ImpWrestlerLayout&) = default;
};

// wrestlers: the bracket lines of one tournament.
inline const kf::KeyDecl WRS_TEAMKEY{"WRS:TEAMKEY", {{"TEAM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl WRS_WEIGHTKEY{"WRS:WEIGHTKEY", {{"WEIGHT"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl WRS_MANUALKEY{"WRS:MANUALKEY", {{"WEIGHT"}, {"SD:MANUAL"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl WRS_AUTOKEY{"WRS:AUTOKEY", {{"WEIGHT"}, {"SD:AUTO"}}, kf::Dup | kf::Optional | kf::NoCase};
// Best percentage first within a weight class.
inline const kf::KeyDecl WRS_RECORDKEY{"WRS:RECORDKEY", {{"WEIGHT"}, {"WINLOSEPCT", kf::Desc}},
                                       kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl WrestlersFile{"wrestlers",
                                        "WRS",
                                        {&WRS_TEAMKEY, &WRS_WEIGHTKEY, &WRS_MANUALKEY, &WRS_AUTOKEY, &WRS_RECORDKEY}};

// Imp_Wrs: the pre-entry wrestlers, shared by all tournaments (record type ImpWrestlerLayout).
// I_WRS:WTKEY is not optional: wrestlers with a blank weight class are in it too.
inline const kf::KeyDecl I_WRS_TEAMKEY{"I_WRS:TEAMKEY", {{"TEAM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl I_WRS_WTKEY{"I_WRS:WTKEY", {{"WEIGHT"}}, kf::Dup | kf::NoCase};
inline const kf::FileDecl ImpWrsFile{"Imp_Wrs", "I_WRS", {&I_WRS_TEAMKEY, &I_WRS_WTKEY}};

// The wrestler file of an exchanged pair, as this program declares it.
inline const kf::KeyDecl L_WRS_TEAMKEY{"L_WRS:TEAMKEY", {{"TEAM"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl L_WRS_WTKEY{"L_WRS:WTKEY", {{"WEIGHT"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl PairWrestlerFile{"wrestlers", "L_WRS", {&L_WRS_TEAMKEY, &L_WRS_WTKEY}};

// The same file as the roster program declares it. Stored key names leave out the prefix, so
// this declaration and the one above read each other's files.
inline const kf::KeyDecl WRS_WTKEY{"WRS:WTKEY", {{"WEIGHT"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl RosterWrestlerFile{"wrestlers", "WRS", {&WRS_TEAMKEY, &WRS_WTKEY}};

inline constexpr std::string_view ByeName = "Bye";

// A wrestler record is a bye when UPPER(CLIP(name)) is "BYE".
inline bool IsByeName(std::string_view name)
{
    return kf::upper(kf::clip(name)) == "BYE";
}

}  // namespace records
