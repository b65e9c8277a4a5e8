/*
 * Turns a tournament status into the state of the frame's menus through a table whose index is the
 * status. A row is a list of changes, not a full picture: what it leaves out keeps whatever state
 * it had, so the result can depend on the statuses passed through. MainFrame applies the row
 * before each wait for an event, which is how a status changed by a procedure reaches the menus.
 */
#include "frame/menu_states.h"

#include "frame/frame_menu.h"

#include <array>
#include <vector>

namespace krv7 {

namespace {

// The changes one status makes. A list left out of a row is empty and changes nothing, as unhide
// in the row for 0. kPrintBrackets shows how rows build on each other: rows 1 to 3 enable it and
// row 4 does not name it, so it stays enabled when 3 turns into 4.
struct MenuStateRow {
    std::vector<ui::Id> enable{}, disable{}, hide{}, unhide{};
};

// Status 1 leaves Publish alone: reached from status 0 it stays hidden, from a later status
// it stays shown.
const std::array<MenuStateRow, 5> kMenuStates{{
    // 0: no tournament open.
    {.enable = {kSetupBoutCard},
     .disable = {kChangeFormats, kExportMenu, kTourneyInfo, kScoring, kChangeXBrackets, kTeamNames, kWrestlerNames,
                 kSeedTourney, kPhotos},
     .hide = {kResultsMenu, kDisplayMenu, kPrintMenu, kPublishMenu}},
    // 1: open, not fully set up.
    {.enable = {kChangeFormats, kExportMenu, kExportAllKrv, kExportAllCsv,
                kTourneyInfo, kScoring, kSetupBoutCard, kChangeXBrackets, kTeamNames, kWrestlerNames, kSeedTourney,
                kPhotos,
                kEnterResults, kRestartTourney,
                kDisplayBrackets, kDisplayTeamScores, kTourneyStatus,
                kBoutCardsMenu, kBoutCardsByMatch, kBoutCardsByRound, kBlankCard, kPrintBrackets, kPrintTeamScores,
                kRostersMenu, kRostersByTeam, kRostersByWeight, kPrintTeamNames},
     .disable = {kExportPlaceWinnersMenu, kChangeResults, kChangeTeamScores, kBoutListMenu, kLabelsMenu,
                 kPrintResultsMenu, kTeamSummary, kFinalMatches, kPrintPlaceWinners},
     .unhide = {kResultsMenu, kDisplayMenu, kPrintMenu}},
    // 2: ready to enter results.
    {.enable = {kChangeFormats, kExportMenu,
                kTourneyInfo, kScoring, kSetupBoutCard, kChangeXBrackets, kTeamNames, kWrestlerNames, kSeedTourney,
                kPhotos,
                kEnterResults, kChangeTeamScores, kRestartTourney,
                kDisplayBrackets, kDisplayTeamScores, kTourneyStatus,
                kBoutCardsMenu, kBoutCardsByMatch, kBoutCardsByRound, kBlankCard,
                kBoutListMenu, kBoutListFirstRound, kBoutListByMatch, kBoutListByRound, kFinalRoundList,
                kLabelsMenu, kLabelsFirstRound, kLabelsBoutList, kLabelsPlaceWinners,
                kPrintBrackets, kPrintTeamScores, kPrintResultsMenu, kTeamSummary, kFinalMatches, kPrintPlaceWinners,
                kRostersMenu, kRostersByTeam, kRostersByWeight, kPrintTeamNames},
     .disable = {kExportPlaceWinnersMenu, kChangeResults},
     .unhide = {kResultsMenu, kDisplayMenu, kPrintMenu, kPublishMenu}},
    // 3: entering results.
    {.enable = {kChangeFormats, kExportMenu, kExportAllKrv, kExportAllCsv,
                kTourneyInfo, kScoring, kSetupBoutCard, kTeamNames, kWrestlerNames, kSeedTourney, kPhotos,
                kEnterResults, kChangeResults, kChangeTeamScores, kRestartTourney,
                kDisplayBrackets, kDisplayTeamScores, kTourneyStatus,
                kBoutCardsMenu, kBoutCardsByMatch, kBoutCardsByRound, kBlankCard, kBoutListMenu, kLabelsMenu,
                kPrintBrackets, kPrintTeamScores, kPrintResultsMenu, kTeamSummary, kFinalMatches, kPrintPlaceWinners},
     .disable = {kExportPlaceWinnersMenu, kChangeXBrackets},
     .unhide = {kResultsMenu, kDisplayMenu, kPrintMenu, kPublishMenu}},
    // 4: finished.
    {.enable = {kChangeFormats, kExportMenu, kExportAllKrv, kExportAllCsv, kExportPlaceWinnersMenu,
                kTourneyInfo, kScoring, kSetupBoutCard, kTeamNames, kWrestlerNames, kSeedTourney, kPhotos,
                kChangeResults, kChangeTeamScores, kRestartTourney,
                kDisplayBrackets, kDisplayTeamScores, kTourneyStatus,
                kBoutCardsMenu, kBlankCard, kBoutListMenu, kLabelsMenu,
                kPrintResultsMenu, kTeamSummary, kFinalMatches, kPrintPlaceWinners},
     .disable = {kChangeXBrackets, kEnterResults, kBoutCardsByMatch, kBoutCardsByRound},
     .unhide = {kResultsMenu, kDisplayMenu, kPrintMenu, kPublishMenu}},
}};

}  // namespace

void ApplyMenuStates(ui::Window& frame, int status)
{
    // This check guards the index below, and it leaves the menus as they were for a status without
    // a row, such as 5.
    if (status < 0 || status >= int(kMenuStates.size())) return;
    // The cast needs the check before it: -1 would become a huge index.
    const MenuStateRow& row = kMenuStates[size_t(status)];
    // No row names an id in both enable and disable, or in both hide and unhide, so the order of
    // these four loops does not matter; an id in both would end with the later call.
    for (ui::Id id : row.enable) frame.enable(id);
    for (ui::Id id : row.disable) frame.disable(id);
    for (ui::Id id : row.hide) frame.hide(id);
    for (ui::Id id : row.unhide) frame.unhide(id);
}

}  // namespace krv7
