/*
 * Keeps the main menu as a flat table of rows linked by parent ids and derives from it what
 * callers ask for. menusUnder walks down from parent 0, the menu bar, and nests the rows into menu
 * specs, while FrameMenuItemName climbs from one item towards the bar to spell out its path. Both
 * directions need each parent chain to end at 0. Choosing an item is not handled here: a row only
 * carries its procedure, framing and page, and a caller fetches them through FindFrameMenuEntry or
 * FrameMenu.
 */
#include "frame/frame_menu.h"

#include "brackets/cross_bracketing_windows/select_cross_bracket_weight.h"
#include "brackets/seeding_windows/select_weight_to_seed.h"
#include "entries/exchange/exports.h"
#include "entries/exchange/imports.h"
#include "entries/exchange/place_exports.h"
#include "entries/photos/photo_windows.h"
#include "entries/preentry/import_team_windows.h"
#include "entries/preentry/import_wrestler_windows.h"
#include "entries/teams/browse_teams.h"
#include "entries/wrestlers/entry_by_team.h"
#include "entries/wrestlers/entry_by_weight.h"
#include "printing/bout_cards/blank_bout_cards.h"
#include "printing/bout_cards/bout_cards_by_round.h"
#include "printing/bout_cards/select_bouts_to_print.h"
#include "printing/bout_cards/setup_bout_card.h"
#include "printing/bout_lists/bout_list_by_round.h"
#include "printing/bout_lists/bout_list_range.h"
#include "printing/bout_lists/first_round_bouts.h"
#include "printing/brackets/select_weight_to_print.h"
#include "printing/final_pairings/final_round_pairings.h"
#include "printing/labels/bout_range_labels.h"
#include "printing/labels/first_round_labels.h"
#include "printing/score_sheet_brackets/score_sheet_bracket_browse.h"
#include "reports/final_matches/print_final_round_matches.h"
#include "reports/import_prints/import_prints.h"
#include "reports/place_labels/place_winner_labels.h"
#include "reports/place_winners/print_place_winners.h"
#include "reports/results_by_weight/results_by_weight.h"
#include "reports/roster_windows/roster_windows.h"
#include "reports/score_sheets/score_sheet_by_weight.h"
#include "reports/score_sheets/score_sheets.h"
#include "reports/score_sheets/team_score_sheet.h"
#include "reports/standings_windows/team_standings.h"
#include "reports/team_names/team_names.h"
#include "reports/team_summary/select_team_score_sheet.h"
#include "reports/web_site/web_site_name_window.h"
#include "tourney/backup/backup_tourney.h"
#include "tourney/backup/restore_tourney.h"
#include "tourney/change_formats/copy_tourney.h"
#include "tourney/formats_admin/import_custom_format.h"
#include "tourney/formats_admin/round_names.h"
#include "frame/identity_windows.h"
#include "frame/program_identity.h"
#include "reports/results_by_match/results_by_match.h"
#include "reports/results_by_round/results_by_round.h"
#include "reports/results_by_team/results_by_team.h"
#include "results/bracket_display/display_brackets.h"
#include "results/changes_windows/change_result_form.h"
#include "results/match_entry/select_match.h"
#include "results/restart_windows/restart_tourney.h"
#include "results/scores/change_team_scores.h"
#include "results/status/tournament_status_window.h"
#include "tourney/new_tourney/new_tourney.h"
#include "tourney/tourney_files/open_tourney.h"
#include "tourney/tourney_files/team_scoring_setup.h"
#include "tourney/tourney_files/tourney_info.h"
#include "ui/window_model.h"

#include <array>

namespace krv7 {

namespace {

using ui::Key;
using F = Framing;

// Wrestlers are entered by weight class in an open tournament, team by team in a team tournament.
void WrestlerNames(core::App& app)
{
    // The kind is read from app.Misc.rec each time the item is chosen, because the constant table
    // can hold just one procedure for Wrestler Names. Only TeamTourney leads to the choice of a
    // team; a record with any other value goes to EnterWrestlers, so a new tournament kind would
    // land there until it gets a test of its own.
    if (app.Misc.rec.OPENTRNY != records::TourneyKind::TeamTourney)
        entries::EnterWrestlers(app);
    else
        entries::SelectTeamForEntry(app);
}

// Every item runs its procedure, but for the frame's own commands (Print Setup, Exit and the
// OnLine pages).
const std::array kFrameMenu = std::to_array<FrameMenuEntry>({
    {.id = kFileMenu, .label = "&File", .isMenu = true},
    {.id = kOpenTourney, .parent = kFileMenu, .label = "&Open Tourney", .tip = "Open Tournament", .run = tourney::OpenTourney,
     .framing = F::TitleCheck},
    {.id = kNewTourney, .parent = kFileMenu, .label = "&New Tourney", .run = tourney::NewTourney, .framing = F::TitleCheck},
    {.id = kChangeFormats, .parent = kFileMenu, .label = "&Change Formats", .run = tourney::CopyTourney,
     .framing = F::TitleCheck},
    {.id = kFormatsMenu, .parent = kFileMenu, .label = "Formats", .separated = true, .isMenu = true},
    {.id = kLoadCustom, .parent = kFormatsMenu, .label = "&Load Custom", .tip = "Import Custom Format",
     .run = tourney::ImportCustomFormat},
    {.id = kRoundNames, .parent = kFormatsMenu, .label = "&Round Names", .run = tourney::SelectFormatForRoundNames},
    {.id = kImportMenu, .parent = kFileMenu, .label = "I&mport", .tip = "PreEnter Tourney Data", .separated = true,
     .isMenu = true},
    {.id = kEditImportTeam, .parent = kImportMenu, .label = "Edit &Team", .run = entries::BrowseImportTeams},
    {.id = kEditImportWrestlers, .parent = kImportMenu, .label = "Edit &Wrestlers", .run = entries::BrowseImportWrestlers},
    {.id = kPrintImportFiles, .parent = kImportMenu, .label = "&Print Import Files", .run = reports::PrintImportFiles},
    {.id = kImportFromFileMenu, .parent = kImportMenu, .label = "&From File", .isMenu = true},
    {.id = kImportKrv, .parent = kImportFromFileMenu, .label = "&KRV", .run = entries::ImportKrvFiles},
    {.id = kImportCsv, .parent = kImportFromFileMenu, .label = "&Comma Delimited", .run = entries::ImportCsvFiles},
    {.id = kClearImportData, .parent = kImportMenu, .label = "&Clear Data", .separated = true,
     .run = entries::ClearImportData},
    {.id = kExportMenu, .parent = kFileMenu, .label = "E&xport", .isMenu = true},
    {.id = kExportAllMenu, .parent = kExportMenu, .label = "&All Wrestlers", .tip = "Export all wrestlers",
     .isMenu = true},
    {.id = kExportAllKrv, .parent = kExportAllMenu, .label = "K&RV Files", .tip = "Export all to KRV format",
     .run = entries::ExportAllKrv},
    {.id = kExportAllCsv, .parent = kExportAllMenu, .label = "&Comma Delimited",
     .tip = "Export all in comma delimited (CSV) format", .run = entries::ExportAllCsv},
    {.id = kExportPlaceWinnersMenu, .parent = kExportMenu, .label = "&Place Winners", .tip = "Export place winners",
     .isMenu = true},
    {.id = kExportPlaceWinnersKrv, .parent = kExportPlaceWinnersMenu, .label = "K&RV Files",
     .tip = "Export place winners in KRV format", .run = entries::ExportPlaceWinnersKrv},
    {.id = kExportPlaceWinnersCsv, .parent = kExportPlaceWinnersMenu, .label = "&Comma Delimited",
     .tip = "Export place winners in comma delimited (CSV) format", .run = entries::ExportPlaceWinnersCsv},
    {.id = kBackupRestoreMenu, .parent = kFileMenu, .label = "&Backup/Restore", .separated = true, .isMenu = true},
    // Backup closes the open tournament too: the title must follow.
    {.id = kBackup, .parent = kBackupRestoreMenu, .label = "&Backup", .run = tourney::BackupTourney, .framing = F::TitleCheck},
    {.id = kRestore, .parent = kBackupRestoreMenu, .label = "&Restore", .run = tourney::RestoreTourney, .framing = F::TitleCheck},
    {.id = kPrintSetup, .parent = kFileMenu, .label = "P&rint Setup...", .tip = "Setup Printer", .separated = true,
     .framing = F::PrintSetup},
    {.id = kAbout, .parent = kFileMenu, .label = "&About", .tip = "Program Info", .run = AboutBox},
    {.id = kExit, .parent = kFileMenu, .label = "E&xit", .tip = "Exit Korvath", .separated = true, .framing = F::Exit},

    {.id = kSetupMenu, .label = "&Setup", .isMenu = true},
    {.id = kTourneyInfo, .parent = kSetupMenu, .label = "Tourney &Info", .run = tourney::TourneyInfo, .framing = F::TourneyInfo},
    {.id = kScoring, .parent = kSetupMenu, .label = "&Scoring", .run = tourney::TeamScoringSetup, .framing = F::Scoring},
    {.id = kSetupBoutCard, .parent = kSetupMenu, .label = "&Bout Card", .run = printing::SetupBoutCard,
     .framing = F::BoutCard},
    {.id = kChangeXBrackets, .parent = kSetupMenu, .label = "&Change X-Brackets", .run = brackets::SelectCrossBracketWeight},
    {.id = kTeamNames, .parent = kSetupMenu, .label = "&Team Names", .tip = "Enter Teams", .separated = true,
     .run = entries::BrowseTeams},
    {.id = kWrestlerNames, .parent = kSetupMenu, .label = "&Wrestler Names", .tip = "Enter Names", .run = WrestlerNames},
    {.id = kSeedTourney, .parent = kSetupMenu, .label = "&Seed Tourney", .tip = "Fill Brackets",
     .separated = true, .run = brackets::SelectWeightToSeed},
    {.id = kPhotos, .parent = kSetupMenu, .label = "&Photos", .separated = true, .run = entries::BrowsePhotos},

    {.id = kResultsMenu, .label = "&Results", .isMenu = true},
    {.id = kEnterResults, .parent = kResultsMenu, .label = "&Enter Results      F3", .tip = "Match Results",
     .key = Key::F3, .run = results::SelectMatch},
    {.id = kChangeResults, .parent = kResultsMenu, .label = "&Change Results  F4", .tip = "Oops!",
     .key = Key::F4, .run = results::ChangeResultList},
    {.id = kChangeTeamScores, .parent = kResultsMenu, .label = "Change &Team Scores", .tip = "Fix Scores",
     .separated = true, .run = results::ChangeTeamScores},
    {.id = kRestartTourney, .parent = kResultsMenu, .label = "&Restart Tourney", .run = results::RestartTourneyBrowse},

    {.id = kDisplayMenu, .label = "&Display", .isMenu = true},
    {.id = kDisplayBrackets, .parent = kDisplayMenu, .label = "&Brackets", .tip = "OnScreen Brackets",
     .run = results::DisplayBrackets, .framing = F::DisplayBrackets},
    {.id = kDisplayTeamScores, .parent = kDisplayMenu, .label = "&Team Scores\tF8", .tip = "Display Screen Scores",
     .key = Key::F8, .run = reports::PrintTeamStandings},
    {.id = kTourneyStatus, .parent = kDisplayMenu, .label = "T&ourney Status",
     .separated = true, .run = results::TournamentStatusWindow},

    {.id = kPrintMenu, .label = "&Print", .tip = "Print Tournament Data", .isMenu = true},
    {.id = kBoutCardsMenu, .parent = kPrintMenu, .label = "Bout &Cards", .tip = "Bout Cards (options)", .isMenu = true},
    {.id = kBoutCardsByMatch, .parent = kBoutCardsMenu, .label = "By &Match #", .tip = "Print Bout Cards",
     .run = printing::SelectBoutsToPrint},
    {.id = kBoutCardsByRound, .parent = kBoutCardsMenu, .label = "By &Round", .run = printing::PrintBoutCardsByRound},
    {.id = kBlankCard, .parent = kBoutCardsMenu, .label = "Bl&ank Card", .tip = "Print a Blank Card",
     .run = printing::PrintBlankBoutCards, .framing = F::BlankCard},
    {.id = kBoutListMenu, .parent = kPrintMenu, .label = "Bout &List", .isMenu = true},
    {.id = kBoutListFirstRound, .parent = kBoutListMenu, .label = "&1st Round Bout List",
     .run = printing::PrintFirstRoundBouts},
    {.id = kBoutListByMatch, .parent = kBoutListMenu, .label = "By &Match #", .tip = "List of all bouts to Wrestle",
     .run = printing::PrintBoutListRange},
    {.id = kBoutListByRound, .parent = kBoutListMenu, .label = "By &Round", .run = printing::PrintBoutListByRound},
    {.id = kFinalRoundList, .parent = kBoutListMenu, .label = "&Final Round List",
     .run = printing::PrintFinalRoundPairings},
    {.id = kLabelsMenu, .parent = kPrintMenu, .label = "&Labels", .isMenu = true},
    {.id = kLabelsFirstRound, .parent = kLabelsMenu, .label = "&1st Round Bouts", .run = printing::PrintFirstRoundLabels},
    {.id = kLabelsBoutList, .parent = kLabelsMenu, .label = "&Bout List", .run = printing::PrintBoutLabelsRange},
    {.id = kLabelsPlaceWinners, .parent = kLabelsMenu, .label = "&Place Winners", .run = reports::PrintPlaceWinnerLabels},
    {.id = kPrintBrackets, .parent = kPrintMenu, .label = "&Brackets     F5", .tip = "Print Brackets", .key = Key::F5,
     .separated = true, .run = printing::SelectWeightToPrint, .framing = F::PrintBrackets},
    {.id = kPrintTeamScores, .parent = kPrintMenu, .label = "Team &Scores",
     .tip = "Print Scores", .run = reports::PrintTeamScoresWindow},
    {.id = kPrintResultsMenu, .parent = kPrintMenu, .label = "&Results", .tip = "Print Match Results",
     .separated = true, .isMenu = true},
    {.id = kMatchResultsMenu, .parent = kPrintResultsMenu, .label = "Match Results", .isMenu = true},
    {.id = kResultsByTeam, .parent = kMatchResultsMenu, .label = "By &Team",
     .tip = "Results by Team", .run = reports::ResultsByTeamWindow},
    {.id = kResultsByRound, .parent = kMatchResultsMenu, .label = "By &Round",
     .tip = "Results By Round", .run = reports::ResultsByRoundWindow},
    {.id = kResultsByMatch, .parent = kMatchResultsMenu, .label = "By &Match #",
     .run = reports::ResultsByMatchWindow},
    {.id = kResultsByWeight, .parent = kMatchResultsMenu, .label = "By &Weight", .run = reports::ResultsByWeightWindow},
    {.id = kScoreSheetMenu, .parent = kPrintResultsMenu, .label = "&ScoreSheet", .isMenu = true},
    {.id = kScoreSheetByTeam, .parent = kScoreSheetMenu, .label = "By &Team", .run = reports::SelectTeamScoreSheet},
    {.id = kScoreSheetByRound, .parent = kScoreSheetMenu, .label = "By &Round", .run = reports::ScoreSheetByRound},
    {.id = kScoreSheetByMatch, .parent = kScoreSheetMenu, .label = "By &Match #", .run = reports::ScoreSheetByMatch},
    {.id = kScoreSheetByWeight, .parent = kScoreSheetMenu, .label = "By &Weight", .run = reports::ScoreSheetByWeight},
    {.id = kScoreSheetOnBracket, .parent = kScoreSheetMenu, .label = "On &Bracket", .run = printing::ScoreSheetBracketBrowse},
    {.id = kTeamSummary, .parent = kPrintResultsMenu, .label = "Team S&ummary", .run = reports::SelectTeamScoreSheetBrowse},
    {.id = kFinalMatches, .parent = kPrintResultsMenu, .label = "&Final Matches", .tip = "Final Matches",
     .separated = true, .run = reports::PrintFinalRoundMatches},
    {.id = kPrintPlaceWinners, .parent = kPrintResultsMenu, .label = "&Place Winners",
     .tip = "Print Place Winners", .run = reports::PrintPlaceWinners},
    {.id = kRostersMenu, .parent = kPrintMenu, .label = "&Rosters", .tip = "Wrestler Lists", .separated = true,
     .isMenu = true},
    {.id = kRostersByTeam, .parent = kRostersMenu, .label = "By &Team", .tip = "Print by Team",
     .run = reports::RosterByTeamBrowse},
    {.id = kRostersByWeight, .parent = kRostersMenu, .label = "By &Weight",
     .tip = "Print by Weight", .run = reports::RosterByWeight},
    {.id = kPrintTeamNames, .parent = kPrintMenu, .label = "Team &Names",
     .tip = "Print Teams", .run = reports::PrintTeamNamesWindow},

    {.id = kPublishMenu, .label = "Pu&blish", .isMenu = true},
    {.id = kWebSite, .parent = kPublishMenu, .label = "&Web Site", .run = reports::WebSiteNameWindow},

    {.id = kOnLineMenu, .label = "OnLine", .isMenu = true},
    {.id = kRosterEntry, .parent = kOnLineMenu, .label = "Roster Entry", .framing = F::OpenPage,
     .page = RosterEntryPage},
    {.id = kMakerSite, .parent = kOnLineMenu, .label = "Delmarsh", .framing = F::OpenPage, .page = MakerPage},
    {.id = kUsersManual, .parent = kOnLineMenu, .label = "User's Manual", .framing = F::OpenPage,
     .page = UserManualPage},
});

// Builds the specs of the rows whose parent is `parent`, calling itself for each row marked as a
// menu. The rows can stand anywhere in the table, since each call scans it from the start; just
// the order among siblings shows in the result. For kExportMenu the scan yields All Wrestlers and
// Place Winners, and each of those brings in its own KRV Files and Comma Delimited rows.
std::vector<ui::MenuSpec> menusUnder(ui::Id parent)
{
    std::vector<ui::MenuSpec> specs;
    for (const FrameMenuEntry& e : kFrameMenu) {
        // A row whose parent id matches no menu is passed over here and never reaches the menu
        // bar, though FindFrameMenuEntry still returns it. The same happens to a row placed under
        // an entry that lacks isMenu.
        if (e.parent != parent) continue;
        // isMenu alone decides between a submenu and a plain item, not whether other rows name
        // this one as their parent or whether it has a procedure. The children are built first, so
        // the list is complete when ui::menu receives it; a menu without child rows passes an
        // empty one. The deepest paths have four levels, such as File, Export, All Wrestlers,
        // Comma Delimited.
        ui::MenuSpec m = e.isMenu ? ui::menu(e.id, e.label, menusUnder(e.id)) : ui::item(e.id, e.label);
        // Tip and key are passed on for menus and items alike, so rows that leave them out send an
        // empty tip and Key::None. The key comes from the key field and not from the label, where
        // the F5 of "&Brackets     F5" is mere text. A shortcut that changes has to be changed in
        // both places.
        m.tip(e.tip).key(e.key);
        // The separator belongs to the row below it: the one between Change Formats and Formats is
        // set on Formats, and it goes along when that row is moved or removed.
        if (e.separated) m.separated();
        // Moved because m is not used again and may carry a whole subtree.
        specs.push_back(std::move(m));
    }
    return specs;
}

// The label as a name: no accelerator mark, no shortcut text after a tab or a run of blanks.
std::string plainLabel(std::string_view label)
{
    // Cuts the label at a tab or at the first two blanks in a row, whichever comes first. find
    // gives npos, the largest value, for a mark that is missing, so min picks the one that is
    // there, and with neither, substr keeps the whole label. "&Enter Results      F3" has its
    // blanks at position 14 and becomes "&Enter Results"; "&Team Scores\tF8" is cut at the tab at
    // 12. Single blanks stay, so the words of a name must not be set apart by two.
    std::string_view shown = label.substr(0, std::min(label.find('\t'), label.find("  ")));
    // Up to here the view still points into the table's label; the returned string no longer
    // depends on it.
    return ui::withoutAccelerator(shown);
}

}  // namespace

// The span points at the static table and takes its length from it, so a new row needs no count to
// be changed. It stays valid while the program runs, and callers can keep it or pointers to its
// entries.
std::span<const FrameMenuEntry> FrameMenu()
{
    return kFrameMenu;
}

// Searches row by row and returns a pointer into the table itself, which callers can keep and must
// not free. Ids have to be unique: with a duplicate the first row would win, and the later one
// could be shown in the menu but not found here.
const FrameMenuEntry* FindFrameMenuEntry(ui::Id id)
{
    for (const FrameMenuEntry& e : kFrameMenu)
        if (e.id == id) return &e;
    // Parent 0 ends up here too, since the ids start at 1 and no row has id 0.
    return nullptr;
}

// Starts at 0, the parent that top menus get by leaving the field out, so the result holds File,
// Setup, Results, Display, Print, Publish and OnLine in table order, with their items nested. Each
// call builds a new list that the caller owns.
std::vector<ui::MenuSpec> FrameMenuSpecs()
{
    return menusUnder(0);
}

// The path tells apart rows that share a label, such as By Team under Match Results, ScoreSheet
// and Rosters. As the top menu is left out, two items can still have the same name:
// kDisplayBrackets and kPrintBrackets both give "Brackets". The name therefore suits display,
// while lookups need the id.
std::string FrameMenuItemName(ui::Id id)
{
    // Stays empty when the id is not in the table or belongs to a menu on the bar.
    std::string name;
    // Climbs from the item towards its top menu, putting each label in front of what is already
    // there. For kExportAllCsv the name grows from "Comma Delimited" to "All Wrestlers > Comma
    // Delimited" and then "Export > All Wrestlers > Comma Delimited"; File has parent 0 and ends
    // the loop before its label is added. A parent id without a row ends it too, leaving the part
    // gathered so far. Parents that formed a ring would keep it running for ever.
    for (const FrameMenuEntry* e = FindFrameMenuEntry(id); e && e->parent != 0; e = FindFrameMenuEntry(e->parent))
        name = name.empty() ? plainLabel(e->label) : plainLabel(e->label) + " > " + name;
    return name;
}

}  // namespace krv7
