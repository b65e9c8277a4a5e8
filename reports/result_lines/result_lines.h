// What every list of results shares (results by weight class, team, round and bout number, the
// final round matches, the team summary, the score sheets and the web site's result pages):
// which matches are results, how each side reads, how a match ended, the points its winner
// earned, and the lines of byes and double forfeits. A family builds its own columns and
// sentences from a ResultLine.
#pragma once

#include "core/app/app.h"
#include "results/points/match_points.h"

#include <string>
#include <string_view>

namespace reports {

// The lists of matches print a forfeit as "Forf", the lists of a team's wrestlers as "Frft".
enum class ResultList { Matches, TeamWrestlers };

// The how-ended abbreviation of RTL:HOWENDED: the table's, MIS:USERABBRV for a user-defined
// result, blank for any other value.
std::string HowEndedAbbreviation(const records::Misc& tourney, int howEnded, ResultList list = ResultList::Matches);

// The abbreviation without its trailing blanks, one blank and the score text as stored, in
// exactly `width` characters.
std::string HowEndedText(std::string_view abbreviation, std::string_view endMessage, std::size_t width);

enum class MatchKind {
    NotAResult,     // not wrestled, or a double bye: never listed
    Bye,            // RTL:BYEMATCH: the advancing wrestler's credit
    DoubleForfeit,  // RTL:WINNER 3
    Decided,
};
MatchKind KindOfMatch(const records::Results& match);

// A session in use: WT:STARTSTOP[s,1] not negative (a session outside 1..32 is not).
bool SessionInUse(const records::Weights& weight, int session);

// One side of a match as a line reads it; every text clipped.
struct ResultSide {
    bool forfeit = false;  // SlotForfeit: "Forfeit", no team
    kf::Long slot = 0;     // X:WRSNUM
    std::string name;
    std::string team;      // the abbreviation as the wrestler holds it
    std::string teamName;  // blank when no team has that abbreviation (compared without regard to case)
    bool scorer = false;   // WRS:SCORER

    // The columnar side text: the name, one blank and the abbreviation, in `width` characters
    // ("Forfeit" for a forfeit side).
    std::string sideText(std::size_t width = 31) const;
};

// The side (1 top, 2 bottom) of the match in the Results buffer. The slot, the wrestler and
// the team are read without message; whatever cannot be read reads blank.
ResultSide ReadResultSide(core::App& app, int side);

// The working fields of one line, all built afresh for the match in the Results buffer.
struct ResultLine {
    MatchKind kind = MatchKind::NotAResult;
    ResultSide winner;  // a bye's advancing side; a double forfeit's top side
    ResultSide loser;
    std::string abbreviation;  // HowEndedAbbreviation
    std::string endMessage;    // RTL:ENDMSG, clipped
    results::MatchPoints points;
    long earnedCents = 0;  // advancement + bonus + placement
    long winnerCents = 0;  // earned less the winner's own deduction
    bool showsPoints = false;  // MIS:TEAMSCORES and the winner scores

    // The winner's points in "n-5.1b" where shown, else blank (5 characters either way).
    std::string pointsText() const;
    // A bye line of the results by weight class: its points ("n-5.1b" with MIS:FORFEITBYES,
    // "n5.1b" without), blank when it prints no line.
    bool printsByWeightByeLine(const records::Misc& tourney) const;
    std::string byWeightByePointsText(const records::Misc& tourney) const;
};

// Reads both sides and the points (ComputeMatchPoints, which may change the Weights buffer).
ResultLine ReadResultLine(core::App& app, ResultList list = ResultList::Matches);

// Text in exactly `width` characters: cut after a whole character or padded with blanks.
std::string FixedWidth(std::string_view text, std::size_t width);
// A number of cents through a picture ("n-5.1b"), as wide as the picture.
std::string PicturedCents(std::string_view picture, long cents);

}  // namespace reports
