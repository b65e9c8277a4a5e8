/*
 * Loads one tournament's records into memory, then works through the bracket slots instead of the
 * matches, because a slot ties a wrestler to his team, match and side. Each slot adds deductions,
 * match points or a place to its team's tally, with MatchRules pricing the wins. The team records
 * are compared last, once the tally is complete. A file that cannot be read ends the check with a
 * fault for it, so no comparison is made on partial data.
 */
#include "team_score_recount.h"

#include "core/records/misc_layout.h"
#include "core/records/results_layout.h"
#include "core/records/team_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"
#include "tourney_file_reader.h"

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

namespace day {
namespace {

using Cents = long long;

// Team names are joined in upper case, both from the slots and from the team records. The cast
// matters because toupper is undefined for a negative char.
std::string Upper(std::string s)
{
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct SlotHolder {
    long wrestler = records::SlotWrestler::SlotNotFilled;
    std::string team;
};

// What one tournament's files say, read once.
struct Files {
    records::Misc misc;
    std::map<std::string, records::Weights> weights;
    std::vector<records::Results> matches;
    // A second record for the same class, match and side replaces the first.
    std::map<std::tuple<std::string, int, int>, SlotHolder> slots;  // (class, match, side)
    std::map<long, bool> scorer;                                     // by wrestler record
    std::vector<records::TeamLayout> teams;
};

// The rules of a match's team points: the winner's advancement, bonus and placement points.
class MatchRules {
public:
    // Keeps references into f, so f must outlive the rules.
    MatchRules(const Files& f) : f_(f), m_(f.misc) {}

    // Returns hundredths of a point. The caller must have checked that r.WINNER is 1 or 2, since
    // it indexes the MISSEDAD and MISSEDSSN fields below.
    Cents winnerPoints(const records::Results& r, const records::Weights& w) const
    {
        const int m = r.MCH;
        if (m < 1 || m > 255) return 0;
        // Worth the difference of the two places: with 16.00 points for the first and 12.00 for
        // the second, 1600 - 1200 = 400. A place outside 1 to 8 counts as 0.
        const Cents placement = place(w.PLACE(m, 1)) - place(w.PLACE(m, 2));
        const bool first = r.SESSION == 1;
        if (r.BYEMATCH != 0) {
            // Unless byes count as forfeits, a bye match earns placement alone.
            if (!m_.FORFEITBYES) return placement;
            const Cents adv = first && !m_.FIRSTADPTS ? 0 : advancement(w.AD(m));
            const Cents bonus = first && !m_.FIRSTBONUSPTS ? 0 : bonusFor(records::HowEnded::Forfeit);
            return adv + bonus + placement;
        }
        Cents adv = advancement(w.AD(m));
        Cents bonus = r.HOWENDED == records::HowEnded::Prior ? 0 : bonusFor(r.HOWENDED);
        if (first) return (m_.FIRSTADPTS ? adv : 0) + (m_.FIRSTBONUSPTS ? bonus : 0) + placement;
        // With this option the bye branch above prices byes itself, so the credit for a missed bye
        // is not added here.
        if (m_.FORFEITBYES) return adv + bonus + placement;
        const int side = r.WINNER;
        const int skipped = r.MISSEDAD(side), session = r.MISSEDSSN(side);
        // The win also collects the advancement of the bye match skipped on the way. With 1.00 for
        // each advancement and a 2.00 bonus, DOUBLEBONUS makes it 100 + 100 + 400 = 600. The
        // first-session options apply to the session of the bye, not to that of this win.
        if (skipped != 0 && byesBelowMatches(r.WTCLASS.str(), w, session)) {
            const bool firstBye = session == 1;
            if (!firstBye || m_.FIRSTADPTS) adv += skipped >= 1 && skipped <= 255 ? advancement(w.AD(skipped)) : 0;
            if (m_.DOUBLEBONUS && (!firstBye || m_.FIRSTBONUSPTS)) bonus *= 2;
        }
        return adv + bonus + placement;
    }

private:
    Cents place(int p) const { return p >= 1 && p <= 8 ? m_.PLACEPTS(p).scaled() : 0; }
    Cents advancement(int a) const { return a >= 1 && a <= 3 ? m_.ADPTS(a).scaled() : 0; }
    Cents bonusFor(int how) const { return how >= 1 && how <= 9 ? m_.BONUSPTS(how).scaled() : 0; }

    // Bye points come only from a session with fewer bye slots than matches.
    bool byesBelowMatches(const std::string& cls, const records::Weights& w, int session) const
    {
        if (session < 1 || session > 32) return false;
        const int first = w.STARTSTOP(session, 1), last = w.STARTSTOP(session, 2);
        if (last < first) return false;
        int byes = 0;
        for (int n = first; n <= last; ++n)
            for (int side = 1; side <= 2; ++side) {
                auto it = f_.slots.find({cls, n, side});
                if (it != f_.slots.end() && it->second.wrestler == records::SlotWrestler::ByeMarker) ++byes;
            }
        // For matches 1 to 8, seven bye slots pass and eight do not. A slot with no record counts
        // as no bye.
        return byes < last - first + 1;
    }

    const Files& f_;
    const records::Misc& m_;
};

struct Tally {
    Cents won = 0, deducted = 0;
    bool nonScorer = false;
    // Indexed by place, 1 to 8; element 0 stays unused.
    std::array<int, 9> places{};
};

}  // namespace

std::vector<Fault> CheckTeamScores(const std::filesystem::path& programFolder, short number)
{
    std::vector<Fault> faults;
    const std::filesystem::path data = programFolder / "data";
    kf::Session session;
    Files f;
    // Runs while the failing ReadFile is still in scope, so the error text is taken before the
    // file closes.
    auto cannot = [&](const std::string& file) {
        faults.push_back({"data/" + file, "cannot be read: " + session.error().text});
        return faults;
    };
    {
        ReadFile<records::Misc> file(session, records::MiscFile, data / "misc.TPS");
        // The key field has to be filled before the keyed get below.
        file->rec.TOURNEYNUM = number;
        if (file.code() != kf::Ok || file->get(records::MIS_TOURNEYKEY) != kf::Ok) return cannot("misc.TPS");
        f.misc = file->rec;
    }
    {
        ReadFile<records::Weights> file(session, records::WeightsFile, data / TourneyFile("wt", number));
        if (file.code() != kf::Ok || !file.each([&](const records::Weights& w) { f.weights[w.CLASS.str()] = w; }))
            return cannot(TourneyFile("wt", number));
    }
    {
        ReadFile<records::Results> file(session, records::ResultsFile, data / TourneyFile("rtl", number));
        if (file.code() != kf::Ok || !file.each([&](const records::Results& r) { f.matches.push_back(r); }))
            return cannot(TourneyFile("rtl", number));
    }
    {
        ReadFile<records::XRef> file(session, records::XRefFile, data / TourneyFile("xr", number));
        if (file.code() != kf::Ok || !file.each([&](const records::XRef& x) {
                f.slots[{x.WTCLASS.str(), x.MCH, x.TOPBOTTOM}] = {x.WRSNUM, Upper(x.TEAM.str())};
            }))
            return cannot(TourneyFile("xr", number));
    }
    {
        ReadFile<records::WrestlerLayout> file(session, records::WrestlersFile, data / TourneyFile("wrs", number));
        // Slots refer to a wrestler by record position, so the position is the key here.
        if (file.code() != kf::Ok ||
            !file.each([&](const records::WrestlerLayout& w) { f.scorer[long(file->position())] = w.SCORER != 0; }))
            return cannot(TourneyFile("wrs", number));
    }
    {
        ReadFile<records::TeamLayout> file(session, records::TeamFile, data / TourneyFile("tm", number));
        if (file.code() != kf::Ok || !file.each([&](const records::TeamLayout& t) { f.teams.push_back(t); }))
            return cannot(TourneyFile("tm", number));
    }

    // Every slot holding a wrestler, walked once: his place, his deductions, his wins.
    std::map<std::string, Tally> tally;
    // Points into f.matches, which must not grow from here on.
    std::map<std::pair<std::string, int>, const records::Results*> byMatch;
    for (const records::Results& r : f.matches) byMatch[{r.WTCLASS.str(), r.MCH}] = &r;
    const MatchRules rules(f);
    for (const auto& [key, holder] : f.slots) {
        const auto& [cls, m, side] = key;
        // Byes, forfeits and unfilled slots belong to no team.
        if (!records::SlotWrestler::HoldsWrestler(holder.wrestler) || (side != 1 && side != 2)) continue;
        Tally& t = tally[holder.team];
        // Place slots are handled before the match lookup: they add to the place count and bring
        // no points, as placement points come with the match won.
        if (const int p = records::PlaceOfSlot(m, side); p != 0) {
            const bool skipped = ((p == 5 || p == 6) && f.misc.SKIP5TH) || ((p == 7 || p == 8) && f.misc.SKIP7TH);
            if (!skipped) ++t.places[p];
            continue;
        }
        auto match = byMatch.find({cls, m});
        auto weight = f.weights.find(cls);
        auto scorer = f.scorer.find(holder.wrestler);
        if (match == byMatch.end() || weight == f.weights.end() || scorer == f.scorer.end()) continue;
        const records::Results& r = *match->second;
        if (r.WRESTLED == 0) continue;
        // Taken before the scorer test, so a non-scorer's deductions still count against his team,
        // as do a loser's.
        t.deducted += r.DEDUCTPTS(side).scaled();
        if (!scorer->second) {
            t.nonScorer = true;
            continue;
        }
        // After a double forfeit WINNER matches neither side, so nobody earns points.
        if (r.WINNER == side) t.won += rules.winnerPoints(r, weight->second);
    }

    const bool scoring = f.misc.TEAMSCORES != 0;
    for (const records::TeamLayout& team : f.teams) {
        const std::string where = "team " + team.ABBRV.str();
        // A team without any slot gets an empty tally and is compared with zeros.
        const Tally& t = tally[Upper(team.ABBRV.str())];
        // Deductions are held to one decimal, rounded half away from zero.
        const Cents tenths = t.deducted >= 0 ? (t.deducted + 5) / 10 : -((-t.deducted + 5) / 10);
        // Deductions of 25 hundredths become (25 + 5) / 10 = 3 tenths, so 30 hundredths come off
        // the score.
        const Cents score = scoring ? t.won + team.ADJUSTPTS.scaled() - tenths * 10 : 0;
        if (team.SCORE.scaled() != score)
            faults.push_back({where, "scores " + team.SCORE.text() + " where its results give " + kf::scaledText(score, 2)});
        // This field is held in tenths, unlike the score, so it is compared without scaling up.
        if (team.DEDUCTPTS.scaled() != (scoring ? tenths : 0))
            faults.push_back({where, "has deductions " + team.DEDUCTPTS.text() + " where its results give " +
                                         kf::scaledText(scoring ? tenths : 0, 1)});
        // With team scoring off, score and deductions must be zero, while the flag and the place
        // counts are left unchecked.
        if (!scoring) continue;
        if ((team.HASNONSCORER != 0) != t.nonScorer)
            faults.push_back({where, t.nonScorer ? "has a non-scorer in a wrestled match but no flag for it"
                                                 : "is flagged for a non-scorer it has no match of"});
        for (int p = 1; p <= 8; ++p)
            if (team.PLACEWINNERS(p) != t.places[p])
                faults.push_back({where, "counts " + std::to_string(team.PLACEWINNERS(p)) + " wrestlers in place " +
                                             std::to_string(p) + " where the place slots hold " +
                                             std::to_string(t.places[p])});
    }
    return faults;
}

}  // namespace day
