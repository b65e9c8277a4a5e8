#include "tourney_invariants.h"

#include "tourney_file_reader.h"

#include "core/records/misc_layout.h"
#include "core/records/results_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"
#include "keyedfile/keyedfile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace day {
namespace {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotForfeit;
using records::SlotWrestler::SlotNotFilled;

std::string SlotText(const std::string& weightClass, int match, int side)
{
    const int place = records::PlaceOfSlot(match, side);
    if (place != 0) return weightClass + " place " + std::to_string(place);
    return weightClass + " match " + std::to_string(match) + (side == 1 ? " top" : side == 2 ? " bottom" : " side ?");
}

std::string Holder(long value)
{
    if (value == ByeMarker) return "a bye";
    if (value == SlotNotFilled) return "nothing yet";
    if (value == SlotForfeit) return "a forfeit";
    return "wrestler " + std::to_string(value);
}

// A slot a bout sends a wrestler to: a bout (or place slot) and a side; bout 0 names none.
struct SlotName {
    int match = 0;
    int side = 0;
    friend bool operator==(const SlotName&, const SlotName&) = default;
};

// A weight class's copy of its bracket format as stored, read as the check reads it: written
// from the format's tables and the rules the tournament plays by, never from the program's own
// routines, so a fault in those shows here.
class FormatCopy {
public:
    FormatCopy(const records::Weights& w, const records::Misc& misc) : w_(w), misc_(misc)
    {
        const int sessions = w.SESSIONS;
        if (sessions >= 1 && sessions <= 32 && w.STARTSTOP(sessions, 2) >= 0 && w.STARTSTOP(sessions, 2) <= 255)
            last_ = w.STARTSTOP(sessions, 2);
        findChains();
    }

    // The last bout of the format's last session: above it lie places and a round robin's winner slots.
    int lastBout() const { return last_; }
    SlotName winnerTo(int m) const { return m >= 1 && m <= 255 ? SlotName{w_.WA(m, 1), w_.WA(m, 2)} : SlotName{}; }
    SlotName loserTo(int m) const { return m >= 1 && m <= 255 ? SlotName{w_.LA(m, 1), w_.LA(m, 2)} : SlotName{}; }
    // WT:SKIP marks bouts 1 to 128 as left out.
    bool leftOut(int match) const { return match >= 1 && match <= 128 && w_.SKIP(match) != 0; }
    // A session the format leaves unused has a negative first bout.
    bool unusedSession(int s) const { return s >= 1 && s <= 32 && w_.STARTSTOP(s, 1) < 0; }
    // A bout for 5th (7th) place while the tournament skips it.
    bool skippedPlaceBout(const records::Misc& misc, int m) const
    {
        const int to = winnerTo(m).match;
        return (to == records::PlaceSlot::FifthSixth && misc.SKIP5TH != 0) ||
               (to == records::PlaceSlot::SeventhEighth && misc.SKIP7TH != 0);
    }

    // A linked bout: one the chain of a start carries, resolved by that start's result.
    bool linked(int m) const { return startOf_.count(m) != 0; }
    int startOf(int m) const
    {
        auto it = startOf_.find(m);
        return it == startOf_.end() ? 0 : it->second;
    }
    // The links a start's result carries: every link of its chain, taken by two walks (from the
    // start, and from its own link), each taking every second link until a link is 0, the walk
    // passes the last bout, or a link's winner goes to a bout marked left out.
    const std::vector<int>& carriedBy(int start) const
    {
        static const std::vector<int> none;
        auto it = carried_.find(start);
        return it == carried_.end() ? none : it->second;
    }

private:
    int link(int m) const { return m >= 1 && m <= 255 ? int(w_.AUTO(m)) : 0; }

    std::vector<int> walkFrom(int x) const
    {
        std::vector<int> walked;
        for (int steps = 0; steps < 255; ++steps) {
            const int a = link(x);
            if (a == 0 || x > last_ || leftOut(winnerTo(a).match)) break;
            walked.push_back(a);
            x = link(a);
        }
        return walked;
    }

    // A place bout the tournament skips is never wrestled, so a chain started there carries
    // nothing: its links are bouts of their own.
    void findChains()
    {
        std::set<int> named;
        for (int m = 1; m <= last_; ++m)
            if (link(m) != 0 && link(m) != m) named.insert(link(m));
        for (int s = 1; s <= last_; ++s) {
            if (link(s) == 0 || link(s) == s || named.count(s)) continue;  // no link, or itself a link
            if (skippedPlaceBout(misc_, s)) continue;
            std::vector<int> links = walkFrom(s);
            const std::vector<int> second = walkFrom(link(s));
            links.insert(links.end(), second.begin(), second.end());
            for (const int a : links) startOf_.emplace(a, s);
            carried_[s] = std::move(links);
        }
    }

    const records::Weights& w_;
    const records::Misc& misc_;
    int last_ = 0;
    std::map<int, int> startOf_;               // linked bout -> the start of its chain
    std::map<int, std::vector<int>> carried_;  // start -> the links its result carries
};

struct Slot {
    long wrestler = SlotNotFilled;
    std::string team;
    int copies = 0;
};

struct Match {
    records::Results rec;
    int copies = 0;
};

// One weight class with its matches and slots, keyed by match number and (match, side).
struct WeightState {
    records::Weights weight;
    std::optional<FormatCopy> format;  // read once every record is in
    std::map<int, Match> matches;
    std::map<std::pair<int, int>, Slot> slots;

    const Slot* slot(int match, int side) const
    {
        auto it = slots.find({match, side});
        return it == slots.end() ? nullptr : &it->second;
    }
};

bool Decided(const records::Results& r) { return r.WRESTLED != 0 || r.BYEMATCH != 0; }

bool Known(const Slot* s)
{
    return s && (records::SlotWrestler::HoldsWrestler(s->wrestler) || s->wrestler == SlotForfeit);
}

// The linked matches their chains resolved, each with the side taken as its winner: the side
// that won the chain's start (side 1 after a double forfeit). A link is resolved once its start
// is decided and both its wrestlers are known; one completed as a bye stays as every bye match
// is, for a bye never wins.
std::map<int, int> LinkResolutions(const WeightState& w)
{
    std::map<int, int> resolved;
    for (const auto& [m, match] : w.matches) {
        const records::Results& r = match.rec;
        if (!Decided(r) || r.WINNER < 1 || r.WINNER > 3 || w.format->linked(m)) continue;
        const int side = r.WINNER == records::MatchWinner::DoubleForfeit ? 1 : r.WINNER;
        for (const int a : w.format->carriedBy(m)) {
            const auto link = w.matches.find(a);
            if (link != w.matches.end() && link->second.rec.BYEMATCH != 0) continue;
            if (Known(w.slot(a, 1)) && Known(w.slot(a, 2))) resolved.emplace(a, side);
        }
    }
    return resolved;
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
    return text;
}

class Checker {
public:
    Checker(const records::Misc& misc, std::vector<Fault>& faults, WrestledPairs* pairs)
        : misc_(misc),
          faults_(faults),
          pairs_(pairs)
    {
    }

    void check(const WeightState& w, const std::set<long>& wrestlerRecords)
    {
        cls_ = w.weight.CLASS.str();
        resolved_ = LinkResolutions(w);
        const int last = w.format->lastBout();
        checkRecords(w, last);
        checkDestinations(w, last);
        checkSources(w, last);
        checkWrestlers(w, last, wrestlerRecords);
        checkQueue(w, last);
        checkFinished(w, last);
        checkStalled(w, last);
        if (pairs_) checkPairings(w, last);
    }

private:
    void fault(std::string where, std::string what) { faults_.push_back({std::move(where), std::move(what)}); }

    void checkRecords(const WeightState& w, int last)
    {
        for (int m = 1; m <= last; ++m) {
            auto it = w.matches.find(m);
            if (it == w.matches.end() || it->second.copies != 1)
                fault(cls_ + " match " + std::to_string(m),
                      "has " + std::to_string(it == w.matches.end() ? 0 : it->second.copies) + " match records");
            for (int side = 1; side <= 2; ++side) {
                const Slot* s = w.slot(m, side);
                if (!s || s->copies != 1)
                    fault(SlotText(cls_, m, side), "has " + std::to_string(s ? s->copies : 0) + " slot records");
            }
        }
        for (const auto& [key, s] : w.slots)
            if (s.copies > 1) fault(SlotText(cls_, key.first, key.second), "has " + std::to_string(s.copies) + " slot records");
    }

    // What match m, decided, sends to its winner's and loser's slots.
    struct Sends {
        long winner = SlotNotFilled, loser = SlotNotFilled;
        std::string winnerTeam, loserTeam;
    };
    Sends sends(const WeightState& w, int m, const records::Results& r) const
    {
        Sends out;
        const Slot* top = w.slot(m, 1);
        const Slot* bottom = w.slot(m, 2);
        if (!top || !bottom) return out;
        if (r.WINNER == records::MatchWinner::DoubleForfeit) {
            out.winner = out.loser = SlotForfeit;
        } else if (r.WINNER == 1 || r.WINNER == 2) {
            const Slot* won = r.WINNER == 1 ? top : bottom;
            const Slot* lost = r.WINNER == 1 ? bottom : top;
            out.winner = won->wrestler;
            out.winnerTeam = won->team;
            out.loser = lost->wrestler;
            out.loserTeam = lost->team;
        }
        // A bye match sends a bye down; without first-round advancement so does a first-session loss.
        if (r.BYEMATCH != 0 || (r.SESSION == 1 && misc_.FIRSTADVANCE == 0)) {
            out.loser = ByeMarker;
            out.loserTeam.clear();
        }
        return out;
    }

    void expectIn(const WeightState& w, SlotName to, long value, const std::string& team, int from, const char* what)
    {
        if (to.match == 0) return;
        const Slot* s = w.slot(to.match, to.side);
        const std::string where = SlotText(cls_, to.match, to.side);
        const std::string source = std::string(what) + " of match " + std::to_string(from);
        if (!s) {
            fault(where, "missing: it should hold the " + source + " (" + Holder(value) + ")");
            return;
        }
        if (s->wrestler != value)
            fault(where, "holds " + Holder(s->wrestler) + " instead of the " + source + " (" + Holder(value) + ")");
        else if (records::SlotWrestler::HoldsWrestler(value) && kf::Str<8>(team).str() != s->team)
            fault(where, "holds team " + s->team + " instead of " + team);
    }

    // Every slot a decided match sends a winner or loser to holds exactly what the format copy sends.
    void checkDestinations(const WeightState& w, int last)
    {
        for (const auto& [m, match] : w.matches) {
            const records::Results& r = match.rec;
            if (m > last || !Decided(r)) continue;
            if (r.WINNER < 1 || r.WINNER > 3) {
                fault(cls_ + " match " + std::to_string(m), "is decided without a winner");
                continue;
            }
            if (r.BYEMATCH == 0 && r.WINNER != 3) {
                const Slot* top = w.slot(m, 1);
                const Slot* bottom = w.slot(m, 2);
                if (top && bottom &&
                    (top->wrestler == ByeMarker || bottom->wrestler == ByeMarker || top->wrestler == SlotNotFilled ||
                     bottom->wrestler == SlotNotFilled))
                    fault(cls_ + " match " + std::to_string(m),
                          "has a result though it holds " + Holder(top->wrestler) + " and " + Holder(bottom->wrestler));
            }
            const Sends s = sends(w, m, r);
            expectIn(w, w.format->winnerTo(m), s.winner, s.winnerTeam, m, "winner");
            expectIn(w, w.format->loserTo(m), s.loser, s.loserTeam, m, "loser");
        }
        // A resolved linked match sends on the wrestlers of its own slots, the one on the side
        // taken as its winner to its winner destination.
        for (const auto& [a, side] : resolved_) {
            const Slot* won = w.slot(a, side);
            const Slot* lost = w.slot(a, 3 - side);
            if (!won || !lost) continue;
            expectIn(w, w.format->winnerTo(a), won->wrestler, won->team, a, "winner");
            // Without first-round advancement the loser of a first-session link is out: a bye goes down.
            const auto link = w.matches.find(a);
            const bool out = link != w.matches.end() && link->second.rec.SESSION == 1 && misc_.FIRSTADVANCE == 0;
            if (const SlotName to = w.format->loserTo(a); !w.format->leftOut(to.match))
                expectIn(w, to, out ? long(ByeMarker) : lost->wrestler, lost->team, a, "loser");
        }
    }

    bool resolved(int m, const records::Results& r) const { return Decided(r) || resolved_.count(m) != 0; }

    // A slot that matches feed is written only by a decided feeder: no other slot, place slots
    // included, holds anything yet.
    void checkSources(const WeightState& w, int last)
    {
        std::map<std::pair<int, int>, std::vector<int>> feeders;
        for (int m = 1; m <= last; ++m)
            for (const SlotName to : {w.format->winnerTo(m), w.format->loserTo(m)})
                if (to.match != 0) feeders[{to.match, to.side}].push_back(m);
        for (const auto& [key, s] : w.slots) {
            auto it = feeders.find(key);
            if (it == feeders.end()) continue;
            // A linked match feeds its destinations once a link resolved it.
            int decided = 0;
            for (int m : it->second) {
                auto mt = w.matches.find(m);
                if (mt != w.matches.end() && resolved(m, mt->second.rec)) ++decided;
            }
            if (decided > 1)
                fault(SlotText(cls_, key.first, key.second), "is sent to by " + std::to_string(decided) + " decided matches");
            if (decided == 0 && s.wrestler != SlotNotFilled)
                fault(SlotText(cls_, key.first, key.second),
                      "holds " + Holder(s.wrestler) + " though no match that feeds it is decided");
        }
    }

    // No wrestler is eliminated twice, stands on two entry lines, or stands anywhere still to be
    // wrestled after his elimination or his place.
    void checkWrestlers(const WeightState& w, int last, const std::set<long>& wrestlerRecords)
    {
        // In a round robin every bout is drawn at the start: each wrestler stands in several, and
        // no loss puts anyone out.
        const bool roundRobin = records::IsRoundRobinFormat(w.weight.FORMATNAME.str());
        std::set<std::pair<int, int>> fed;
        for (int m = 1; m <= last; ++m)
            for (const SlotName to : {w.format->winnerTo(m), w.format->loserTo(m)})
                if (to.match != 0) fed.insert({to.match, to.side});

        struct Story {
            int entryLines = 0, eliminated = 0, waiting = 0, places = 0;
        };
        std::map<long, Story> stories;
        for (const auto& [key, s] : w.slots) {
            if (!records::SlotWrestler::HoldsWrestler(s.wrestler)) continue;
            Story& story = stories[s.wrestler];
            const auto [m, side] = key;
            if (!wrestlerRecords.count(s.wrestler))
                fault(SlotText(cls_, m, side), "holds wrestler " + std::to_string(s.wrestler) + ", who is not on file");
            if (roundRobin) continue;
            if (!fed.count(key)) ++story.entryLines;
            if (records::PlaceOfSlot(m, side) != 0) {
                ++story.places;
                continue;
            }
            auto mt = w.matches.find(m);
            if (m > last || mt == w.matches.end()) continue;  // a round robin's winner slot
            const records::Results& r = mt->second.rec;
            if (auto link = resolved_.find(m); link != resolved_.end() && !Decided(r)) {
                // A link carries its loser on as he is, wherever its loser destination is.
                const SlotName to = w.format->loserTo(m);
                const bool out = r.SESSION == 1 && misc_.FIRSTADVANCE == 0;
                if (link->second != side && (to.match == 0 || w.format->leftOut(to.match) || out)) ++story.eliminated;
                continue;
            }
            if (!Decided(r)) {
                ++story.waiting;
                continue;
            }
            const bool lost = r.BYEMATCH == 0 && (r.WINNER == 1 || r.WINNER == 2) && r.WINNER != side;
            if (lost && (w.format->loserTo(m).match == 0 || (r.SESSION == 1 && misc_.FIRSTADVANCE == 0)))
                ++story.eliminated;
        }
        for (const auto& [who, story] : stories) {
            const std::string where = cls_ + " wrestler " + std::to_string(who);
            if (story.entryLines > 1) fault(where, "stands on " + std::to_string(story.entryLines) + " entry lines");
            if (story.eliminated > 1) fault(where, "is eliminated " + std::to_string(story.eliminated) + " times");
            if (story.waiting > 1) fault(where, "waits for " + std::to_string(story.waiting) + " bouts at once");
            if (story.places > 1) fault(where, "holds " + std::to_string(story.places) + " places");
            if (story.eliminated > 0 && (story.waiting > 0 || story.places > 0))
                fault(where, "advances after his elimination");
            if (story.places > 0 && story.waiting > 0) fault(where, "waits for a bout after his place");
        }
    }

    // The queue holds exactly the matches with no result, both wrestlers known, neither a skipped
    // place bout nor a match that a link resolves.
    void checkQueue(const WeightState& w, int last)
    {
        if (misc_.STATUS < records::TourneyStatus::EnteringResults) return;
        for (const auto& [m, match] : w.matches) {
            if (m > last) continue;
            const records::Results& r = match.rec;
            const Slot* top = w.slot(m, 1);
            const Slot* bottom = w.slot(m, 2);
            const bool due = r.WRESTLED == 0 && Known(top) && Known(bottom) && !w.format->skippedPlaceBout(misc_, m) &&
                             !w.format->linked(m) && !w.format->unusedSession(r.SESSION);
            if (due != (r.INQUEUE == 1))
                fault(cls_ + " match " + std::to_string(m), due ? "is due but not in the queue" : "is in the queue but not due");
        }
    }

    // A finished tournament has nothing left to wrestle: every bout is decided, resolved by its
    // chain, or a place bout the tournament skips.
    void checkFinished(const WeightState& w, int last)
    {
        if (misc_.STATUS != records::TourneyStatus::Finished) return;
        for (const auto& [m, match] : w.matches) {
            const records::Results& r = match.rec;
            if (m > last || w.format->unusedSession(r.SESSION) || resolved(m, r) ||
                w.format->skippedPlaceBout(misc_, m))
                continue;
            fault(cls_ + " match " + std::to_string(m), "is undecided in a finished tournament");
        }
    }

    // A started class with a bout still to decide can go on: what each such bout waits for (the
    // bouts that send it a wrestler it lacks, and for a linked bout the start of its chain) leads
    // to bouts that are due. A linked bout that holds a bye, or will (a first-session loser who
    // is out), waits for no start: its other wrestler completes it as every bye does. A place
    // bout the tournament skips needs no result, and starts no chain. Bouts that wait only on
    // each other stall the class.
    void checkStalled(const WeightState& w, int last)
    {
        if (misc_.STATUS < records::TourneyStatus::EnteringResults) return;
        const FormatCopy& format = *w.format;
        std::map<std::pair<int, int>, std::vector<int>> feeders;
        for (int m = 1; m <= last; ++m)
            for (const SlotName to : {format.winnerTo(m), format.loserTo(m)})
                if (to.match != 0) feeders[{to.match, to.side}].push_back(m);
        auto toDecide = [&](int m) {
            auto it = w.matches.find(m);
            if (m < 1 || m > last || it == w.matches.end()) return false;
            const records::Results& r = it->second.rec;
            return !format.unusedSession(r.SESSION) && !resolved(m, r) && !format.skippedPlaceBout(misc_, m);
        };
        auto holds = [&](int m, long value) {
            for (int side : {1, 2})
                if (const Slot* s = w.slot(m, side); s && s->wrestler == value) return true;
            return false;
        };
        // Without first-round advancement a first-session bout sends a bye down, whoever wins.
        auto sendsByeTo = [&](int from, int m, int side) {
            auto it = w.matches.find(from);
            return it != w.matches.end() && it->second.rec.SESSION == 1 && misc_.FIRSTADVANCE == 0 &&
                   format.loserTo(from) == SlotName{m, side};
        };
        std::map<int, std::vector<int>> waits;
        for (const auto& [m, match] : w.matches) {
            if (!toDecide(m)) continue;
            std::vector<int>& on = waits[m];
            bool bye = holds(m, ByeMarker);  // held, or on its way
            for (int side : {1, 2}) {
                const Slot* s = w.slot(m, side);
                if (s && s->wrestler != SlotNotFilled) continue;
                for (const int from : feeders[{m, side}]) {
                    if (toDecide(from)) on.push_back(from);
                    bye = bye || sendsByeTo(from, m, side);
                }
            }
            if (const int start = format.startOf(m); start != 0 && toDecide(start) && !bye) on.push_back(start);
        }
        // A due bout waits on nothing; a bout goes on once everything it waits for does.
        std::set<int> goesOn;
        for (bool more = true; more;) {
            more = false;
            for (const auto& [m, on] : waits)
                if (!goesOn.count(m) &&
                    std::all_of(on.begin(), on.end(), [&](int x) { return goesOn.count(x) != 0; })) {
                    goesOn.insert(m);
                    more = true;
                }
        }
        std::vector<int> stalled;
        std::string how;
        for (const auto& [m, on] : waits) {
            if (goesOn.count(m)) continue;
            stalled.push_back(m);
            std::vector<int> pending;
            for (const int x : on)
                if (!goesOn.count(x)) pending.push_back(x);
            how += (how.empty() ? "" : ", ") + std::to_string(m) + " waits for " + NumberList(pending);
        }
        if (!stalled.empty())
            fault(cls_ + " match " + std::to_string(stalled.front()),
                  "is stalled: bouts " + NumberList(stalled) + " can never be decided (" + how + ")");
    }

    // A bout's result stands between the wrestlers it was entered with, and stays: the pairs of
    // every look are kept, a bout with a result at an earlier look must hold the same two
    // wrestlers and its result still, unless the caller restarted its class or changed the bout
    // in between (those are forgotten first).
    void checkPairings(const WeightState& w, int last)
    {
        const short tourney = misc_.TOURNEYNUM;
        for (auto it = pairs_->pairs.begin(); it != pairs_->pairs.end();) {
            const auto& [number, cls, m] = it->first;
            const bool forget = number == tourney && cls == cls_ &&
                                (pairs_->restarted.count(cls) != 0 || pairs_->changed.count({cls, m}) != 0);
            it = forget ? pairs_->pairs.erase(it) : std::next(it);
        }
        for (const auto& [m, match] : w.matches) {
            if (m > last) continue;
            const auto key = std::make_tuple(tourney, cls_, m);
            const records::Results& r = match.rec;
            if (r.WRESTLED == 0 || r.BYEMATCH != 0) {
                if (auto seen = pairs_->pairs.find(key); seen != pairs_->pairs.end())
                    fault(cls_ + " match " + std::to_string(m), "was wrestled by " + Holder(seen->second.first) +
                                                                    " and " + Holder(seen->second.second) +
                                                                    ", yet its result is gone");
                continue;
            }
            const Slot* top = w.slot(m, 1);
            const Slot* bottom = w.slot(m, 2);
            const std::pair<long, long> held{top ? top->wrestler : SlotNotFilled,
                                             bottom ? bottom->wrestler : SlotNotFilled};
            const auto [it, first] = pairs_->pairs.emplace(key, held);
            if (!first && it->second != held)
                fault(cls_ + " match " + std::to_string(m),
                      "was wrestled by " + Holder(it->second.first) + " and " + Holder(it->second.second) +
                          ", yet its result now stands between " + Holder(held.first) + " and " + Holder(held.second));
        }
    }

    const records::Misc& misc_;
    std::vector<Fault>& faults_;
    WrestledPairs* pairs_;
    std::string cls_;
    std::map<int, int> resolved_;  // linked match -> the side taken as its winner
};

// A tournament "ready to enter results" (or not yet seeded) has a class with nothing entered:
// before the start none has a result or a queued bout, and a restart, of one class or of all,
// leaves the classes it restarted so. A finished one has nothing left to wrestle in any class
// (checkFinished tells each bout).
void CheckStatusAgainstClasses(const records::Misc& misc, const std::map<std::string, WeightState>& weights,
                               std::vector<Fault>& faults)
{
    if (misc.STATUS > records::TourneyStatus::ReadyToEnterResults) return;
    int classes = 0, entered = 0;
    for (const auto& [cls, w] : weights) {
        if (w.matches.empty()) continue;
        ++classes;
        if (std::any_of(w.matches.begin(), w.matches.end(),
                        [](const auto& m) { return Decided(m.second.rec) || m.second.rec.INQUEUE != 0; }))
            ++entered;
    }
    if (classes > 0 && entered == classes)
        faults.push_back({"status", "says " +
                                        std::string(misc.STATUS == records::TourneyStatus::ReadyToEnterResults
                                                        ? "\"ready to enter results\""
                                                        : "the tournament is not yet set up") +
                                        ", yet every weight class has results or bouts in the queue"});
}

}  // namespace

std::vector<Fault> CheckTourney(const std::filesystem::path& programFolder, short number, WrestledPairs* pairs)
{
    std::vector<Fault> faults;
    const std::filesystem::path data = programFolder / "data";
    kf::Session session;

    auto cannot = [&](const std::string& file, int code) {
        faults.push_back({"data/" + file, "cannot be read: " + session.error().text + " (" + std::to_string(code) + ")"});
        return faults;
    };

    // A tournament that Misc lists and whose files are not all there is reported as such.
    for (const char* stem : {"wt", "tm", "xr", "rtl", "wrs"})
        if (!std::filesystem::exists(data / TourneyFile(stem, number)))
            faults.push_back({"data/" + TourneyFile(stem, number), "is missing"});
    if (!faults.empty()) return faults;

    records::Misc misc;
    {
        ReadFile<records::Misc> file(session, records::MiscFile, data / "misc.TPS");
        if (file.code() != kf::Ok) return cannot("misc.TPS", file.code());
        file->rec.TOURNEYNUM = number;
        if (const int e = file->get(records::MIS_TOURNEYKEY); e != kf::Ok) return cannot("misc.TPS", e);
        misc = file->rec;
    }

    std::map<std::string, WeightState> weights;
    {
        ReadFile<records::Weights> file(session, records::WeightsFile, data / TourneyFile("wt", number));
        if (file.code() != kf::Ok) return cannot(TourneyFile("wt", number), file.code());
        if (!file.each([&](const records::Weights& w) { weights[w.CLASS.str()].weight = w; }))
            return cannot(TourneyFile("wt", number), session.errorCode());
    }
    std::set<long> wrestlerRecords;
    {
        ReadFile<records::WrestlerLayout> file(session, records::WrestlersFile, data / TourneyFile("wrs", number));
        if (file.code() != kf::Ok) return cannot(TourneyFile("wrs", number), file.code());
        if (!file.each([&](const records::WrestlerLayout&) { wrestlerRecords.insert(long(file->position())); }))
            return cannot(TourneyFile("wrs", number), session.errorCode());
    }
    {
        ReadFile<records::Results> file(session, records::ResultsFile, data / TourneyFile("rtl", number));
        if (file.code() != kf::Ok) return cannot(TourneyFile("rtl", number), file.code());
        const bool read = file.each([&](const records::Results& r) {
            auto it = weights.find(r.WTCLASS.str());
            if (it == weights.end()) {
                faults.push_back({"bout " + std::to_string(r.BIGMATCH), "belongs to weight class " + r.WTCLASS.str() + ", which is not on file"});
                return;
            }
            Match& m = it->second.matches[r.MCH];
            m.rec = r;
            ++m.copies;
        });
        if (!read) return cannot(TourneyFile("rtl", number), session.errorCode());
    }
    {
        ReadFile<records::XRef> file(session, records::XRefFile, data / TourneyFile("xr", number));
        if (file.code() != kf::Ok) return cannot(TourneyFile("xr", number), file.code());
        const bool read = file.each([&](const records::XRef& x) {
            auto it = weights.find(x.WTCLASS.str());
            if (it == weights.end()) {
                faults.push_back({"slot of match " + std::to_string(x.MCH), "belongs to weight class " + x.WTCLASS.str() + ", which is not on file"});
                return;
            }
            Slot& s = it->second.slots[{x.MCH, x.TOPBOTTOM}];
            s.wrestler = x.WRSNUM;
            s.team = x.TEAM.str();
            ++s.copies;
        });
        if (!read) return cannot(TourneyFile("xr", number), session.errorCode());
    }

    Checker checker(misc, faults, pairs);
    for (auto& [cls, w] : weights) {
        w.format.emplace(w.weight, misc);
        if (!w.matches.empty() || !w.slots.empty()) checker.check(w, wrestlerRecords);
    }
    CheckStatusAgainstClasses(misc, weights, faults);
    if (pairs) {
        pairs->restarted.clear();
        pairs->changed.clear();
    }
    return faults;
}

bool WrestledPairs::load(const std::filesystem::path& file)
{
    pairs.clear();
    std::ifstream in(file);
    if (!in) return !std::filesystem::exists(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, cls, match, top, bottom;
        if (!std::getline(fields, number, '\t') || !std::getline(fields, cls, '\t') ||
            !std::getline(fields, match, '\t') || !std::getline(fields, top, '\t') || !std::getline(fields, bottom))
            return false;
        try {
            pairs[{short(std::stoi(number)), cls, std::stoi(match)}] = {std::stol(top), std::stol(bottom)};
        } catch (const std::exception&) {  // not a number
            return false;
        }
    }
    return true;
}

bool WrestledPairs::save(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::trunc);
    for (const auto& [key, held] : pairs)
        out << std::get<0>(key) << '\t' << std::get<1>(key) << '\t' << std::get<2>(key) << '\t' << held.first << '\t'
            << held.second << '\n';
    return bool(out.flush());
}

std::vector<Fault> CheckDataFiles(const std::filesystem::path& programFolder)
{
    std::vector<Fault> faults;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(programFolder / "data", ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (ext == ".TPS") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
        const std::string where = "data/" + path.filename().string();
        sqlite3* db = nullptr;
        // Read-write, so that a journal a killed writer left is rolled back as SQLite does on any open.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            faults.push_back({where, std::string("cannot be opened: ") + sqlite3_errmsg(db)});
            sqlite3_close(db);
            continue;
        }
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        std::string verdict;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (!verdict.empty()) verdict += "; ";
                verdict += text ? text : "";
            }
            if (rc != SQLITE_DONE) verdict = std::string("the check failed: ") + sqlite3_errmsg(db);
        } else {
            verdict = std::string("the check failed: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        // A journal may stay beside the file after this: one whose multi-file commit had passed
        // its commit point is no longer hot, and SQLite removes it with the next write.
        if (verdict != "ok") faults.push_back({where, "is damaged: " + verdict});
    }
    return faults;
}

std::vector<short> TourneysInFolder(const std::filesystem::path& programFolder)
{
    // Those Misc lists, whether or not their files are there, and those whose slot file is.
    std::set<short> numbers;
    if (std::filesystem::exists(programFolder / "data" / "misc.TPS")) {
        kf::Session session;
        ReadFile<records::Misc> file(session, records::MiscFile, programFolder / "data" / "misc.TPS");
        if (file.code() == kf::Ok) file.each([&](const records::Misc& m) { numbers.insert(m.TOURNEYNUM); });
    }
    for (int n = 1; n <= 999; ++n)
        if (std::filesystem::exists(programFolder / "data" / TourneyFile("xr", short(n)))) numbers.insert(short(n));
    return {numbers.begin(), numbers.end()};
}

std::string DescribeFaults(const std::vector<Fault>& faults)
{
    std::string text;
    for (const Fault& f : faults) text += f.where + ": " + f.what + "\n";
    return text;
}

}  // namespace day
