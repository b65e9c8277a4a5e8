#include "printing/score_sheet_brackets/score_sheet_bracket_browse.h"

#include "printing/brackets/weight_class_list.h"
#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"

namespace printing {
namespace {

enum : ui::Id { kPrint = 1, kPrintAll, kClose, kList };

const ui::WindowSpec kScoreSheetBracketWindow{
    .caption = "ScoreSheet on Bracket ...",
    .controls = {
        ui::button(kPrint, "&Print").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        ui::button(kClose, "Close"),
        WeightClassListControl(kList),
    },
    .statusZones = {-1}};

}  // namespace

void ScoreSheetBracketBrowse(core::App& app)
{
    // Whatever the caller asked, the list starts at the first class.
    app.RequestCode = 0;
    core::Handshake call(app);
    ui::Window w(app.rt, kScoreSheetBracketWindow);
    core::BrowseList list(call, w, WeightClassesToPrint(app, kList, kPrint));
    w.open();
    w.setStatus(1, "Browsing Records");
    w.select(kPrint);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
        const bool every = e.accepted(kPrintAll);
        if (!every && !e.accepted(kPrint)) continue;
        if (!list.empty() && !list.makeCurrent()) continue;
        app.PrintAllWeights = every ? 1 : 0;
        PrintScoreSheetBrackets(app);
    }
}

}  // namespace printing
