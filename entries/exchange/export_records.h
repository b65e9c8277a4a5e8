// The reading half of the exports: what the open tournament gives its exchange pairs.
#pragma once

#include "entries/exchange/exchange_files.h"

#include <functional>

namespace entries {

// Every team of the tournament in record order, whole, with its comment.
bool ReadTourneyTeams(core::App& app, std::vector<records::TeamLayout>& teams, ExchangeFailure& failure);
// Every wrestler of the tournament who is not a bye, in record order, whole.
bool ReadTourneyWrestlers(core::App& app, std::vector<records::WrestlerLayout>& wrestlers, ExchangeFailure& failure);

struct PlaceWinner {
    records::WrestlerLayout wrestler;  // as the tournament holds him
    int place = 0;
};

// The wrestlers standing in the place slots of places 1 to `places`, weight class by weight
// class in the record order of Weights, place by place; a place with no slot, an empty, bye
// or forfeit slot, or a "Bye" record has no winner. `progress` hears after every place how
// many of the weight classes x places are done.
bool CollectPlaceWinners(core::App& app, int places, const std::function<void(long done, long total)>& progress,
                         std::vector<PlaceWinner>& winners, ExchangeFailure& failure);

// The tournament's team of each winner, once, in the order of its first winner, whole but
// with an empty comment; a winner whose team the tournament does not hold brings none.
bool PlaceWinnerTeams(core::App& app, const std::vector<PlaceWinner>& winners, std::vector<records::TeamLayout>& teams,
                      ExchangeFailure& failure);

// A season's wins (or losses) brought in plus this tournament's, capped at what the field holds.
kf::Byte SeasonTotal(kf::Byte broughtIn, kf::Byte thisTournament);

// The winner as the team/wrestler pair carries him: season and tournament records added
// together into the record brought in, the tournament's set to 0, and the place comment.
records::WrestlerLayout PairPlaceRecord(const PlaceWinner& winner, std::string_view identifier);
// His line in the comma-delimited wrestler file.
std::string CsvPlaceLine(const PlaceWinner& winner, std::string_view identifier);

}  // namespace entries
