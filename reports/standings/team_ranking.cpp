/*
 * Numbers the teams of a standings list one call at a time and formats the resulting places.
 */
#include "reports/standings/team_ranking.h"

namespace reports {

std::string TeamPlace::placeDigits(int width) const
{
    std::string digits = tied ? std::string() : std::to_string(place);
    if (int(digits.size()) < width) digits.insert(0, std::size_t(width) - digits.size(), ' ');
    return digits;
}

std::string TeamPlace::placeText() const { return TeamPlace{place, false}.placeDigits(3) + "."; }

std::string TeamPlace::tieText() const { return tied ? "(tie)" : ""; }

// Scores of 5000, 4500, 4500 and 4000 cents give places 1, 2, 2 (tied) and 4. The position test
// keeps a first team with 0 cents from tying with the initial remembered_.
TeamPlace TeamRanking::next(long long scoreCents)
{
    ++position_;
    const bool tied = position_ > 1 && scoreCents == remembered_;
    if (!tied) place_ = position_;
    remembered_ = scoreCents;
    return {place_, tied};
}

}  // namespace reports
