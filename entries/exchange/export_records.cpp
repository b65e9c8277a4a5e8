/*
 * Gathers what an export carries out of the tournament's keyed files into plain vectors, and
 * shapes place winners for output; nothing here writes a file. Whole-file reads share one walk,
 * while place winners are looked up slot by slot through xRef and then wrestlers, and their teams
 * afterwards by abbreviation. The files' record buffers are shared state: a lookup overwrites
 * `rec`, so what is kept is copied out first. A file error ends the function with false and a
 * filled `failure`, and the output vector may then be partly filled.
 */
#include "entries/exchange/export_records.h"

#include "core/app/open_data_file.h"
#include "entries/exchange/comma_exchange.h"
#include "entries/exchange/place_comments.h"

#include <algorithm>
#include <optional>
#include <set>

namespace entries {
namespace {

// Takes a tournament file through its use counter; a file that cannot be opened is the
// export's failure, not the end of the program.
template <class R>
bool take(core::App& app, core::DataFile<R>& file, std::optional<core::FileUse>& use, ExchangeFailure& failure)
{
    // The optional belongs to the caller, so the use counted here lasts until the caller returns,
    // whether by success or by failure.
    use.emplace(app, file, core::FileUse::Directly);
    if (file.isOpen()) return true;
    failure = KeyedFileFailure(app, file.name());
    return false;
}

// Every record of the file in record order that `wanted` keeps.
template <class R, class Out, class Keep>
bool readAll(core::App& app, core::DataFile<R>& file, std::vector<Out>& out, Keep wanted, ExchangeFailure& failure)
{
    std::optional<core::FileUse> use;
    if (!take(app, file, use, failure)) return false;
    // The walk goes on only while the last code is Ok. NoRecord is the normal end, also for a file
    // without records; any other code, a failed set() included, is a failure.
    int e = file.set();
    while (e == kf::Ok && (e = file.next()) == kf::Ok)
        if (wanted(file.rec)) out.push_back(file.rec);
    if (e == kf::NoRecord) return true;
    failure = KeyedFileFailure(app, file.name());
    return false;
}

}  // namespace

bool ReadTourneyTeams(core::App& app, std::vector<records::TeamLayout>& teams, ExchangeFailure& failure)
{
    return readAll(app, app.Team, teams, [](const records::TeamLayout&) { return true; }, failure);
}

bool ReadTourneyWrestlers(core::App& app, std::vector<records::WrestlerLayout>& wrestlers, ExchangeFailure& failure)
{
    return readAll(app, app.wrestlers, wrestlers,
                   [](const records::WrestlerLayout& w) { return !records::IsByeName(w.NAME.view()); }, failure);
}

bool CollectPlaceWinners(core::App& app, int places, const std::function<void(long done, long total)>& progress,
                         std::vector<PlaceWinner>& winners, ExchangeFailure& failure)
{
    // The three uses are held for the whole walk, and the || chain stops at the first file that
    // does not open, so `failure` names that one.
    std::optional<core::FileUse> weights, slots, wrestlers;
    if (!take(app, app.Weights, weights, failure) || !take(app, app.xRef, slots, failure) ||
        !take(app, app.wrestlers, wrestlers, failure))
        return false;
    // A negative count is an error code and must be caught before it is multiplied into the total.
    const long classes = app.Weights.records();
    if (classes < 0) {
        failure = KeyedFileFailure(app, app.Weights.name());
        return false;
    }
    // With 14 weight classes and 6 places `progress` counts up to 84.
    const long total = classes * places;
    long done = 0;
    int e = app.Weights.set();
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) {
        // Progress steps in the loop header, so a place left by any `continue` below counts as
        // done too.
        for (int place = 1; place <= places; ++place, progress(++done, total)) {
            // Cleared so that nothing of the slot read before stays in the buffer the key is taken
            // from.
            app.xRef.clearBuffer();
            app.xRef.rec.WTCLASS = app.Weights.rec.CLASS;
            // Two places share a match number and TOPBOTTOM tells them apart: places 1 and 2 give
            // 251, 3 and 4 give 252, with the odd place at 1 and the even one at 2. `places` must
            // not go beyond 10, where the byte reaches 255.
            app.xRef.rec.MCH = kf::Byte(250 + (place + 1) / 2);
            app.xRef.rec.TOPBOTTOM = place % 2 == 1 ? 1 : 2;
            const int found = app.xRef.get(records::X_XCOMBO);
            if (found == kf::NotFound) continue;
            if (found != kf::Ok) {
                failure = KeyedFileFailure(app, app.xRef.name());
                return false;
            }
            // Tested before the number is used as a record position, since a slot may hold a value
            // that is no wrestler.
            if (!records::SlotWrestler::HoldsWrestler(app.xRef.rec.WRSNUM)) continue;
            // Unlike a missing slot, a missing wrestler is an error here: the slot says that he
            // exists.
            if (app.wrestlers.getAt(app.xRef.rec.WRSNUM) != kf::Ok) {
                failure = KeyedFileFailure(app, app.wrestlers.name());
                return false;
            }
            if (records::IsByeName(app.wrestlers.rec.NAME.view())) continue;
            winners.push_back({app.wrestlers.rec, place});
        }
    }
    if (e == kf::NoRecord) return true;
    failure = KeyedFileFailure(app, app.Weights.name());
    return false;
}

bool PlaceWinnerTeams(core::App& app, const std::vector<PlaceWinner>& winners, std::vector<records::TeamLayout>& teams,
                      ExchangeFailure& failure)
{
    std::optional<core::FileUse> team;
    if (!take(app, app.Team, team, failure)) return false;
    std::set<std::string> seen;
    for (const PlaceWinner& w : winners) {
        // The blank test comes first, so a blank abbreviation never enters the set. Upper case
        // makes "abc" and "ABC" one team, and inserting before the lookup means an abbreviation
        // not on file is searched for only once.
        if (w.wrestler.TEAM.blank() || !seen.insert(kf::upper(w.wrestler.TEAM.view())).second) continue;
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = w.wrestler.TEAM;
        const int e = app.Team.get(records::TM_TMABBRVKEY);
        if (e == kf::NotFound) continue;
        if (e != kf::Ok) {
            failure = KeyedFileFailure(app, app.Team.name());
            return false;
        }
        teams.push_back(app.Team.rec);
        // Only the copy in the vector loses its comment; the team's record on file is not written.
        teams.back().COMMENT.clear();
    }
    return true;
}

kf::Byte SeasonTotal(kf::Byte broughtIn, kf::Byte thisTournament)
{
    // Added as int, because a byte would wrap: 250 and 10 give 260, stored as 255 and not as 4.
    return kf::Byte(std::min(255, int(broughtIn) + int(thisTournament)));
}

records::WrestlerLayout PairPlaceRecord(const PlaceWinner& winner, std::string_view identifier)
{
    records::WrestlerLayout w = winner.wrestler;
    // Both sums must be taken before the tournament's columns are zeroed below. A record of 12
    // brought in and 3 here becomes 15 and 0, so the 3 cannot be counted twice.
    w.WINLOSE(1, 1) = SeasonTotal(w.WINLOSE(1, 1), w.WINLOSE(1, 2));
    w.WINLOSE(2, 1) = SeasonTotal(w.WINLOSE(2, 1), w.WINLOSE(2, 2));
    w.WINLOSE(1, 2) = 0;
    w.WINLOSE(2, 2) = 0;
    w.COMMENT = PairPlaceComment(winner.place, identifier);
    return w;
}

std::string CsvPlaceLine(const PlaceWinner& winner, std::string_view identifier)
{
    const records::WrestlerLayout& w = winner.wrestler;
    // The same sums as in PairPlaceRecord, but passed beside the record, which stays as the
    // tournament holds it.
    return CsvWrestlerLine(w, CsvPlaceComment(winner.place, identifier), SeasonTotal(w.WINLOSE(1, 1), w.WINLOSE(1, 2)),
                           SeasonTotal(w.WINLOSE(2, 1), w.WINLOSE(2, 2)));
}

}  // namespace entries
