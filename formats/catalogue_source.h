// The bracket-format catalogue as written in catalogue.txt: per format its bracket lines,
// forced byes and sessions, each session saying where its bouts take their wrestlers from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace formats {

enum class RoundKind { Championship, Consolation, Places };
enum class Takes { Winners, Losers };

// Where the bouts of a championship or consolation session take their wrestlers from.
struct Feeding {
    enum Kind {
        FirstRound,     // the bracket lines, two to a bout
        Paired,         // the winners (or losers) of a session, two to a bout, in bout order
        AgainstLosers,  // a winner of `from` on top against a loser of `against` below
    } kind = FirstRound;
    Takes takes = Takes::Winners;
    std::string from;
    std::string against;
    bool crossed = false;  // AgainstLosers: the first loser meets the last winner
};

// A bout of the places session: the winners (or losers) of a two-bout session meet; the winner
// takes `place`, the loser the place after it.
struct PlaceBout {
    int place = 0;
    Takes takes = Takes::Winners;
    std::string from;
    int sourceLine = 0;
};

struct SessionSource {
    std::string name;
    RoundKind kind = RoundKind::Championship;
    Feeding feeding;
    std::vector<PlaceBout> placeBouts;
    int sourceLine = 0;
};

struct FormatSource {
    std::string name;
    int sourceLine = 0;
    int lines = 0;
    std::vector<int> byeLines;  // forced-bye lines of one group of `byeEvery` lines (or of the bracket)
    int byeEvery = 0;           // 0: byeLines name bracket lines directly
    std::vector<SessionSource> sessions;
    int roundRobin = 0;  // positions of a round robin; 0 for an elimination bracket
};

struct ParsedCatalogue {
    std::vector<FormatSource> formats;
    std::vector<std::string> errors;  // "catalogue.txt:12: ..."
};

// Reads the catalogue text; `sourceName` prefixes the error messages.
ParsedCatalogue ParseCatalogue(std::string_view text, std::string_view sourceName);

}  // namespace formats
