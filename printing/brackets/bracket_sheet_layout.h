// The drawing of one weight class's bracket as lines of the ShowBrackets scratch file, from the
// class's own copy of its format (WT:POSN, WT:SPACE, WT:LINES, WT:MAXWIDE, WT:MAINCOL,
// WT:PAGEBRK) and its slots, wrestlers and results. One record per layout line: the text of
// every column (SHO:LINE), the slots' underlines (SHO:PRINTHOR) and the connectors drawn down
// the columns' right edges (SHO:VLINE, SHO:PRINTVERT). Nothing of a drawing is stored: every
// sheet is drawn afresh from the current results.
//
//   ShowBrackets created, open and cleared; xRef, Weights, wrestlers and Results open;
//   for each weight class made the current Weights record:
//       if (int e = BuildBracketSheet(app); e != kf::Ok) ... report the failed append
//   then the sheet reports print the lines in the order they were appended.
//
// SHO:NUM runs on over the classes of one print and SHO:PAGEBREAK counts pages: each class
// begins a page, and so does each line its layout lists in WT:PAGEBRK.
#pragma once

#include "core/app/app.h"
#include "core/formats/bracket_sheet_rules.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace printing {

// Columns 1 to 15 of a line; index 0 is not used.
template <class T>
using SheetColumns = std::array<T, core::SheetLineColumns + 1>;

// What the drawing of one weight class keeps from line to line; nothing of it reaches the
// next class.
struct BracketSheetState {
    records::Weights weight;  // the class drawn, with its format copy, as it was when the drawing began
    int LastMatch = 0;        // the last match of the format's last session
    int FirstSessionEnd = 0;  // the last match of its first session

    SheetColumns<std::string> LineText{};       // the line being built
    SheetColumns<std::string> CarriedText{};    // for the next line of the column: a year and record, a place label
    SheetColumns<std::string> PendingResult{};  // for a following line of the column: the feeding bout's result
    core::ConnectorColumns ConnectorOn{};       // a connector runs down the column
    core::ConnectorColumns ConnectorDrawn{};    // the line's connectors, taken before its cells toggle them
    SheetColumns<kf::Byte> ColumnHasContent{};  // the line's drawn cells
    bool PlaceBlockMode = false;                // between the place-winners heading and its closing cell
    bool ChampionKnown = false;                 // the champion's slot was drawn holding someone
};

// The text a bout's result shows under the slot its winner went to. The bout is the current
// Results record, read for the drawing; the text is empty while there is nothing to show.
using FeedingResultText = std::function<std::string(core::App& app, const BracketSheetState& state)>;

// A line loop: lays out and appends every line of the class, calling lineDone after each.
using SheetLineLoop = int (*)(core::App& app, BracketSheetState& state, const std::function<void(int line)>& lineDone);

// Draws the bracket of the current Weights record: WT:LINES records appended to ShowBrackets.
// Before the call ShowBrackets, xRef, Weights, wrestlers and Results are open and the
// ShowBrackets buffer holds SHO:NUM and SHO:PAGEBREAK as the previous class left them (cleared
// before the first). A layout wider than a line or longer than its tables is refused with a
// notice naming the class, and nothing is drawn. Returns kf::Ok, or the code of the append
// that failed (the layer keeps its error; the caller reports it and prints nothing).
int BuildBracketSheet(core::App& app);

// The drawing under the small window `caption` (the busy cursor on, a bar for its lines), its
// lines laid out by `loop`: what BuildBracketSheet and the score sheet on the bracket share.
int DrawWeightBracket(core::App& app, std::string_view caption, SheetLineLoop loop);

// Its steps.
void StartBracketSheetWeight(core::App& app, BracketSheetState& state);
void SetColumnContentFlags(BracketSheetState& state, int line);
// The bracket sheet's line loop: the shared one, each bout's result shown by BracketResultText.
int LayoutBracketSheetLines(core::App& app, BracketSheetState& state, const std::function<void(int line)>& lineDone);
// The line loop every drawing shares, each bout's result shown by `resultText`.
int LayoutSheetLines(core::App& app, BracketSheetState& state, const FeedingResultText& resultText,
                     const std::function<void(int line)>& lineDone);
int WriteBracketSheetLine(core::App& app, BracketSheetState& state);

// A slot's text, and the wrestler it holds (read into the wrestlers buffer; nullptr when it
// holds none or the wrestler cannot be read).
struct SlotText {
    std::string text;
    const records::WrestlerLayout* wrestler = nullptr;
};
// The text of slot (m, side) of the class drawn, in column `column`, once the slot has been read
// (`read` false: it could not be, and it is drawn blank). It may carry the first-session
// wrestler's year and record to the column's next line, and marks the champion known.
SlotText BracketSlotText(core::App& app, BracketSheetState& state, int m, int side, int column, bool read);
// An empty slot that a loser drops into: "Loser" and the bout he loses in; blank otherwise.
std::string LoserSourceText(core::App& app, const BracketSheetState& state, int m, int side);

// The bracket sheet's result text: how the bout ended and its score text, for a wrestled bout of
// a session in use that was no bye; at most 20 characters.
std::string BracketResultText(core::App& app, const BracketSheetState& state);

// Whether session s of the format copy is in use: 1 to 32, its first match not negative.
bool SessionInUse(const records::Weights& weight, int session);

// Text as a 30-character column holds it: centred (its blanks removed, padded equally on both
// sides), and cut at 30 characters.
std::string CentredText(std::string_view text);
std::string ColumnText(std::string_view text);

}  // namespace printing
