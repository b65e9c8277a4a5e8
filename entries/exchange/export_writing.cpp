/*
 * Runs each export in two stages: everything is first read into memory, and only then are both
 * target files written by one call. A read error therefore ends the export before the targets are
 * touched. The pair exports hand over records, while the comma-delimited ones first turn each
 * record into a line.
 */
#include "entries/exchange/export_writing.h"

#include "entries/exchange/comma_exchange.h"
#include "entries/exchange/export_records.h"

namespace entries {
namespace {

std::vector<std::string> teamLines(const std::vector<records::TeamLayout>& teams)
{
    std::vector<std::string> lines;
    lines.reserve(teams.size());
    for (const records::TeamLayout& t : teams) lines.push_back(CsvTeamLine(t));
    return lines;
}

}  // namespace

bool ExportAllToPair(core::App& app, const ExchangePair& targets, ExchangeFailure& failure)
{
    ExchangeRecords all;
    // The && chain runs in order and stops at the first failure, so `failure` describes the step
    // that broke.
    return ReadTourneyTeams(app, all.teams, failure) && ReadTourneyWrestlers(app, all.wrestlers, failure) &&
           WritePairFiles(app, targets, all, failure);
}

bool ExportAllToCsv(core::App& app, const ExchangePair& targets, ExchangeFailure& failure)
{
    ExchangeRecords all;
    if (!ReadTourneyTeams(app, all.teams, failure) || !ReadTourneyWrestlers(app, all.wrestlers, failure)) return false;
    std::vector<std::string> wrestlerLines;
    wrestlerLines.reserve(all.wrestlers.size());
    // Only the record brought in is given, WINLOSE(1, 1) and (2, 1); this tournament's own results
    // are not added, as CsvPlaceLine does for place winners.
    for (const records::WrestlerLayout& w : all.wrestlers)
        wrestlerLines.push_back(CsvWrestlerLine(w, w.COMMENT.view(), w.WINLOSE(1, 1), w.WINLOSE(2, 1)));
    return WriteCsvFiles(app, targets, teamLines(all.teams), wrestlerLines, failure);
}

bool ExportPlaceWinnersToPair(core::App& app, const ExchangePair& targets, int places, std::string_view identifier,
                              const std::function<void(long done, long total)>& progress, ExchangeFailure& failure)
{
    std::vector<PlaceWinner> winners;
    ExchangeRecords pair;
    // The winners must be collected first, since the teams are looked up from them.
    if (!CollectPlaceWinners(app, places, progress, winners, failure) ||
        !PlaceWinnerTeams(app, winners, pair.teams, failure))
        return false;
    pair.wrestlers.reserve(winners.size());
    for (const PlaceWinner& w : winners) pair.wrestlers.push_back(PairPlaceRecord(w, identifier));
    return WritePairFiles(app, targets, pair, failure);
}

bool ExportPlaceWinnersToCsv(core::App& app, const ExchangePair& targets, int places, std::string_view identifier,
                             ExchangeFailure& failure)
{
    std::vector<records::TeamLayout> teams;
    std::vector<PlaceWinner> winners;
    // The teams come from the whole Team file, so their comments stay. CollectPlaceWinners calls
    // `progress` without testing it, so a function that does nothing is passed; an empty
    // std::function would throw.
    if (!ReadTourneyTeams(app, teams, failure) ||
        !CollectPlaceWinners(app, places, [](long, long) {}, winners, failure))
        return false;
    std::vector<std::string> wrestlerLines;
    wrestlerLines.reserve(winners.size());
    for (const PlaceWinner& w : winners) wrestlerLines.push_back(CsvPlaceLine(w, identifier));
    return WriteCsvFiles(app, targets, teamLines(teams), wrestlerLines, failure);
}

}  // namespace entries
