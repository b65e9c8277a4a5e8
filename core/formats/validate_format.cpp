#include "core/formats/validate_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace core {

namespace {

using records::FormatLayout;

constexpr int MaxMatches = 244;  // 245 and above are place slots and their neighbours
// A round robin's winner slots, with the one above them that the builders make too, stay
// below the elimination brackets' pseudo-matches.
constexpr int MaxRoundRobinWinnerSlot = MaxMatches - 1;
constexpr int MaxSessions = 32;
constexpr int MaxColumns = 10;   // the widest bracket sheet prints 10 columns
constexpr int MaxPortraitColumns = 8;
constexpr int MaxLines = 255;
constexpr std::size_t MaxFaultsListed = 25;

template <class... A>
std::string Text(const A&... parts)
{
    std::ostringstream o;
    (o << ... << parts);
    return o.str();
}

std::string Ordinal(int n)
{
    static constexpr std::array<const char*, 9> names{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    return n >= 1 && n <= 8 ? names[std::size_t(n)] : std::to_string(n) + "th";
}

std::string SideName(int side) { return side == records::Side::Top ? "top" : "bottom"; }

std::string JoinNumbers(const std::vector<int>& numbers)
{
    std::string s;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) s += i + 1 == numbers.size() ? " and " : ", ";
        s += std::to_string(numbers[i]);
    }
    return s;
}

// The bracket lines of an elimination format: its size, with the forced-bye sizes 12, 24 and
// 48 drawn on 16, 32 and 64 lines.
int EliminationLines(int size) { return size == 12 || size == 24 || size == 48 ? size / 3 * 4 : size; }

bool IsPowerBracket(int lines) { return lines == 4 || lines == 8 || lines == 16 || lines == 32 || lines == 64; }

class FormatCheck {
public:
    explicit FormatCheck(const FormatLayout& format)
        : f_(format), roundRobin_(records::IsRoundRobinFormat(format.NAME.view()))
    {
    }

    std::vector<std::string> run()
    {
        checkNameAndSize();
        checkSessions();
        if (lastMatch_ > 0) {
            checkMatches();
            if (roundRobin_)
                checkRoundRobinWinnerSlots();
            else
                checkFeeding();
            checkLinks();
            // Only a format sound so far can be played through: a side no bout feeds would stall
            // it too, and is told above.
            if (!roundRobin_ && faults_.empty()) checkEveryBoutDecided();
        }
        checkForcedByes();
        checkSheet();
        if (faults_.size() > MaxFaultsListed) {
            std::size_t more = faults_.size() - MaxFaultsListed;
            faults_.resize(MaxFaultsListed);
            faults_.push_back(Text("... and ", more, more == 1 ? " more fault." : " more faults."));
        }
        return std::move(faults_);
    }

private:
    void fault(std::string text) { faults_.push_back(std::move(text)); }

    void checkNameAndSize()
    {
        const std::string name = f_.NAME.str();
        const int size = f_.SIZE;
        if (name.empty()) fault("The format has no name.");

        if (size < 4 || size > 64) {
            fault(Text("The size is ", size, "; a format has 4 to 64 ", roundRobin_ ? "positions." : "bracket lines."));
        } else if (roundRobin_) {
            if (size % 2 != 0 || size > 12)
                fault(Text("A round robin has 4, 6, 8, 10 or 12 positions; this one has ", size, "."));
            else
                lines_ = size;
        } else if (!IsPowerBracket(EliminationLines(size))) {
            fault(Text("An elimination bracket has 4, 8, 16, 32 or 64 lines (12, 24 or 48 entries with forced byes); "
                       "this one has ", size, "."));
        } else {
            lines_ = EliminationLines(size);
        }

        if (!name.empty()) {
            bool prefixed = name.size() >= 3 && std::isdigit((unsigned char)name[0]) &&
                            std::isdigit((unsigned char)name[1]) && name[2] == ':';
            if (!prefixed || std::atoi(name.substr(0, 2).c_str()) != size) {
                std::string expected = Text(size < 10 ? "0" : "", size, ":");
                fault(Text("The name \"", name, "\" must begin with the size as two digits and a colon (\"", expected,
                           "\")."));
            }
        }
    }

    // Sessions partition the matches 1..last in order: bout numbering relies on it.
    void checkSessions()
    {
        const int count = f_.SESSIONS;
        if (count == 0) {
            fault("The format has no sessions.");
            return;
        }
        if (count > MaxSessions) {
            fault(Text("The format has ", count, " sessions; it may have at most ", MaxSessions, "."));
            return;
        }
        int expected = 1;
        int previous = 0;
        bool sound = true;
        for (int s = 1; s <= count; ++s) {
            const int first = std::abs(int(f_.STARTSTOP(s, 1)));
            const int last = f_.STARTSTOP(s, 2);
            if (last < 0) continue;  // a session without matches
            if (f_.SSNNAME(s).blank()) fault(Text("Session ", s, " has no name."));
            if (first == 0) {
                fault(Text("Session ", s, " starts at match 0; matches are numbered from 1."));
                sound = false;
                continue;
            }
            if (last < first) {
                fault(Text("Session ", s, " ends at match ", last, " before it starts at match ", first, "."));
                sound = false;
                continue;
            }
            if (first > expected) {
                fault(first - 1 == expected ? Text("Match ", expected, " is in no session.")
                                            : Text("Matches ", expected, " to ", first - 1, " are in no session."));
                sound = false;
            } else if (first < expected) {
                fault(Text("Session ", s, " starts at match ", first, ", which session ", previous, " already holds."));
                sound = false;
            }
            expected = std::max(expected, last + 1);
            previous = s;
        }
        if (f_.STARTSTOP(count, 2) < 0) {
            fault(Text("The last session (", count, ") holds no matches; the format's last match is the last match of "
                       "its last session."));
            sound = false;
        }
        if (expected - 1 > MaxMatches) {
            fault(Text("The format has ", expected - 1, " matches; it may have at most ", MaxMatches, "."));
            sound = false;
        }
        if (sound) {
            lastMatch_ = expected - 1;
            sessionOf_.assign(std::size_t(lastMatch_) + 1, 0);
            for (int s = 1; s <= count; ++s)
                if (f_.STARTSTOP(s, 2) >= 0)
                    for (int m = std::abs(int(f_.STARTSTOP(s, 1))); m <= f_.STARTSTOP(s, 2); ++m)
                        sessionOf_[std::size_t(m)] = s;
        }
        if (sound && roundRobin_ && lines_ > 0 && lastMatch_ != lines_ / 2 * (lines_ - 1))
            fault(Text("A round robin of ", lines_, " has ", lines_ / 2 * (lines_ - 1), " bouts, but the sessions end at match ",
                       lastMatch_, "."));
        if (sound && !roundRobin_ && lines_ > 0 && lastMatch_ < lines_ / 2) {
            fault(Text("The first round needs matches 1 to ", lines_ / 2, ", but the format has ", lastMatch_, "."));
            lastMatch_ = 0;
        }
    }

    std::string PlaceName(int slot, int side) const
    {
        int place = records::PlaceOfSlot(slot, side);
        return place > 0 ? Ordinal(place) + " place" : Text("place slot ", slot);
    }

    std::string DestinationName(int match, int side) const
    {
        return records::PlaceSlot::IsPlaceSlot(match) ? PlaceName(match, side) : Text("match ", match);
    }

    void checkDestination(int m, const char* who, int match, int side)
    {
        if (match == 0) {
            if (std::string_view(who) == "winner") fault(Text("Match ", m, "'s winner goes nowhere."));
            return;
        }
        std::string prefix = Text("Match ", m, "'s ", who, " goes to ");
        bool sideOk = side == records::Side::Top || side == records::Side::Bottom;
        if (match <= lastMatch_) {
            if (match <= m) {
                fault(prefix + Text("match ", match, ", which is not later."));
            } else if (unusedMatch(match)) {
                fault(prefix + Text("match ", match, " in ", UnusedSessionOf(match), "."));
            } else if (!sideOk) {
                fault(prefix + Text("match ", match, " on side ", side, "; the side is 1 (top) or 2 (bottom)."));
            } else {
                sources_[{match, side}].push_back(m);
            }
            return;
        }
        if (records::PlaceSlot::IsPlaceSlot(match)) {
            if (!sideOk)
                fault(prefix + Text("place slot ", match, " on side ", side, "; the side is 1 (top) or 2 (bottom)."));
            else
                placeSources_[{match, side}].push_back(m);
            return;
        }
        fault(prefix + Text("match ", match, ", which is neither a match of this format nor a place."));
    }

    // A session marked unused never has a bout called: a wrestler sent into one of its bouts
    // would wait there for good.
    bool unusedMatch(int match) const
    {
        const int s = match >= 1 && match <= lastMatch_ ? sessionOf_[std::size_t(match)] : 0;
        return s != 0 && f_.STARTSTOP(s, 1) < 0;
    }

    std::string UnusedSessionOf(int match) const
    {
        return Text("session ", sessionOf_[std::size_t(match)], ", which is marked unused: the bout would never be called");
    }

    // A round robin's places follow the records of the whole round, which no single bout
    // decides: no loser goes anywhere and no bout awards a place. Each bout sends its winner
    // to a slot of its own above its last bout, beside which the bracket sheet shows the bout's
    // number and, once wrestled, its result.
    void checkRoundRobinBout(int m)
    {
        const std::string own = "a slot of its own above the last bout";
        const int match = f_.WA(m, 1), side = f_.WA(m, 2);
        const std::string prefix = Text("Match ", m, "'s winner goes to ");
        if (match == 0)
            fault(Text("Match ", m, "'s winner goes nowhere; every bout of a round robin sends its winner to ", own, "."));
        else if (match <= lastMatch_)
            fault(prefix + Text("match ", match, ", but every bout of a round robin is filled from its schedule."));
        else if (records::PlaceSlot::IsPlaceSlot(match))
            fault(prefix + Text(PlaceName(match, side), ", but a round robin awards no places through its bouts; "
                                                        "each winner goes to ", own, "."));
        else if (match > MaxRoundRobinWinnerSlot)
            fault(prefix + Text("match ", match, ", beyond a round robin's winner slots, which end at match ",
                                MaxRoundRobinWinnerSlot, "."));
        else if (side != records::Side::Top && side != records::Side::Bottom)
            fault(prefix + Text("match ", match, " on side ", side, "; the side is 1 (top) or 2 (bottom)."));
        else
            winnerSlots_[{match, side}].push_back(m);
        if (f_.LA(m, 1) != 0)
            fault(Text("Match ", m, "'s loser goes to ", DestinationName(f_.LA(m, 1), f_.LA(m, 2)),
                       ", but a round robin's losers go nowhere."));
        if (f_.PLACE(m, 1) != 0)
            fault(Text("Match ", m, " gives its winner place ", int(f_.PLACE(m, 1)), ", but a round robin's bouts award no places."));
        if (f_.PLACE(m, 2) != 0)
            fault(Text("Match ", m, " gives its loser place ", int(f_.PLACE(m, 2)), ", but a round robin's bouts award no places."));
        if (unusedMatch(m))
            fault(Text("Match ", m, " lies in ", UnusedSessionOf(m), ", yet a round robin's schedule fills it."));
    }

    // The builders make a round robin's winner slots from bout 1's to one above the last
    // bout's, and the win-loss count and the reset take everything above the last bout for
    // them: bout 1's slot lies just above the last bout, and no slot lies above the last bout's.
    void checkRoundRobinWinnerSlots()
    {
        for (const auto& [slot, from] : winnerSlots_)
            if (from.size() > 1)
                fault(Text("Matches ", JoinNumbers(from), " send their winners to the same slot (match ", slot.first, ", ",
                           SideName(slot.second), " side); each bout of a round robin needs one of its own, where the "
                           "bracket sheet shows its number and result."));
        const int first = f_.WA(1, 1), last = f_.WA(lastMatch_, 1);
        if (first <= lastMatch_ || last <= lastMatch_ || first > MaxRoundRobinWinnerSlot || last > MaxRoundRobinWinnerSlot)
            return;  // told for the bout already
        if (first != lastMatch_ + 1)
            fault(Text("Match 1's winner goes to match ", first, ", but a round robin's winner slots start just above "
                       "its last bout, at match ", lastMatch_ + 1, "."));
        for (const auto& [slot, from] : winnerSlots_)
            if (slot.first < first || slot.first > last)
                fault(Text("Match ", from.front(), "'s winner goes to match ", slot.first,
                           ", outside the slots from match 1's winner slot (", first, ") to match ", lastMatch_,
                           "'s (", last, ") that the tournament is built with."));
    }

    void checkMatches()
    {
        for (int m = 1; m <= lastMatch_; ++m) {
            if (f_.AD(m) > records::AdvancementCategory::Championship)
                fault(Text("Match ", m, "'s advancement category is ", int(f_.AD(m)),
                           "; it is 0 (none), 1 (consolation) or 2 (championship)."));
            if (roundRobin_) {
                checkRoundRobinBout(m);
                continue;
            }
            if (unusedMatch(m)) continue;  // never called: it sends nobody on
            checkDestination(m, "winner", f_.WA(m, 1), f_.WA(m, 2));
            checkDestination(m, "loser", f_.LA(m, 1), f_.LA(m, 2));
            if (f_.PLACE(m, 1) > 8) fault(Text("Match ", m, " gives its winner place ", int(f_.PLACE(m, 1)), "; places run 1 to 8."));
            if (f_.PLACE(m, 2) > 8) fault(Text("Match ", m, " gives its loser place ", int(f_.PLACE(m, 2)), "; places run 1 to 8."));
        }
    }

    // Every match after the first round takes exactly one wrestler on each side; the first
    // round takes its wrestlers from the bracket lines and nothing else.
    void checkFeeding()
    {
        if (lines_ == 0) return;
        const int firstRound = lines_ / 2;
        for (int d = 1; d <= lastMatch_; ++d) {
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
                auto it = sources_.find({d, side});
                const std::vector<int> none;
                const std::vector<int>& from = it == sources_.end() ? none : it->second;
                if (d <= firstRound) {
                    if (side == records::Side::Top && unusedMatch(d))
                        fault(Text("Match ", d, " holds bracket lines ", 2 * d - 1, " and ", 2 * d, ", but it lies in ",
                                   UnusedSessionOf(d), "."));
                    if (!from.empty())
                        fault(Text("Match ", d, " holds bracket lines ", 2 * d - 1, " and ", 2 * d, ", yet match ",
                                   from.front(), " also sends a wrestler to its ", SideName(side), " side."));
                } else if (unusedMatch(d)) {
                    continue;  // its feeders were told
                } else if (from.empty()) {
                    fault(Text("Match ", d, "'s ", SideName(side), " side receives no wrestler."));
                } else if (from.size() > 1) {
                    fault(Text("Match ", d, "'s ", SideName(side), " side receives wrestlers from matches ",
                               JoinNumbers(from), "."));
                }
            }
        }
        for (const auto& [slot, from] : placeSources_)
            if (from.size() > 1)
                fault(Text(PlaceName(slot.first, slot.second), " is reached from matches ", JoinNumbers(from), "."));
        if (!placeSources_.contains({records::PlaceSlot::FirstSecond, records::Side::Top}))
            fault("No match decides 1st place.");
    }

    // A linked match is carried along as soon as its match is decided; the chain must end, a
    // linked match follows one chain, and the bout that starts it is one that is called.
    void checkLinks()
    {
        std::map<int, std::vector<int>> linkedFrom;
        for (int m = 1; m <= lastMatch_; ++m)
            if (const int a = f_.AUTO(m); a != 0 && a != m && a <= lastMatch_) linkedFrom[a].push_back(m);
        for (const auto& [a, from] : linkedFrom)
            if (from.size() > 1)
                fault(Text("Match ", a, " is linked from matches ", JoinNumbers(from),
                           "; a linked match follows the result of one chain only."));
        for (int m = 1; m <= lastMatch_; ++m)
            if (f_.AUTO(m) != 0 && unusedMatch(m))
                fault(Text("Match ", m, " is linked to match ", int(f_.AUTO(m)), ", but it lies in ",
                           UnusedSessionOf(m), ", and its linked match would wait for it for good."));
        std::set<int> reported;
        for (int m = 1; m <= lastMatch_; ++m) {
            const int a = f_.AUTO(m);
            if (a == 0) continue;
            if (a == m) {
                fault(Text("Match ", m, " is linked to itself."));
                reported.insert(m);
                continue;
            }
            if (a > lastMatch_) {
                fault(Text("Match ", m, " is linked to match ", a, ", which is not a match of this format."));
                continue;
            }
            if (reported.contains(m)) continue;
            std::vector<int> chain{m};
            for (int x = a; x != 0 && x <= lastMatch_; x = f_.AUTO(x)) {
                if (std::find(chain.begin(), chain.end(), x) != chain.end()) {
                    chain.push_back(x);
                    fault(Text("The linked matches starting at match ", m, " run in a circle (",
                               JoinNumbers(chain), ")."));
                    reported.insert(chain.begin(), chain.end());
                    break;
                }
                chain.push_back(x);
            }
        }
    }

    // The place bouts a tournament may leave unwrestled: none, the 7th-place bout ("Eliminate
    // 7th Place Match?"), or both the 5th- and the 7th-place bouts ("Eliminate 5th Place Match?",
    // which eliminates the 7th too).
    struct PlaceBoutsSkipped {
        bool fifth = false, seventh = false;
        bool skips(const FormatLayout& f, int m) const
        {
            const int to = f.WA(m, 1);
            return (to == records::PlaceSlot::FifthSixth && fifth) || (to == records::PlaceSlot::SeventhEighth && seventh);
        }
    };

    // The format played through as a tournament plays it: wrestlers on every line but the
    // forced byes, each bout decided once both its wrestlers are known, a bout with a bye
    // completed by it, a linked bout (one a chain carries) once the bout starting its chain is
    // decided too, and that start carrying every link of its chain; the top winning every bout,
    // then the bottom; with every place bout wrestled, and with those a tournament may leave
    // unwrestled left so (such a bout is decided only by a bye, needs no result, and starts no
    // chain: its links are bouts of their own). A bout left undecided would stall its weight
    // class for good: told with the circle of bouts it waits in, each circle once.
    void checkEveryBoutDecided()
    {
        const PlaceBoutsSkipped ways[] = {{false, false}, {false, true}, {true, true}};
        std::set<std::string> told;
        for (const PlaceBoutsSkipped& skipped : ways) {
            const std::map<int, int> starts = chainStarts(skipped);
            for (int winner : {int(records::Side::Top), int(records::Side::Bottom)}) {
                FormatPlay play(f_, lines_, lastMatch_, starts, sources_, sessionOf_, skipped);
                const std::vector<int> stalled = play.run(winner);
                if (stalled.empty()) continue;
                // The same circle with a place bout left unwrestled is the same fault.
                const std::string circle = play.circle(stalled.front());
                const std::string how = Text(stalled.size() == 1 ? "Match " : "Matches ", JoinNumbers(stalled),
                                             " can never be decided, for ", circle, ".");
                if (told.insert(circle).second)
                    fault(!skipped.fifth && !skipped.seventh ? how
                          : skipped.fifth ? "Without its 5th- and 7th-place bouts (\"Eliminate 5th Place Match?\"): " + how
                                          : "Without its 7th-place bout (\"Eliminate 7th Place Match?\"): " + how);
                break;
            }
        }
    }

    // Each linked match with the match starting its chain (one no link names, and no place bout
    // left unwrestled).
    std::map<int, int> chainStarts(const PlaceBoutsSkipped& skipped) const
    {
        std::set<int> linked;
        for (int m = 1; m <= lastMatch_; ++m)
            if (f_.AUTO(m) != 0) linked.insert(f_.AUTO(m));
        std::map<int, int> starts;
        for (int s = 1; s <= lastMatch_; ++s) {
            if (f_.AUTO(s) == 0 || linked.contains(s) || skipped.skips(f_, s)) continue;
            for (int a = f_.AUTO(s), steps = 0; a != 0 && a <= lastMatch_ && steps < MaxMatches;
                 a = f_.AUTO(a), ++steps)
                starts.emplace(a, s);
        }
        return starts;
    }

    // One play of the format: slots hold a wrestler (his line), a bye or nothing yet.
    class FormatPlay {
    public:
        FormatPlay(const FormatLayout& f, int lines, int last, const std::map<int, int>& starts,
                   const std::map<std::pair<int, int>, std::vector<int>>& sources, const std::vector<int>& sessionOf,
                   PlaceBoutsSkipped skipped)
            : f_(f),
              last_(last),
              starts_(starts),
              sources_(sources),
              sessionOf_(sessionOf),
              skipped_(skipped),
              decided_(std::size_t(last) + 1, 0)
        {
            for (int line = 1; line <= lines; ++line)
                slots_[{(line + 1) / 2, records::SideOfLine(line)}] = f.FORCEBYE(line) != 0 ? Bye : line;
        }

        // The bouts left undecided once nothing more can be decided.
        std::vector<int> run(int winner)
        {
            for (bool more = true; more;) {
                more = false;
                for (int m = 1; m <= last_; ++m)
                    if (!decided_[std::size_t(m)] && called(m) && decide(m, winner)) more = true;
            }
            std::vector<int> stalled;
            for (int m = 1; m <= last_; ++m)
                if (!decided_[std::size_t(m)] && called(m) && !skipped_.skips(f_, m)) stalled.push_back(m);
            return stalled;
        }

        // How the undecided match m waits: along what it waits for, to the first match met twice.
        std::string circle(int m) const
        {
            std::vector<int> path;
            std::vector<std::string> steps;
            bool ends = false;  // at a bout that waits for nothing more, yet is never decided
            while (std::find(path.begin(), path.end(), m) == path.end()) {
                path.push_back(m);
                const auto [next, why] = waitsFor(m);
                if (next == 0) {
                    ends = true;
                    break;
                }
                steps.push_back(why);
                m = next;
            }
            if (ends && skipped_.skips(f_, m) && !steps.empty()) {
                std::string waits;
                for (std::size_t i = 0; i < steps.size(); ++i) waits += (i == 0 ? "" : ", ") + steps[i];
                return waits + Text(", and match ", m, " decides ",
                                    f_.WA(m, 1) == records::PlaceSlot::FifthSixth ? "5th" : "7th",
                                    " place, which is left unwrestled");
            }
            // The circle is what follows the first visit of the match met again.
            const auto from = std::find(path.begin(), path.end(), m);
            std::string text = "they wait in a circle: ";
            if (ends || from == path.end()) return "it waits for a wrestler that never comes";
            for (auto i = std::size_t(from - path.begin()); i < steps.size(); ++i)
                text += (i == std::size_t(from - path.begin()) ? ""
                         : i + 1 == steps.size()               ? ", and "
                                                               : ", ") +
                        steps[i];
            return text;
        }

    private:
        static constexpr int Bye = 0;
        static constexpr int Waiting = -1;

        bool called(int m) const
        {
            const int s = sessionOf_[std::size_t(m)];
            return s == 0 || f_.STARTSTOP(s, 1) >= 0;
        }
        int held(int m, int side) const
        {
            auto it = slots_.find({m, side});
            return it == slots_.end() ? Waiting : it->second;
        }
        void send(int match, int side, int who)
        {
            if (match != 0 && match <= last_) slots_[{match, side}] = who;
        }
        int startOf(int m) const
        {
            auto it = starts_.find(m);
            return it == starts_.end() ? 0 : it->second;
        }

        // What m waits for first: the match that sends a missing wrestler, else (a linked match)
        // the start of its chain; with the words that say so.
        std::pair<int, std::string> waitsFor(int m) const
        {
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
                if (held(m, side) != Waiting) continue;
                auto it = sources_.find({m, side});
                if (it == sources_.end() || it->second.empty()) return {0, {}};
                const int from = it->second.front();
                const bool winner = f_.WA(from, 1) == m && f_.WA(from, 2) == side;
                return {from, Text("match ", m, " waits for the ", winner ? "winner" : "loser", " of match ", from)};
            }
            const int start = startOf(m);
            return {start, Text("match ", m, ", linked from match ", start, ", waits for its result")};
        }

        // Decides m when it can be: true when it was.
        bool decide(int m, int winner)
        {
            const int top = held(m, records::Side::Top), bottom = held(m, records::Side::Bottom);
            if (top == Waiting || bottom == Waiting) return false;
            int side = winner;
            if (top == Bye || bottom == Bye) {
                side = top != Bye      ? int(records::Side::Top)
                       : bottom != Bye ? int(records::Side::Bottom)
                                       : int(records::Side::Top);
                pass(m, held(m, side), Bye);
            } else if (const int start = startOf(m); start != 0) {
                if (!decided_[std::size_t(start)]) return false;
                side = won_[start];
                pass(m, held(m, side), held(m, 3 - side));
            } else if (skipped_.skips(f_, m)) {
                return false;  // never wrestled
            } else {
                pass(m, held(m, side), held(m, 3 - side));
            }
            decided_[std::size_t(m)] = 1;
            won_[m] = side;
            return true;
        }

        void pass(int m, int winner, int loser)
        {
            send(f_.WA(m, 1), f_.WA(m, 2), winner);
            send(f_.LA(m, 1), f_.LA(m, 2), loser);
        }

        const FormatLayout& f_;
        const int last_;
        const std::map<int, int>& starts_;
        const std::map<std::pair<int, int>, std::vector<int>>& sources_;
        const std::vector<int>& sessionOf_;
        const PlaceBoutsSkipped skipped_;
        std::map<std::pair<int, int>, int> slots_;
        std::vector<char> decided_;
        std::map<int, int> won_;  // match -> the side that won it
    };

    void checkForcedByes()
    {
        int count = 0;
        for (int line = 1; line <= 64; ++line) {
            if (f_.FORCEBYE(line) == 0) continue;
            if (roundRobin_) {
                fault(Text("A round robin has no forced byes, but line ", line, " is one."));
                return;
            }
            if (lines_ > 0 && line > lines_)
                fault(Text("Line ", line, " is a forced bye, but the bracket has ", lines_, " lines."));
            else
                ++count;
        }
        if (!roundRobin_ && lines_ > 0 && lines_ != f_.SIZE && count != lines_ - f_.SIZE)
            fault(Text("A ", int(f_.SIZE), "-entry format on ", lines_, " lines needs ", lines_ - f_.SIZE,
                       " forced byes; it has ", count, "."));
    }

    void checkSheet()
    {
        const int width = f_.MAXWIDE;
        const int lines = f_.LINES;
        if (width < 1 || width > MaxColumns)
            fault(Text("The bracket sheet has ", width, " columns; it may have 1 to ", MaxColumns, "."));
        if (f_.MAINCOL > width) fault(Text("The main column is ", int(f_.MAINCOL), ", beyond the sheet's ", width, " columns."));
        if (lines < 0 || lines > MaxLines)
            fault(Text("The bracket sheet has ", lines, " lines; it may have at most ", MaxLines, "."));
        else if (lines == 0)
            fault("The bracket sheet has no lines, so its brackets would print nothing.");
        if (f_.PORTRAIT != 0 && width > MaxPortraitColumns)
            fault(Text("A portrait bracket sheet prints at most ", MaxPortraitColumns, " columns; this one has ", width,
                       ": print it landscape."));
        for (int i = 1; i <= 8; ++i)
            if (f_.PAGEBRK(i) > std::max(lines, 0))
                fault(Text("Page break ", i, " names line ", int(f_.PAGEBRK(i)), ", beyond the sheet's ", lines, " lines."));
        if (width < 1 || width > MaxColumns || lines <= 0 || lines > MaxLines) return;

        int blockOpenedAt = 0;
        for (int line = 1; line <= lines; ++line) {
            const unsigned bits = std::uint16_t(f_.SPACE(line));
            if ((bits >> width) != 0) {
                int column = width + 1;
                while (((bits >> (column - 1)) & 1u) == 0) ++column;
                fault(Text("Line ", line, " marks column ", column, " as drawn, beyond the sheet's ", width, " columns."));
            }
            for (int column = 1; column <= width; ++column) {
                if (((bits >> (column - 1)) & 1u) == 0) continue;
                checkCell(line, column, blockOpenedAt);
            }
        }
        if (drawnBoutSlots_.empty() && drawnWinnerSlots_.empty()) {
            fault("The bracket sheet draws none of the format's bout slots, so its brackets would print nothing.");
            return;
        }
        if (roundRobin_)
            checkRoundRobinDrawn();
        else
            checkEliminationDrawn();
    }

    // A bracket prints only what its sheet draws: a bout slot or place left out of the drawing
    // (too few LINES, a column not marked drawn) would print a bracket without it and no word
    // of what is missing. Told once, for the first slot left out.
    void checkEliminationDrawn()
    {
        if (lastMatch_ == 0) return;
        std::vector<std::string> missing;
        for (int m = 1; m <= lastMatch_; ++m) {
            if (unusedMatch(m)) continue;  // never called, nothing to show
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)})
                if (!drawnBoutSlots_.contains({m, side}))
                    missing.push_back(Text("match ", m, "'s ", SideName(side), " slot"));
        }
        for (const auto& [slot, from] : placeSources_)
            if (!drawnPlaceSlots_.contains(slot))
                missing.push_back("the " + PlaceName(slot.first, slot.second) + " slot");
        if (missing.empty()) return;
        const std::size_t more = missing.size() - 1;
        fault(
            more == 0
                ? Text("The bracket sheet does not draw ", missing.front(), ", so its brackets would print without it.")
                : Text("The bracket sheet does not draw ", missing.front(), " nor ", more,
                       more == 1 ? " more slot" : " more slots", ", so its brackets would print without them."));
    }

    // A round robin's sheet is all it shows of its bouts: each with both wrestlers, and its
    // winner slot, beside which the bout number and under which the result appear. The number
    // goes into the column left of a slot right of the main column, so that column must exist.
    void checkRoundRobinDrawn()
    {
        for (int m = 1; m <= lastMatch_; ++m) {
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)})
                if (!drawnBoutSlots_.contains({m, side}))
                    fault(Text("Match ", m, "'s ", SideName(side), " slot is not drawn on the bracket sheet."));
            const std::pair<int, int> slot{f_.WA(m, 1), f_.WA(m, 2)};
            if (!winnerSlots_.contains(slot)) continue;  // its fault was told
            auto drawn = drawnWinnerSlots_.find(slot);
            if (drawn == drawnWinnerSlots_.end())
                fault(Text("Match ", m, "'s winner slot (match ", slot.first, ") is not drawn on the bracket sheet, "
                           "which then shows neither the bout's number nor its result."));
            else if (std::find_if(drawn->second.begin(), drawn->second.end(),
                                  [&](int column) { return column <= f_.MAINCOL || column > 1; }) == drawn->second.end())
                fault(Text("Match ", m, "'s winner slot (match ", slot.first, ") stands in column 1, which leaves the "
                           "bout number no column to its left."));
        }
    }

    void checkCell(int line, int column, int& blockOpenedAt)
    {
        const int code = f_.POSN(line, column, 1);
        const int side = f_.POSN(line, column, 2);
        const std::string where = Text("Line ", line, ", column ", column);
        const bool sideOk = side == records::Side::Top || side == records::Side::Bottom;
        if (code == records::LayoutCode::Nothing) {
            fault(where + " is drawn but shows nothing.");
        } else if (code == records::LayoutCode::PlaceWinnersHeading) {
            blockOpenedAt = line;
            if (roundRobin_) fault(Text(where, " opens a place-winners block, but a round robin awards no places."));
        } else if (code == records::LayoutCode::NothingEither) {
            blockOpenedAt = 0;
        } else if (records::LayoutCode::IsMatchSlot(code)) {
            if (roundRobin_ && winnerSlots_.contains({code, side}))
                drawnWinnerSlots_[{code, side}].push_back(column);
            else if (lastMatch_ > 0 && code > lastMatch_)
                fault(Text(where, " shows match ", code, ", which this format does not have."));
            else if (!sideOk)
                fault(Text(where, " shows side ", side, " of match ", code, "; the side is 1 (top) or 2 (bottom)."));
            else if (blockOpenedAt > 0)
                fault(Text(where, " shows match ", code, " inside the place-winners block opened on line ",
                           blockOpenedAt, ", where only places belong."));
            else
                drawnBoutSlots_.insert({code, side});
        } else if (!sideOk) {
            fault(Text(where, " shows side ", side, " of place slot ", code, "; the side is 1 (top) or 2 (bottom)."));
        } else if (roundRobin_) {
            fault(Text(where, " shows ", PlaceName(code, side), ", which a round robin does not award."));
        } else if (records::PlaceSlot::IsPlaceSlot(code)) {
            drawnPlaceSlots_.insert({code, side});
        }
    }

    const FormatLayout& f_;
    const bool roundRobin_;
    int lines_ = 0;      // bracket lines of an elimination format, positions of a round robin; 0 when unusable
    int lastMatch_ = 0;  // 0 when the sessions are unusable
    std::map<std::pair<int, int>, std::vector<int>> sources_;       // (match, side) -> feeding matches
    std::map<std::pair<int, int>, std::vector<int>> placeSources_;  // (place slot, side) -> deciding matches
    std::map<std::pair<int, int>, std::vector<int>> winnerSlots_;   // round robin: (slot, side) -> its bouts
    std::vector<int> sessionOf_;                                    // match -> its session
    std::set<std::pair<int, int>> drawnBoutSlots_;                   // (match, side) drawn on the sheet
    std::set<std::pair<int, int>> drawnPlaceSlots_;                  // (place slot, side) drawn on the sheet
    std::map<std::pair<int, int>, std::vector<int>> drawnWinnerSlots_;  // round robin: winner slot -> its columns
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> ValidateFormat(const records::FormatLayout& format)
{
    return FormatCheck(format).run();
}

}  // namespace core
