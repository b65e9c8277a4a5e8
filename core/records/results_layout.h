// Results: one record per match (bout) of a tournament.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct Results {
    kf::Short BIGMATCH = 0;  // bout number, unique in the tournament
    kf::Short MCH = 0;       // match number in the weight class's format
    kf::Str<5> WTCLASS;
    kf::Byte SESSION = 0;
    // STATUS
    kf::Byte INQUEUE = 0;
    kf::Byte NOTPRINTED = 0;
    kf::Byte WINNERCHANGE = 0;
    kf::Byte WRESTLED = 0;
    kf::Byte BYEMATCH = 0;
    kf::Byte DBLBYE = 0;
    kf::Byte CANCHANGE = 0;
    // MATCHRESULTS: cleared as a whole by a restart
    kf::Byte WINNER = 0;    // MatchWinner
    kf::Byte HOWENDED = 0;  // HowEnded
    kf::Long ENDTIME = 0;   // time value
    kf::Long DATEENDED = 0; // date value
    kf::Long BEGINTIME = 0;
    kf::Long BEGINDATE = 0;
    kf::Str<12> ENDMSG;
    // SCORING: cleared as a whole by a restart; [1] top side, [2] bottom side
    kf::Array<kf::Short, 2> MISSEDAD;
    kf::Array<kf::Byte, 2> MISSEDSSN;
    kf::Array<kf::Decimal<7, 2>, 2> DEDUCTPTS;
    kf::Array<kf::Byte, 2> TMWARNING;

    template <class V>
    void fields(V& v)
    {
        v("BIGMATCH", BIGMATCH);
        v("MCH", MCH);
        v("WTCLASS", WTCLASS);
        v("SESSION", SESSION);
        v.group("STATUS");
        v("INQUEUE", INQUEUE);
        v("NOTPRINTED", NOTPRINTED);
        v("WINNERCHANGE", WINNERCHANGE);
        v("WRESTLED", WRESTLED);
        v("BYEMATCH", BYEMATCH);
        v("DBLBYE", DBLBYE);
        v("CANCHANGE", CANCHANGE);
        v.endGroup();
        v.group("MATCHRESULTS");
        v("WINNER", WINNER);
        v("HOWENDED", HOWENDED);
        v("ENDTIME", ENDTIME);
        v("DATEENDED", DATEENDED);
        v("BEGINTIME", BEGINTIME);
        v("BEGINDATE", BEGINDATE);
        v("ENDMSG", ENDMSG);
        v.endGroup();
        v.group("SCORING");
        v("MISSEDAD", MISSEDAD);
        v("MISSEDSSN", MISSEDSSN);
        v("DEDUCTPTS", DEDUCTPTS);
        v("TMWARNING", TMWARNING);
        v.endGroup();
    }

    friend bool operator==(const Results&, const Results&) = default;
};

// The optional flag keys hold exactly the records whose flag is set, so their record counts
// are the length of the bout queue and the number of results.
inline const kf::KeyDecl RTL_BIGMATCHKEY{"RTL:BIGMATCHKEY", {{"BIGMATCH"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::KeyDecl RTL_QUEUEKEY{"RTL:QUEUEKEY", {{"INQUEUE"}}, kf::Dup | kf::Optional};
inline const kf::KeyDecl RTL_WRESTLEDKEY{"RTL:WRESTLEDKEY", {{"WRESTLED"}}, kf::Dup | kf::Optional};
inline const kf::KeyDecl RTL_PRINTEDKEY{"RTL:PRINTEDKEY", {{"NOTPRINTED"}}, kf::Dup | kf::Optional};
inline const kf::KeyDecl RTL_WTMCHKEY{"RTL:WTMCHKEY", {{"WTCLASS"}, {"MCH"}}, kf::Dup | kf::Optional | kf::NoCase};
inline const kf::KeyDecl RTL_CHANGERESULTKEY{"RTL:CHANGERESULTKEY", {{"CANCHANGE"}}, kf::Dup | kf::Optional};
inline const kf::FileDecl ResultsFile{"Results",
                                      "RTL",
                                      {&RTL_BIGMATCHKEY, &RTL_QUEUEKEY, &RTL_WRESTLEDKEY, &RTL_PRINTEDKEY,
                                       &RTL_WTMCHKEY, &RTL_CHANGERESULTKEY}};

// RTL:WINNER.
namespace MatchWinner {
enum Value : kf::Byte {
    NoResult = 0,  // after a restart
    Top = 1,
    Bottom = 2,
    DoubleForfeit = 3,  // both out: the winner and loser destinations receive SlotForfeit
};
}  // namespace MatchWinner

// RTL:HOWENDED, also the index into MIS:BONUSPTS.
namespace HowEnded {
enum Value : kf::Byte {
    NoResult = 0,
    Decision = 1,
    MajorDecision = 2,
    TechFall = 3,
    Fall = 4,
    Default = 5,
    Disqualification = 6,
    Forfeit = 7,
    Prior = 8,        // earns no bonus points
    UserDefined = 9,  // MIS:USERDEFINED, MIS:USERABBRV
};
}  // namespace HowEnded

}  // namespace records
