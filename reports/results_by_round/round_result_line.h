// One result as the results by round and by bout number print it: winner, how it ended,
// loser and score, each side with his year and his team's name.
//
//   prose   "Joe Smith (12), Central Dec Tom Brown (11), Westside, 5-3"
//   press   "Joe Smith Central Dec Tom Brown Westside, 5-3"
//
// A side whose slot holds the forfeit a double forfeit sent on has no name, year or
// abbreviation, and "Forfeit" stands for his team's name: "... Dec  Forfeit, 5-3".
#pragma once

#include "core/app/app.h"

#include <map>
#include <string>
#include <vector>

namespace reports {

struct RoundSide {
    std::string name, abbrv, year, teamName;  // clipped
    bool wrestler = false;                    // the slot holds a wrestler
    // " (12)," or "," for a wrestler, nothing for a forfeit side.
    std::string yearPart() const;
};

struct RoundResult {
    long bout = 0;
    std::string abbreviation;  // "Dec", "Forf", ...
    std::string endMessage;    // RTL:ENDMSG, clipped
    RoundSide winner, loser;
};

// The reads of one list's sides, the team names kept as they are found.
class RoundSideReads {
public:
    explicit RoundSideReads(core::App& app) : app_(app) {}
    // The result of the match in the Results buffer, its slots read by (class, RTL:MCH, side).
    // A read that fails is reported (message 35 naming its file) and gives false.
    bool read(std::string_view cls, RoundResult& result);

private:
    bool side(std::string_view cls, int match, int top, RoundSide& out);
    bool fail(const kf::FileBase& file);

    core::App& app_;
    std::map<std::string, std::string> teamNames_;  // by abbreviation in capitals
};

std::string RoundProseLine(const RoundResult& r);
std::string RoundPressLine(const RoundResult& r);
// Eight fields: each side's name, abbreviation and year, the abbreviation of how it ended
// between them, the score text last. A forfeit side's three are empty.
std::vector<std::string> RoundCommaFields(const RoundResult& r);
// Ten fields: each side's name, " (year)" or empty, an empty field and his team's name (a
// forfeit side: three empty fields and "Forfeit"); how it ended between them; the score last.
std::vector<std::string> MatchCommaFields(const RoundResult& r);

// A match that the results lists print a line for: wrestled, not a double bye, not a bye, not
// a double forfeit.
bool PrintsResultLine(const records::Results& match);

}  // namespace reports
