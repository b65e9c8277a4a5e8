// TeamLayout: the team record shared by Team, the pre-entry team file and the team file of an
// exchanged pair; the files differ only in their keys.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct TeamLayout {
    kf::Str<40> NAME;
    kf::Str<8> ABBRV;
    // SCHOOL
    kf::Str<30> CITY;
    kf::Str<2> STATE;
    kf::Str<15> NICKNAME;
    kf::Str<15> COLORS;
    kf::Str<25> PRINCIPAL;
    kf::Str<25> SUPERINTENDENT;
    kf::Short ENROLLMENT = 0;
    kf::Str<25> HEADCOACH;
    kf::Array<kf::Str<25>, 2> ASSTCOACH;
    kf::Str<65> TEAMPICFILENAME;
    kf::Str<65> COACHPICFILENAME;
    // SCORING
    kf::Decimal<9, 2> SCORE;
    kf::Decimal<5, 1> DEDUCTPTS;
    kf::Decimal<7, 2> ADJUSTPTS;
    kf::Byte TMWARNING = 0;
    kf::Byte HASNONSCORER = 0;
    kf::Array<kf::Short, 8> PLACEWINNERS;

    kf::Memo<1000> COMMENT;

    template <class V>
    void fields(V& v)
    {
        v("NAME", NAME);
        v("ABBRV", ABBRV);
        v.group("SCHOOL");
        v("CITY", CITY);
        v("STATE", STATE);
        v("NICKNAME", NICKNAME);
        v("COLORS", COLORS);
        v("PRINCIPAL", PRINCIPAL);
        v("SUPERINTENDENT", SUPERINTENDENT);
        v("ENROLLMENT", ENROLLMENT);
        v("HEADCOACH", HEADCOACH);
        v("ASSTCOACH", ASSTCOACH);
        v("TEAMPICFILENAME", TEAMPICFILENAME);
        v("COACHPICFILENAME", COACHPICFILENAME);
        v.endGroup();
        v.group("SCORING");
        v("SCORE", SCORE);
        v("DEDUCTPTS", DEDUCTPTS);
        v("ADJUSTPTS", ADJUSTPTS);
        v("TMWARNING", TMWARNING);
        v("HASNONSCORER", HASNONSCORER);
        v("PLACEWINNERS", PLACEWINNERS);
        v.endGroup();
        v("COMMENT", COMMENT);
    }

    friend bool operator==(const TeamLayout&, const TeamLayout&) = default;
};

// A new team starts with no score of its own: the scoring fields belong to the tournament
// and the team they were won for.
inline void ClearTeamScoring(TeamLayout& t)
{
    kf::clearGroup(t, "SCORING");
}

// Team: the teams of one tournament.
inline const kf::KeyDecl TM_TMSCOREKEY{"TM:TMSCOREKEY", {{"SCORE", kf::Desc}}, kf::Dup | kf::NoCase};
inline const kf::KeyDecl TM_TMABBRVKEY{"TM:TMABBRVKEY", {{"ABBRV"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl TeamFile{"Team", "TM", {&TM_TMSCOREKEY, &TM_TMABBRVKEY}};

// Imp_Team: the pre-entry teams, shared by all tournaments.
inline const kf::KeyDecl IMT_TMABBRVKEY{"IMT:TMABBRVKEY", {{"ABBRV"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl ImpTeamFile{"Imp_Team", "IMT", {&IMT_TMABBRVKEY}};

// The team file of an exchanged pair, as this program declares it.
inline const kf::KeyDecl LMT_TMABBRVKEY{"LMT:TMABBRVKEY", {{"ABBRV"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::FileDecl PairTeamFile{"Team", "LMT", {&LMT_TMABBRVKEY}};

// The same file as the roster program declares it. Stored key names leave out the prefix, so
// this declaration and the one above read each other's files.
inline const kf::FileDecl RosterTeamFile{"Team", "TM", {&TM_TMABBRVKEY}};

}  // namespace records
