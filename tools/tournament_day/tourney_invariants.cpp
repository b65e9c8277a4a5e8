#include "tourney_invariants.h"

#include "tourney_file_reader.h"

#include "core/records/misc_layout.h"
#include "core/records/results_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"
#include "keyedfile/keyedfile.h"
#include "results/advancing/format_copy_rules.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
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
        if (!Decided(r) || r.WINNER < 1 || r.WINNER > 3) continue;
        const int side = r.WINNER == records::MatchWinner::DoubleForfeit ? 1 : r.WINNER;
        for (const int a : results::LinksCarriedBy(w.weight, m)) {
            const auto link = w.matches.find(a);
            if (link != w.matches.end() && link->second.rec.BYEMATCH != 0) continue;
            if (Known(w.slot(a, 1)) && Known(w.slot(a, 2))) resolved.emplace(a, side);
        }
    }
    return resolved;
}

class Checker {
public:
    Checker(const records::Misc& misc, std::vector<Fault>& faults) : misc_(misc), faults_(faults) {}

    void check(const WeightState& w, const std::set<long>& wrestlerRecords)
    {
        cls_ = w.weight.CLASS.str();
        resolved_ = LinkResolutions(w);
        const int last = results::LastBout(w.weight);
        checkRecords(w, last);
        checkDestinations(w, last);
        checkSources(w, last);
        checkWrestlers(w, last, wrestlerRecords);
        checkQueue(w, last);
        checkFinished(w, last);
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

    void expectIn(const WeightState& w, results::SlotRef to, long value, const std::string& team, int from,
                  const char* what)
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
            expectIn(w, results::WinnerDestination(w.weight, m), s.winner, s.winnerTeam, m, "winner");
            expectIn(w, results::LoserDestination(w.weight, m), s.loser, s.loserTeam, m, "loser");
        }
        // A resolved linked match sends on the wrestlers of its own slots, the one on the side
        // taken as its winner to its winner destination.
        for (const auto& [a, side] : resolved_) {
            const Slot* won = w.slot(a, side);
            const Slot* lost = w.slot(a, 3 - side);
            if (!won || !lost) continue;
            expectIn(w, results::WinnerDestination(w.weight, a), won->wrestler, won->team, a, "winner");
            if (const results::SlotRef to = results::LoserDestination(w.weight, a); !results::MarkedLeftOut(w.weight, to.match))
                expectIn(w, to, lost->wrestler, lost->team, a, "loser");
        }
    }

    bool resolved(int m, const records::Results& r) const { return Decided(r) || resolved_.count(m) != 0; }

    // A slot that matches feed is written only by a decided feeder: no other slot, place slots
    // included, holds anything yet.
    void checkSources(const WeightState& w, int last)
    {
        std::map<std::pair<int, int>, std::vector<int>> feeders;
        for (int m = 1; m <= last; ++m)
            for (const results::SlotRef to :
                 {results::WinnerDestination(w.weight, m), results::LoserDestination(w.weight, m)})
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
            for (const results::SlotRef to : {results::WinnerDestination(w.weight, m), results::LoserDestination(w.weight, m)})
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
                const results::SlotRef to = results::LoserDestination(w.weight, m);
                if (link->second != side && (to.match == 0 || results::MarkedLeftOut(w.weight, to.match)))
                    ++story.eliminated;
                continue;
            }
            if (!Decided(r)) {
                ++story.waiting;
                continue;
            }
            const bool lost = r.BYEMATCH == 0 && (r.WINNER == 1 || r.WINNER == 2) && r.WINNER != side;
            if (lost && (results::LoserDestination(w.weight, m).match == 0 || (r.SESSION == 1 && misc_.FIRSTADVANCE == 0)))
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
            const bool due = r.WRESTLED == 0 && Known(top) && Known(bottom) &&
                             !results::KeptOutOfQueue(w.weight, misc_, m) &&
                             !results::EmptySession(w.weight, r.SESSION);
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
            if (m > last || results::EmptySession(w.weight, r.SESSION) || resolved(m, r) ||
                results::IsSkippedPlaceBout(w.weight, misc_, m))
                continue;
            fault(cls_ + " match " + std::to_string(m), "is undecided in a finished tournament");
        }
    }

    const records::Misc& misc_;
    std::vector<Fault>& faults_;
    std::string cls_;
    std::map<int, int> resolved_;  // linked match -> the side taken as its winner
};

}  // namespace

std::vector<Fault> CheckTourney(const std::filesystem::path& programFolder, short number)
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

    Checker checker(misc, faults);
    for (const auto& [cls, w] : weights)
        if (!w.matches.empty() || !w.slots.empty()) checker.check(w, wrestlerRecords);
    return faults;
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
