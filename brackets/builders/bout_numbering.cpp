#include "brackets/builders/bout_numbering.h"

#include <algorithm>
#include <cstdlib>

namespace brackets {

std::optional<std::vector<NumberedMatch>> NumberBouts(const BracketSummary& summary, int start)
{
    if (start < 1 || start - 1 + summary.matchTotal > HighestBoutNumber) return std::nullopt;
    int mostSessions = 0;
    for (const WeightBracket& w : summary.weights) mostSessions = std::max(mostSessions, w.sessions);

    std::vector<NumberedMatch> list;
    long remaining = summary.matchTotal;
    // Each pass takes every weight class's r-th session counted from its last, last weight
    // class first, highest match first, handing out keys downwards.
    for (int r = 0; remaining > 0 && r < mostSessions; ++r) {
        for (std::size_t i = summary.weights.size(); i-- > 0;) {
            const WeightBracket& w = summary.weights[i];
            if (w.sessions <= r) continue;
            const int s = w.sessions - r;
            const auto [first, last] = w.startStop[std::size_t(s - 1)];
            for (int m = last; m >= std::abs(first) && m >= 1; --m) {
                if (remaining <= 0) return std::nullopt;  // more matches than the total: overlap
                list.push_back(NumberedMatch{int(remaining + start - 1), i, s, m});
                --remaining;
            }
        }
    }
    if (remaining != 0) return std::nullopt;  // a gap: some matches belong to no session
    std::sort(list.begin(), list.end(), [](const NumberedMatch& a, const NumberedMatch& b) { return a.bout < b.bout; });
    return list;
}

}  // namespace brackets
