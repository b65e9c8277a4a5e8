/*
 * Turns the description of a tournament format into a numbered list of matches, with the
 * destination and the secured place of each winner and loser. For an elimination bracket the
 * planner first expands the forced byes, then adds matches session by session, each fed by lines
 * or by earlier matches. It then turns those feeds around into destinations and finally derives
 * the places from them; each step needs the one before it to have succeeded. A round robin takes a
 * shorter path with no feeds or places. FormatTablesOf then copies a plan into the tables of the
 * format record.
 */
#include "formats/bracket_plan.h"

#include <algorithm>
#include <map>
#include <set>

namespace formats {

namespace {

// Matches and place slots share the one-byte match number of a destination, so the count has to
// stay bounded.
constexpr int MaxMatches = 244;
constexpr int NoPlace = 99;  // worse than any place: the wrestler may end without one

bool IsPowerBracket(int lines) { return lines == 4 || lines == 8 || lines == 16 || lines == 32 || lines == 64; }

// Good for one run: run() moves the plan and the errors out.
class Planner {
public:
    explicit Planner(const FormatSource& source) : s_(source)
    {
        plan_.name = source.name;
        plan_.roundRobin = source.roundRobin != 0;
    }

    PlanResult run()
    {
        // planPlaces() follows the destinations from match to match, so it runs only when they
        // were linked without error.
        if (plan_.roundRobin)
            planRoundRobin();
        else if (planElimination())
            planPlaces();
        return {std::move(plan_), std::move(errors_)};
    }

private:
    // Only records the error; the caller has to stop by itself. planPlaces() does not stop, so one
    // format can report several errors there.
    void fail(int line, const std::string& what)
    {
        errors_.push_back("\"" + s_.name + "\" (line " + std::to_string(line) + "): " + what);
    }

    // Returns the number of the new match. Numbers start at 1, so match m sits at index m - 1 of
    // plan_.matches.
    int addMatch(int session, Feed top, Feed bottom, kf::Byte advancement)
    {
        PlannedMatch m;
        m.session = session;
        m.top = top;
        m.bottom = bottom;
        m.advancement = advancement;
        plan_.matches.push_back(m);
        return plan_.lastMatch();
    }

    static Feed Taken(Takes takes, int match) { return {takes == Takes::Winners ? Feed::Winner : Feed::Loser, match}; }

    const std::vector<int>* boutsOf(const std::string& session, int line)
    {
        auto it = bouts_.find(session);
        if (it == bouts_.end()) {
            fail(line, "no session \"" + session + "\" comes before this one");
            return nullptr;
        }
        return &it->second;
    }

    bool expandForcedByes()
    {
        std::set<int> byes;
        const int group = s_.byeEvery > 0 ? s_.byeEvery : plan_.lines;
        for (int base = 0; base < plan_.lines; base += group) {
            for (int line : s_.byeLines) {
                if (line < 1 || line > group) {
                    fail(s_.sourceLine, "forced-bye line " + std::to_string(line) + " lies outside its group of " +
                                            std::to_string(group) + " lines");
                    return false;
                }
                byes.insert(base + line);
            }
        }
        plan_.forcedByes.assign(byes.begin(), byes.end());
        return true;
    }

    bool planElimination()
    {
        plan_.lines = s_.lines;
        if (!IsPowerBracket(plan_.lines)) {
            fail(s_.sourceLine, "an elimination bracket has 4, 8, 16, 32 or 64 lines");
            return false;
        }
        if (!expandForcedByes()) return false;
        plan_.size = plan_.lines - int(plan_.forcedByes.size());
        // Together with the test in planSession() that no later session takes the lines, this
        // makes each bracket line enter exactly one match.
        if (s_.sessions.empty() || s_.sessions.front().kind == RoundKind::Places ||
            s_.sessions.front().feeding.kind != Feeding::FirstRound) {
            fail(s_.sourceLine, "the first session must take the bracket lines (first round)");
            return false;
        }
        for (const SessionSource& session : s_.sessions)
            if (!planSession(session)) return false;
        // Tested before linkDestinations(), which narrows match numbers to a byte.
        if (plan_.lastMatch() > MaxMatches) {
            fail(s_.sourceLine, "the format has " + std::to_string(plan_.lastMatch()) + " matches; at most 244");
            return false;
        }
        return linkDestinations();
    }

    bool planSession(const SessionSource& s)
    {
        if (bouts_.contains(s.name)) {
            fail(s.sourceLine, "the session \"" + s.name + "\" is named twice");
            return false;
        }
        const int number = int(plan_.sessions.size()) + 1;
        // The first match is known now; the last is filled in once the bouts are added.
        PlannedSession planned{s.name, plan_.lastMatch() + 1, 0};
        // References into a std::map stay valid when other sessions are added.
        std::vector<int>& bouts = bouts_[s.name];
        const kf::Byte advancement = s.kind == RoundKind::Championship ? records::AdvancementCategory::Championship
                                     : s.kind == RoundKind::Consolation ? records::AdvancementCategory::Consolation
                                                                        : records::AdvancementCategory::NoPoints;
        if (s.kind == RoundKind::Places) {
            for (const PlaceBout& p : s.placeBouts) {
                const std::vector<int>* from = boutsOf(p.from, p.sourceLine);
                if (!from) return false;
                // The winner takes the named place and the loser the next one, so only odd places
                // can be asked for: a bout for 3rd fills 3 and 4 and raises plan_.places to at
                // least 4.
                if (from->size() != 2 || p.place % 2 == 0 || p.place > 7) {
                    fail(p.sourceLine, "a place bout is for 1st, 3rd, 5th or 7th, between the two winners or losers of "
                                       "a session of two bouts");
                    return false;
                }
                int m = addMatch(number, Taken(p.takes, (*from)[0]), Taken(p.takes, (*from)[1]), advancement);
                // back() is the match just added, so these lines must directly follow addMatch().
                plan_.matches.back().winner = records::PlaceSlotOfPlace(p.place);
                plan_.matches.back().loser = records::PlaceSlotOfPlace(p.place + 1);
                plan_.places = std::max(plan_.places, p.place + 1);
                bouts.push_back(m);
            }
        } else {
            const Feeding& feed = s.feeding;
            if (feed.kind == Feeding::FirstRound) {
                if (number != 1) {
                    fail(s.sourceLine, "only the first session takes the bracket lines");
                    return false;
                }
                // Neighbouring lines meet: 8 lines give 1-2, 3-4, 5-6 and 7-8.
                for (int j = 1; j <= plan_.lines / 2; ++j)
                    bouts.push_back(addMatch(number, {Feed::Line, 2 * j - 1}, {Feed::Line, 2 * j}, advancement));
            } else if (feed.kind == Feeding::Paired) {
                const std::vector<int>* from = boutsOf(feed.from, s.sourceLine);
                if (!from) return false;
                if (from->size() < 2 || from->size() % 2 != 0) {
                    fail(s.sourceLine, "\"" + feed.from + "\" has no even number of bouts to pair");
                    return false;
                }
                // Neighbouring bouts of the source session feed one match, so four bouts become
                // two and the order of the bracket is kept.
                for (std::size_t k = 0; k < from->size(); k += 2)
                    bouts.push_back(addMatch(number, Taken(feed.takes, (*from)[k]), Taken(feed.takes, (*from)[k + 1]),
                                             advancement));
            } else {
                const std::vector<int>* winners = boutsOf(feed.from, s.sourceLine);
                // The second lookup is skipped when the first has failed, so only one missing
                // session is reported.
                const std::vector<int>* losers = winners ? boutsOf(feed.against, s.sourceLine) : nullptr;
                if (!losers) return false;
                if (winners->size() != losers->size()) {
                    fail(s.sourceLine, "\"" + feed.from + "\" and \"" + feed.against + "\" differ in their bouts");
                    return false;
                }
                const std::size_t n = winners->size();
                // Crossing reverses the order of the losers. With four bouts, the winner of the
                // first meets the loser of the fourth, the second the third's, and so on;
                // uncrossed, the first meets the first.
                for (std::size_t k = 0; k < n; ++k)
                    bouts.push_back(addMatch(number, {Feed::Winner, (*winners)[k]},
                                             {Feed::Loser, (*losers)[feed.crossed ? n - 1 - k : k]}, advancement));
            }
        }
        // Catches a place session that lists no bouts, among others.
        if (bouts.empty()) {
            fail(s.sourceLine, "the session \"" + s.name + "\" has no bouts");
            return false;
        }
        planned.last = plan_.lastMatch();
        plan_.sessions.push_back(planned);
        return true;
    }

    // Each winner and each loser goes to one place only; every winner goes somewhere.
    bool linkDestinations()
    {
        bool sound = true;
        for (int d = 1; d <= plan_.lastMatch(); ++d) {
            const PlannedMatch& target = plan_.match(d);
            // Feeds point backwards, from a match to where its wrestlers come from; here they are
            // written forwards into the source match. If the top of match 5 takes the winner of
            // match 1, the winner of match 1 gets {5, Top}.
            for (auto [feed, side] : {std::pair{target.top, records::Side::Top}, std::pair{target.bottom, records::Side::Bottom}}) {
                if (feed.kind != Feed::Winner && feed.kind != Feed::Loser) continue;
                PlannedMatch& from = plan_.matches[std::size_t(feed.number - 1)];
                records::SlotSide& dest = feed.kind == Feed::Winner ? from.winner : from.loser;
                // Place bouts already had both destinations set in planSession(), so a session
                // that feeds from one is reported here too.
                if (dest.match != 0) {
                    fail(s_.sourceLine, std::string("the ") + (feed.kind == Feed::Winner ? "winner" : "loser") +
                                            " of match " + std::to_string(feed.number) + " is taken twice");
                    sound = false;
                }
                dest = {kf::Byte(d), kf::Byte(side)};
            }
        }
        // Only winners are required to go on. A loser whose destination stays 0 is out of the
        // tournament.
        for (int m = 1; m <= plan_.lastMatch() && sound; ++m) {
            if (plan_.match(m).winner.match == 0) {
                fail(s_.sourceLine, "the winners of \"" + plan_.sessions[std::size_t(plan_.match(m).session - 1)].name +
                                        "\" go nowhere");
                sound = false;
            }
        }
        if (sound && plan_.places == 0) {
            fail(s_.sourceLine, "no bout decides a place");
            sound = false;
        }
        return sound;
    }

    // The worst place that can still follow from a destination: none, the fixed place of a place
    // slot, or the value already worked out for the next match.
    int outcome(const records::SlotSide& dest, const std::vector<int>& worst) const
    {
        if (dest.match == 0) return NoPlace;
        if (records::PlaceSlot::IsPlaceSlot(dest.match)) return records::PlaceOfSlot(dest.match, dest.side);
        return worst[dest.match];
    }

    // Placement points follow the place a wrestler can no longer fall below. A win lifts him
    // to the worst place reachable from the match he moves on to; a loser keeps what he held.
    // Both wrestlers of a match must hold the same place, or the points would not add up.
    void planPlaces()
    {
        const int last = plan_.lastMatch();
        std::vector<int> worst(std::size_t(last) + 1, NoPlace);
        // Counts down because a match is added after the matches that feed it, so its destinations
        // have higher numbers and are already done. With four lines, match 3 for 1st and match 4
        // for 3rd, worst[3] is 2 and worst[4] is 4, and match 1 gets the larger, 4. Its winner
        // moves to match 3 and is sure of 2nd.
        for (int m = last; m >= 1; --m)
            worst[m] = std::max(outcome(plan_.match(m).winner, worst), outcome(plan_.match(m).loser, worst));

        // -1 means that nobody has been credited to the match yet; 0 means that its wrestlers hold
        // no place.
        std::vector<int> held(std::size_t(last) + 1, -1);
        auto credit = [&](const records::SlotSide& dest, int place, int from) {
            // A destination of 0 or beyond the last match has no later bout to carry the place
            // into.
            if (dest.match == 0 || dest.match > last) return;
            int& h = held[dest.match];
            // The first wrestler to arrive sets the place and the second must bring the same one.
            if (h >= 0 && h != place)
                fail(s_.sourceLine, "the wrestlers of match " + std::to_string(dest.match) +
                                        " would hold different places (" + std::to_string(h) + " and " +
                                        std::to_string(place) + ", from match " + std::to_string(from) +
                                        "): placement points would not add up");
            h = place;
        };
        // Counts up, so both feeding matches have credited their wrestlers before held[m] is read.
        for (int m = 1; m <= last; ++m) {
            PlannedMatch& match = plan_.matches[std::size_t(m - 1)];
            if (match.top.kind == Feed::Line) held[m] = 0;
            const int h = held[m];
            const int reached = outcome(match.winner, worst);
            const int w = reached == NoPlace ? 0 : reached;
            // A larger number is a worse place, and 0 is none. A wrestler holding 4th may win his
            // way to 2nd, but neither to 6th nor to a match that can leave him without a place.
            if (w == 0 ? h != 0 : h != 0 && w > h)
                fail(s_.sourceLine, "the winner of match " + std::to_string(m) + " would fall below the place he holds");
            match.winnerPlace = kf::Byte(w);
            match.loserPlace = kf::Byte(std::max(h, 0));
            // A win that secures no place hands on the held value, which after the test above is 0
            // in a sound format.
            credit(match.winner, w != 0 ? w : h, m);
            credit(match.loser, h, m);
        }
    }

    // Everyone meets everyone by the program's schedules. A round robin's places follow the
    // records of the whole round, which no single bout decides, so its bouts award no places.
    // Each bout still sends its winner to a slot of its own, the top of the pseudo-match that
    // lies as far above the last bout as the bout lies above 0: the bracket sheet shows a
    // bout's number and result beside the slot its winner fills, and the builders make the
    // slots from bout 1's winner slot to one above the last bout's.
    void planRoundRobin()
    {
        const int n = s_.roundRobin;
        if (n < 4 || n > 12 || n % 2 != 0) {
            fail(s_.sourceLine, "a round robin has 4, 6, 8, 10 or 12 positions");
            return;
        }
        if (!s_.sessions.empty() || !s_.byeLines.empty()) {
            fail(s_.sourceLine, "a round robin takes its sessions from its schedule and has no forced byes");
            return;
        }
        plan_.lines = plan_.size = n;
        const int perRound = n / 2;
        // Each of the n - 1 rounds has n / 2 bouts. Six positions give 5 rounds of 3, with round 2
        // holding bouts 4 to 6 and 15 bouts in all.
        for (int round = 1; round < n; ++round) {
            plan_.sessions.push_back({"Round " + std::to_string(round), (round - 1) * perRound + 1, round * perRound});
            for (int b = 0; b < perRound; ++b) addMatch(round, {}, {}, records::AdvancementCategory::NoPoints);
        }
        // A second loop is needed because each slot depends on the final number of bouts.
        const int last = plan_.lastMatch();
        for (int m = 1; m <= last; ++m)
            plan_.matches[std::size_t(m - 1)].winner = RoundRobinWinnerSlot(last, m);
    }

    // Held by reference, so the source must outlive the planner.
    const FormatSource& s_;
    BracketPlan plan_;
    std::map<std::string, std::vector<int>> bouts_;  // session name -> its matches in order
    std::vector<std::string> errors_;
};

}  // namespace

// With 15 bouts, bout 1 fills slot 16 and bout 15 slot 30. The largest round robin planned here
// has 12 positions and 66 bouts, so its highest slot is 132 and fits the byte.
records::SlotSide RoundRobinWinnerSlot(int lastBout, int bout)
{
    return {kf::Byte(lastBout + bout), records::Side::Top};
}

// The plan comes back even when planning failed, built only as far as it got, so the errors have
// to be looked at before it is used.
PlanResult PlanBracket(const FormatSource& source)
{
    return Planner(source).run();
}

// Copies the plan into record tables whose indexes start at 1. Destinations are split into match
// and side, and a loser who is out keeps match 0.
records::FormatLayout FormatTablesOf(const BracketPlan& plan)
{
    records::FormatLayout f{};
    f.NAME = plan.name;
    f.SIZE = kf::Byte(plan.size);
    f.SESSIONS = kf::Byte(plan.sessions.size());
    for (std::size_t i = 0; i < plan.sessions.size() && i < 32; ++i) {
        const int s = int(i) + 1;
        f.STARTSTOP(s, 1) = kf::Short(plan.sessions[i].first);
        f.STARTSTOP(s, 2) = kf::Short(plan.sessions[i].last);
        f.SSNNAME(s) = plan.sessions[i].name;
    }
    for (int m = 1; m <= plan.lastMatch() && m <= 255; ++m) {
        const PlannedMatch& match = plan.match(m);
        f.WA(m, 1) = match.winner.match;
        f.WA(m, 2) = match.winner.side;
        f.LA(m, 1) = match.loser.match;
        f.LA(m, 2) = match.loser.side;
        f.AD(m) = match.advancement;
        f.PLACE(m, 1) = match.winnerPlace;
        f.PLACE(m, 2) = match.loserPlace;
    }
    // The list of lines becomes one flag per line: byes on 2 and 10 set FORCEBYE(2) and
    // FORCEBYE(10).
    for (int line : plan.forcedByes)
        if (line >= 1 && line <= 64) f.FORCEBYE(line) = 1;
    return f;
}

}  // namespace formats
