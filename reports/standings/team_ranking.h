// The one rule by which every list of team standings ranks its teams (the standings report,
// the team score outputs, the web site's home page): teams in descending score order; a team
// whose score equals, to the cent, the score of the team listed just before it ties with it and
// shares its place; any other team's place is its position in the list. The first team is 1st
// whatever its score.
#pragma once

#include "keyedfile/fields.h"

#include <string>

namespace reports {

struct TeamPlace {
    int place = 0;  // the place shown: a tied team keeps the place of the team above it
    bool tied = false;

    // The place right-aligned in `width` digits, blank for a tied team.
    std::string placeDigits(int width) const;
    // Press style: the place right-aligned in 3 characters and "." ("  1."), tied or not.
    std::string placeText() const;
    // "(tie)" for a tied team, else blank.
    std::string tieText() const;
};

class TeamRanking {
public:
    // The next team of the list, its score in cents.
    TeamPlace next(long long scoreCents);
    // Its TM:SCORE.
    template <class Decimal>
    TeamPlace next(const Decimal& score)
    {
        return next(static_cast<long long>(score.scaled()));
    }

private:
    int position_ = 0;
    int place_ = 0;
    long long remembered_ = 0;
};

}  // namespace reports
