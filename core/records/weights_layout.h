// Weights: one record per weight class of a tournament, with its own copy of a bracket format
// (the group ROUND:GROUP). Seeding, advancing and printing read this copy, never the catalogue.
#pragma once

#include "format_layout.h"
#include "keyedfile/layout.h"

namespace records {

// The format copy differs from FormatLayout only in FORMATPTR, in the name FORMATNAME and in
// PORTRAIT being text; its tables are FormatTables, declared in stored order by tableFields().
struct Weights : FormatTables {
    kf::Short NUMBER = 0;  // list position; 0 (outside its key) only for a moment while two swap places
    kf::Str<5> CLASS;
    kf::Byte HASSEEDED = 0;  // SeedState
    kf::Str<65> CHAMPPICFILENAME;
    kf::Str<240> COMMENTS;
    // LASTYEAR
    kf::Str<25> CHAMPION;
    kf::Str<65> LASTYEARFILENAME;
    kf::Str<30> SCHOOL;
    // ROUND:GROUP
    kf::Long FORMATPTR = 0;  // record position in Formats
    kf::Str<30> FORMATNAME;
    kf::Byte SIZE = 0;
    kf::Byte SESSIONS = 0;
    kf::Str<10> PORTRAIT;  // "0" = landscape bracket sheet, anything else portrait
    kf::Byte LEGAL = 0;
    // then the tables (FormatTables), closing the group
    kf::Array<kf::Byte, 128> SKIP;

    template <class V>
    void fields(V& v)
    {
        v("NUMBER", NUMBER);
        v("CLASS", CLASS);
        v("HASSEEDED", HASSEEDED);
        v("CHAMPPICFILENAME", CHAMPPICFILENAME);
        v("COMMENTS", COMMENTS);
        v.group("LASTYEAR");
        v("CHAMPION", CHAMPION);
        v("LASTYEARFILENAME", LASTYEARFILENAME);
        v("SCHOOL", SCHOOL);
        v.endGroup();
        v.group("ROUND:GROUP");
        v("FORMATPTR", FORMATPTR);
        v("FORMATNAME", FORMATNAME);
        v("SIZE", SIZE);
        v("SESSIONS", SESSIONS);
        v("PORTRAIT", PORTRAIT);
        v("LEGAL", LEGAL);
        tableFields(v);
        v.endGroup();
        v("SKIP", SKIP);
    }

    friend bool operator==(const Weights&, const Weights&) = default;
};

inline const kf::KeyDecl WT_WEIGHTKEY{"WT:WEIGHTKEY", {{"CLASS"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::KeyDecl WT_WTNUMBERKEY{"WT:WTNUMBERKEY", {{"NUMBER"}}, kf::Unique | kf::Optional};
inline const kf::KeyDecl WT_FORMATKEY{"WT:FORMATKEY", {{"FORMATNAME"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl WeightsFile{"Weights", "WT", {&WT_WEIGHTKEY, &WT_WTNUMBERKEY, &WT_FORMATKEY}};

// WT:HASSEEDED.
namespace SeedState {
enum Value : kf::Byte {
    NotSeeded = 0,
    Seeded = 1,
    MustReseed = 2,  // seeded, then its roster changed
};
}  // namespace SeedState

}  // namespace records
