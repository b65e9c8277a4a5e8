/*
 * Runs the window that lists the weight classes and starts the score-sheet print for one or all of
 * them. The choice travels to the print through PrintAllWeights and the record the list makes
 * current.
 */
#include "printing/score_sheet_brackets/score_sheet_bracket_browse.h"

#include "printing/brackets/weight_class_list.h"
#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"

namespace printing {
namespace {

enum : ui::Id { kScoreBracketPrint = 1, kScoreBracketPrintAll, kScoreBracketClose, kScoreBracketList };

const ui::WindowSpec kScoreSheetBracketWindow{
    .caption = "ScoreSheet on Bracket ...",
    .controls = {
        ui::button(kScoreBracketPrint, "&Print").defaultButton(),
        ui::button(kScoreBracketPrintAll, "Print &All"),
        ui::button(kScoreBracketClose, "Close"),
        WeightClassListControl(kScoreBracketList),
    },
    .statusZones = {-1}};

}  // namespace

void ScoreSheetBracketBrowse(core::App& app)
{
    // Whatever the caller asked, the list starts at the first class.
    app.RequestCode = 0;
    core::Handshake call(app);
    ui::Window w(app.rt, kScoreSheetBracketWindow);
    core::BrowseList list(call, w, WeightClassesToPrint(app, kScoreBracketList, kScoreBracketPrint));
    w.open();
    w.setStatus(1, "Browsing Records");
    w.select(kScoreBracketPrint);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list sees each event first; what it takes, such as moving the highlight, never
        // reaches the button checks.
        if (list.take(e)) continue;
        if (e.accepted(kScoreBracketClose) || e.is(ui::EventKind::CloseWindow)) break;
        const bool every = e.accepted(kScoreBracketPrintAll);
        if (!every && !e.accepted(kScoreBracketPrint)) continue;
        // The highlighted class must be made current before printing, and if that fails the window
        // simply waits again. An empty list has nothing to make current and goes straight on.
        if (!list.empty() && !list.makeCurrent()) continue;
        app.PrintAllWeights = every ? 1 : 0;
        PrintScoreSheetBrackets(app);
    }
}

}  // namespace printing
