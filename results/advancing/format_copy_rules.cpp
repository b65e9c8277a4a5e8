#include "results/advancing/format_copy_rules.h"

#include <algorithm>

namespace results {
namespace {

constexpr int TableMatches = 255;
constexpr int SkipEntries = 128;
constexpr int TableSessions = 32;

bool InTable(int match) { return match >= 1 && match <= TableMatches; }

}  // namespace

int LastBout(const records::Weights& weight)
{
    const int sessions = weight.SESSIONS;
    if (sessions < 1 || sessions > TableSessions) return 0;
    const int last = weight.STARTSTOP(sessions, 2);
    return last >= 0 && last <= TableMatches ? last : 0;
}

SlotRef WinnerDestination(const records::Weights& weight, int match)
{
    if (!InTable(match)) return {};
    return {weight.WA(match, 1), weight.WA(match, 2)};
}

SlotRef LoserDestination(const records::Weights& weight, int match)
{
    if (!InTable(match)) return {};
    return {weight.LA(match, 1), weight.LA(match, 2)};
}

int LinkedMatch(const records::Weights& weight, int match)
{
    return InTable(match) ? weight.AUTO(match) : 0;
}

bool MarkedLeftOut(const records::Weights& weight, int match)
{
    return match >= 1 && match <= SkipEntries && weight.SKIP(match) != 0;
}

namespace {

// The links one walk from x carries along: x's link, then every second link after it.
std::vector<int> LinksWalkedFrom(const records::Weights& weight, int x)
{
    std::vector<int> walked;
    // A sound format's chains end; a damaged copy's circle ends where the table does.
    for (int steps = 0; steps < TableMatches; ++steps) {
        const int a = LinkedMatch(weight, x);
        if (a == 0 || x > LastBout(weight) || MarkedLeftOut(weight, WinnerDestination(weight, a).match)) break;
        walked.push_back(a);
        x = LinkedMatch(weight, a);
    }
    return walked;
}

}  // namespace

bool EmptySession(const records::Weights& weight, int session)
{
    return session >= 1 && session <= TableSessions && !records::SessionUsed(weight, session);
}

bool IsSkippedPlaceBout(const records::Weights& weight, const records::Misc& misc, int match)
{
    const int to = WinnerDestination(weight, match).match;
    return (to == records::PlaceSlot::FifthSixth && misc.SKIP5TH != 0) ||
           (to == records::PlaceSlot::SeventhEighth && misc.SKIP7TH != 0);
}

namespace {

// Both walks from m, whatever m is.
std::vector<int> BothWalksFrom(const records::Weights& weight, int m)
{
    std::vector<int> carried = LinksWalkedFrom(weight, m);
    if (const int a = LinkedMatch(weight, m); a != 0) {
        const std::vector<int> second = LinksWalkedFrom(weight, a);
        carried.insert(carried.end(), second.begin(), second.end());
    }
    return carried;
}

// A match (other than `match` itself) whose link names `match`; 0 when none does.
int LinkingTo(const records::Weights& weight, int match)
{
    const int last = LastBout(weight);
    for (int x = 1; x <= last; ++x)
        if (x != match && LinkedMatch(weight, x) == match) return x;
    return 0;
}

// The start of the chain that names `match` and carries it, whatever the tournament skips.
int ChainStartOfFormat(const records::Weights& weight, int match)
{
    if (!InTable(match)) return 0;
    int start = match;
    for (int steps = 0; steps < TableMatches; ++steps) {
        const int before = LinkingTo(weight, start);
        if (before == 0) break;
        start = before;
    }
    // No link names the match, or the links run in a circle: no start carries it.
    if (start == match || LinkingTo(weight, start) != 0) return 0;
    const std::vector<int> carried = BothWalksFrom(weight, start);
    return std::find(carried.begin(), carried.end(), match) != carried.end() ? start : 0;
}

}  // namespace

bool StartsChain(const records::Weights& weight, const records::Misc& misc, int m)
{
    return LinkedMatch(weight, m) != 0 && ChainStartOfFormat(weight, m) == 0 && !IsSkippedPlaceBout(weight, misc, m);
}

int ChainStart(const records::Weights& weight, const records::Misc& misc, int match)
{
    const int start = ChainStartOfFormat(weight, match);
    return start != 0 && !IsSkippedPlaceBout(weight, misc, start) ? start : 0;
}

std::vector<int> LinksCarriedBy(const records::Weights& weight, const records::Misc& misc, int m)
{
    if (!StartsChain(weight, misc, m)) return {};
    return BothWalksFrom(weight, m);
}

bool ResolvedByLink(const records::Weights& weight, const records::Misc& misc, int match)
{
    return ChainStart(weight, misc, match) != 0;
}

bool KeptOutOfQueue(const records::Weights& weight, const records::Misc& misc, int match)
{
    return IsSkippedPlaceBout(weight, misc, match) || ResolvedByLink(weight, misc, match);
}

}  // namespace results
