// Misc: one record per tournament, with its options, point tables, contact block and the
// championship facts of this year and last year; shared by all tournaments.
#pragma once

#include "keyedfile/layout.h"
#include "value_texts.h"

namespace records {

// A plain record whose groups exist only in fields(): the members of FIRSTROUND, CONTACT, THISYEAR
// and LASTYEAR lie flat here. A default-constructed record holds zeros, which are not in every
// case the choices of a new tournament (see SeedMethod and TourneyKind).
struct Misc {
    kf::Str<60> NAME;
    kf::Str<40> LOCATION;
    kf::Str<30> DATE;
    // Ties other records to this tournament, as PHO:TOURNEYNUM does, so changing it cuts off the
    // photos filed under the old number.
    kf::Short TOURNEYNUM = 0;
    kf::Str<65> LOGOFILENAME;
    kf::Byte DOUBLEBONUS = 0;
    kf::Array<kf::Decimal<7, 2>, 3> ADPTS;     // by AdvancementCategory
    // Subscripts run from 1, so the nine elements serve Decision (1) to UserDefined (9). NoResult
    // (0) has no element and must be ruled out before indexing.
    kf::Array<kf::Decimal<7, 2>, 9> BONUSPTS;  // by HowEnded
    // The same 1..8 that PlaceSlotOfPlace() accepts. A ninth place would not only need another
    // element: its slot would be 250 + 10 / 2 = 255, which the layout already uses as
    // NothingEither.
    kf::Array<kf::Decimal<7, 2>, 8> PLACEPTS;  // 1st..8th place
    kf::Byte NUMPLACES = 0;
    // Printed under a bout by HowEndedAbbreviation() when HOWENDED is 9, uncut, so all ten
    // characters may appear there.
    kf::Str<10> USERDEFINED;
    kf::Str<2> USERABBRV;
    kf::Byte AUTOSEED = 0;  // SeedMethod
    kf::Byte RANDOMIZEBYES = 0;
    kf::Byte STATUS = 0;    // TourneyStatus
    kf::Byte OPENTRNY = 0;  // TourneyKind
    kf::Byte TEAMSCORES = 0;
    kf::Byte SHOWBYES = 0;
    kf::Byte FORFEITBYES = 0;
    kf::Byte SKIP5TH = 0;
    kf::Byte SKIP7TH = 0;
    kf::Byte ALLSAMEFORMAT = 0;
    kf::Array<kf::Long, 2> VERSIONNUM;
    kf::Byte BRKPRINTYEAR = 0;
    kf::Byte BRKPRINTRECORD = 0;
    // Not a time value: AddMinutes() takes this unit, while a time value counts hundredths, 180000
    // for 30 minutes.
    kf::Short RESTTIME = 0;  // minutes
    // FIRSTROUND
    kf::Byte FIRSTADPTS = 0;
    kf::Byte FIRSTBONUSPTS = 0;
    kf::Byte FIRSTADVANCE = 0;
    // CONTACT
    kf::Str<65> TOURNEYMGR;
    kf::Str<65> ORGANIZATION;
    kf::Str<30> ADDRESS1;
    kf::Str<30> ADDRESS2;
    kf::Str<25> CITY;
    kf::Str<2> STATE;
    // Being a number, it keeps no leading zero: 02134 is held as 2134.
    kf::Long ZIP = 0;
    kf::Decimal<11, 2> PHONE;
    kf::Decimal<11, 2> FAX;
    kf::Str<65> EMAIL;
    // THISYEAR
    kf::Str<25> NOW_OUTSTANDINGWRESTLER;
    kf::Str<20> NOW_SCHOOL;
    kf::Str<30> NOW_TEAMCHAMPION;
    kf::Decimal<7, 2> NOW_POINTS;
    kf::Str<25> NOW_FFWRESTLER;
    kf::Long NOW_FFTIME = 0;  // time value
    kf::Str<65> OUTSTANDINGPICFILENAME;
    // LASTYEAR
    kf::Str<25> LAS_OUTSTANDINGWRESTLER;
    // Five characters longer than NOW_SCHOOL, so a school carried from this year to last year
    // fits, but not necessarily the other way. The fastest-changing facts, NOW_FFWRESTLER,
    // NOW_FFTIME and the picture name, have no counterpart in this group.
    kf::Str<25> LAS_SCHOOL;
    kf::Str<30> LAS_TEAMCHAMPION;
    kf::Decimal<7, 2> LAS_POINTS;

    kf::Memo<1000> NOTES;
    kf::Memo<1000> PRESSRELEASE;

    // Hands each member to the visitor under its stored name, in declaration order. A new member
    // needs its own call here, inside the right group; otherwise operator== compares it but no
    // visitor meets it. The names differ from the C++ ones where a colon stands for the
    // underscore, as in NOW:POINTS.
    template <class V>
    void fields(V& v)
    {
        v("NAME", NAME);
        v("LOCATION", LOCATION);
        v("DATE", DATE);
        v("TOURNEYNUM", TOURNEYNUM);
        v("LOGOFILENAME", LOGOFILENAME);
        v("DOUBLEBONUS", DOUBLEBONUS);
        v("ADPTS", ADPTS);
        v("BONUSPTS", BONUSPTS);
        v("PLACEPTS", PLACEPTS);
        v("NUMPLACES", NUMPLACES);
        v("USERDEFINED", USERDEFINED);
        v("USERABBRV", USERABBRV);
        v("AUTOSEED", AUTOSEED);
        v("RANDOMIZEBYES", RANDOMIZEBYES);
        v("STATUS", STATUS);
        v("OPENTRNY", OPENTRNY);
        v("TEAMSCORES", TEAMSCORES);
        v("SHOWBYES", SHOWBYES);
        v("FORFEITBYES", FORFEITBYES);
        v("SKIP5TH", SKIP5TH);
        v("SKIP7TH", SKIP7TH);
        v("ALLSAMEFORMAT", ALLSAMEFORMAT);
        v("VERSIONNUM", VERSIONNUM);
        v("BRKPRINTYEAR", BRKPRINTYEAR);
        v("BRKPRINTRECORD", BRKPRINTRECORD);
        v("RESTTIME", RESTTIME);
        v.group("FIRSTROUND");
        v("FIRSTADPTS", FIRSTADPTS);
        v("FIRSTBONUSPTS", FIRSTBONUSPTS);
        v("FIRSTADVANCE", FIRSTADVANCE);
        v.endGroup();
        v.group("CONTACT");
        v("TOURNEYMGR", TOURNEYMGR);
        v("ORGANIZATION", ORGANIZATION);
        v("ADDRESS1", ADDRESS1);
        v("ADDRESS2", ADDRESS2);
        v("CITY", CITY);
        v("STATE", STATE);
        v("ZIP", ZIP);
        v("PHONE", PHONE);
        v("FAX", FAX);
        v("EMAIL", EMAIL);
        v.endGroup();
        v.group("THISYEAR");
        v("NOW:OUTSTANDINGWRESTLER", NOW_OUTSTANDINGWRESTLER);
        v("NOW:SCHOOL", NOW_SCHOOL);
        v("NOW:TEAMCHAMPION", NOW_TEAMCHAMPION);
        v("NOW:POINTS", NOW_POINTS);
        v("NOW:FFWRESTLER", NOW_FFWRESTLER);
        v("NOW:FFTIME", NOW_FFTIME);
        v("OUTSTANDINGPICFILENAME", OUTSTANDINGPICFILENAME);
        v.endGroup();
        v.group("LASTYEAR");
        v("LAS:OUTSTANDINGWRESTLER", LAS_OUTSTANDINGWRESTLER);
        v("LAS:SCHOOL", LAS_SCHOOL);
        v("LAS:TEAMCHAMPION", LAS_TEAMCHAMPION);
        v("LAS:POINTS", LAS_POINTS);
        v.endGroup();
        v("NOTES", NOTES);
        v("PRESSRELEASE", PRESSRELEASE);
    }

    // Memos count too, so two records that differ only in NOTES are unequal.
    friend bool operator==(const Misc&, const Misc&) = default;
};

// Duplicates are allowed, so a name does not identify a tournament; TOURNEYNUM does. The field is
// given by the string that fields() uses, and renaming one means renaming both.
inline const kf::KeyDecl MIS_MISCKEY{"MIS:MISCKEY", {{"NAME"}}, kf::Dup | kf::Optional | kf::NoCase};
// Optional leaves out records whose number is 0, so a record gets into this key only once it is
// numbered.
inline const kf::KeyDecl MIS_TOURNEYKEY{"MIS:TOURNEYKEY", {{"TOURNEYNUM"}}, kf::Unique | kf::Optional};
inline const kf::FileDecl MiscFile{"Misc", "MIS", {&MIS_MISCKEY, &MIS_TOURNEYKEY}};

// MIS:STATUS. The frame's menus follow it; the status display shows its text.
namespace TourneyStatus {
// The numbers are stored in STATUS, so renumbering would change the meaning of existing records. A
// cleared record reads as UnOpened.
enum Value : kf::Byte {
    UnOpened = 0,
    OpenNotFullySetup = 1,
    ReadyToEnterResults = 2,
    EnteringResults = 3,
    Finished = 4,
};
inline constexpr std::array<ValueText, 5> texts{{
    {UnOpened, "UnOpened"},
    {OpenNotFullySetup, "Open/Not fully setup"},
    {ReadyToEnterResults, "Ready to enter results"},
    {EnteringResults, "Entering Results"},
    {Finished, "Finished"},
}};
// Takes an int so that the raw STATUS byte can be passed without a cast to Value.
constexpr std::string_view Text(int status) { return TextOf(texts, status); }
}  // namespace TourneyStatus

// MIS:AUTOSEED.
namespace SeedMethod {
// A cleared record means ManualByPosition, so whoever sets up a new tournament has to store
// Automatic explicitly.
enum Value : kf::Byte {
    ManualByPosition = 0,
    Automatic = 1,  // a new tournament's choice
    ManualBySeed = 2,
};
inline constexpr std::array<ValueText, 3> texts{{
    {ManualByPosition, "Manual by Pos'n"},
    {Automatic, "Automatic"},
    {ManualBySeed, "Manual by Seed"},
}};
constexpr std::string_view Text(int method) { return TextOf(texts, method); }
}  // namespace SeedMethod

// MIS:OPENTRNY.
namespace TourneyKind {
// Zero is TeamTourney, so here too a new tournament's OpenTourney has to be stored explicitly.
enum Value : kf::Byte {
    TeamTourney = 0,  // one bracket line per team and weight class
    OpenTourney = 1,  // a new tournament's choice
};
}  // namespace TourneyKind

}  // namespace records
