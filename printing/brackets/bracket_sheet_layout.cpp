/*
 * Turns a weight class's bracket format into ShowBrackets records, one layout line at a time.
 * DrawWeightBracket copies the class, resets the state and runs a line loop; LayoutSheetLines then
 * flags the drawn cells, fills them from left to right through layoutCell and appends the line.
 * BracketSheetState is what links the lines: a cell leaves year, record, place label or bout
 * result there for a later line of its column, and switches the connectors that following lines
 * draw. The steps share the xRef, wrestlers and Results buffers, so each value must be used before
 * the next read replaces it.
 */
#include "printing/brackets/bracket_sheet_layout.h"

#include "core/records/how_ended_abbreviations.h"
#include "printing/brackets/bracket_sheet_reports.h"
#include "text/utf8.h"
#include "ui/picture.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace printing {
namespace {

constexpr std::size_t ColumnWidth = 30;  // characters a column's text holds
constexpr std::size_t BoutResultWidth = 20;
constexpr int MaxDrawnColumns = core::SheetLineColumns - 1;  // the column right of the last is written too
constexpr int MaxLayoutLines = 255;

// Place n reads entry n, and entry 0 leaves the text without a prefix. The lookup is unchecked, so
// a place must lie within 0 to 8.
constexpr std::array<std::string_view, 9> PlacePrefixes{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// The result is a view into s and lives no longer than s does; a text of blanks alone gives an
// empty view.
std::string_view trimmed(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string clippedRight(std::string_view s) { return std::string(kf::clip(s)); }

std::string numbered(const char* picture, double value) { return ui::Picture::parse(picture).format(ui::Value(value)); }

bool slotRead(core::App& app, const records::Weights& weight, int m, int side)
{
    // Both values are stored as single bytes, so anything outside 0 to 255 is refused first: 256
    // would become 0 and could find another slot.
    if (m < 0 || m > 255 || side < 0 || side > 255) return false;
    app.xRef.rec.WTCLASS = weight.CLASS;
    app.xRef.rec.MCH = kf::Byte(m);
    app.xRef.rec.TOPBOTTOM = kf::Byte(side);
    return app.xRef.get(records::X_XCOMBO) == kf::Ok;
}

// The line's carried text, else its pending result, shows in the column: one each line.
void showCarried(BracketSheetState& s, int c)
{
    const std::size_t at = std::size_t(c);
    // Carried text goes first and the result waits. With both "(Sr)" and "Dec 5-2" held, the next
    // undrawn cell of the column shows the year, and the one below it the result.
    if (!trimmed(s.CarriedText[at]).empty()) {
        s.LineText[at] = CentredText(s.CarriedText[at]);
        s.CarriedText[at].clear();
    } else if (!trimmed(s.PendingResult[at]).empty()) {
        s.LineText[at] = CentredText(s.PendingResult[at]);
        s.PendingResult[at].clear();
    }
}

// A place winner inside the place block, once the champion is known: his place and slot text,
// and right of it his year and whole record as the tournament prints them.
void placeLine(core::App& app, BracketSheetState& s, int m, int side, int c, const SlotText& slot)
{
    const int place = records::PlaceOfSlot(m, side);
    s.LineText[std::size_t(c)] = CentredText(std::string(PlacePrefixes[std::size_t(place)]) + " " + slot.text);
    std::string& right = s.LineText[std::size_t(c + 1)];
    const records::Misc& tourney = app.Misc.rec;
    if (tourney.BRKPRINTYEAR != 0)
        right = slot.wrestler && !slot.wrestler->YEAR.blank() ? "(" + slot.wrestler->YEAR.str() + ")" : "";
    if (tourney.BRKPRINTRECORD != 0) {
        std::string record;
        if (slot.wrestler) {
            const auto& wl = slot.wrestler->WINLOSE;
            // Both figures of wins and of losses are added here, while the first-session text in
            // BracketSlotText shows just the first of each.
            record = numbered("n3", wl(1, 1) + wl(1, 2)) + "-" + numbered("n3", wl(2, 1) + wl(2, 2));
        }
        right = clippedRight(right) + "   " + record;
    }
    right = ColumnText(right);
}

// The room a column's text has on the sheet the class prints on; a drawing no sheet takes
// gets the narrowest.
SheetColumnRoom RoomOnSheet(const records::Weights& w, int column)
{
    const core::BracketSheetVariant* sheet = core::BracketSheetVariantFor(w.MAXWIDE, !(w.PORTRAIT == "0"), false);
    return ColumnRoom(sheet ? *sheet : core::BracketSheetVariants[1], column);
}

// Centred in the column as far as its room allows: the blanks before the text give way first.
std::string CentredInRoom(const std::string& text, const SheetColumnRoom& room)
{
    const std::size_t length = text::length(text);
    // Starts from true centring and gives up blanks one by one: an 8-character text begins with
    // (30 - 8) / 2 = 11 blanks, and keeps fewer if its measured width exceeds the room.
    std::size_t left = length < ColumnWidth ? (ColumnWidth - length) / 2 : 0;
    while (left > 0 && !FitsColumn(std::string(left, ' ') + text, room)) --left;
    return std::string(left, ' ') + text;
}

// A bout number goes beside the slot its bout's winner goes to: left of it right of the main
// column, else right of it; added to a text already there. The number is printed whole: a
// text beside it gives way, and so do the blanks that pad the number.
void boutNumberBeside(BracketSheetState& s, int c, long bout)
{
    // With MAINCOL 6, a slot in column 7 puts its number in column 6, and a slot in column 6 puts
    // it in column 7. Column 0 does not exist, hence the test below.
    const int beside = c > s.weight.MAINCOL ? c - 1 : c + 1;
    if (beside < 1) return;
    std::string& t = s.LineText[std::size_t(beside)];
    const SheetColumnRoom room = RoomOnSheet(s.weight, beside);
    std::string shown = clippedRight(trimmed(t));
    std::string number = "Bout: " + numbered("n_6", double(bout));
    auto joined = [&] { return shown.empty() ? number : shown + "   " + number; };
    if (!FitsColumn(joined(), room)) number = "Bout: " + std::to_string(bout);
    // Drops the neighbouring text one character at a time from its end. Once that text is empty
    // the loop stops, even if the number alone is too wide.
    while (!shown.empty() && !FitsColumn(joined(), room))
        shown = clippedRight(text::prefix(shown, text::length(shown) - 1));
    t = CentredInRoom(joined(), room);
}

// One drawn or empty cell of the line, in column order.
void layoutCell(core::App& app, BracketSheetState& s, int line, int c, const FeedingResultText& resultText)
{
    const std::size_t at = std::size_t(c);
    // Taken before this cell can switch connectors at the end of the function, so a change to this
    // column shows from the next line on.
    s.ConnectorDrawn[at] = s.ConnectorOn[at];
    showCarried(s, c);
    if (s.ColumnHasContent[at] == 0) return;

    const int m = s.weight.POSN(line, c, 1);
    const int side = s.weight.POSN(line, c, 2);
    const SlotText slot = BracketSlotText(app, s, m, side, c, slotRead(app, s.weight, m, side));
    // Replaces whatever showCarried has just put here, so carried text is seen only where the
    // layout leaves a cell undrawn.
    s.LineText[at] = ColumnText(slot.text);

    // The result and number of the bout whose winner came here; none when it cannot be read.
    const int f = core::FindFeedingBout(s.weight, m, side);
    // A drawn cell drops any older result still waiting in its column, so an unread or missing
    // feeding bout cannot leave a stale one below this slot.
    s.PendingResult[at].clear();
    std::optional<long> bout;
    if (f != 0) {
        app.Results.rec.WTCLASS = s.weight.CLASS;
        app.Results.rec.MCH = kf::Short(f);
        if (app.Results.get(records::RTL_WTMCHKEY) == kf::Ok) {
            if (SessionInUse(s.weight, app.Results.rec.SESSION)) bout = app.Results.rec.BIGMATCH;
            s.PendingResult[at] = resultText(app, s);
        }
    }

    const bool placeCell = records::PlaceSlot::IsPlaceSlot(m);
    // Must follow BracketSlotText, which may have put a year and record in the same place; for a
    // place slot the label wins.
    if (placeCell && !s.PlaceBlockMode) s.CarriedText[at] = std::string(records::LayoutCode::PlaceLabel(m, side));
    // The closing cell leaves the block before the tests below, so it counts as an ordinary cell
    // there: its text is blank but its underline is set.
    if (m == records::LayoutCode::NothingEither) {
        s.LineText[at].clear();
        s.PlaceBlockMode = false;
    }
    if (m == records::LayoutCode::PlaceWinnersHeading) {
        // ChampionKnown covers only the slots drawn so far, so the heading appears only if the
        // champion's slot came earlier in line and column order.
        s.LineText[at] = s.ChampionKnown ? std::string(records::LayoutCode::PlaceWinnersHeadingText) : "";
        s.PlaceBlockMode = true;
    } else if (!s.PlaceBlockMode) {
        app.ShowBrackets.rec.PRINTHOR(c) = 1;
    } else if (!s.ChampionKnown) {
        s.LineText[at].clear();
    } else if (placeCell) {
        placeLine(app, s, m, side, c, slot);
    }

    if (bout && !s.PlaceBlockMode) boutNumberBeside(s, c, *bout);
    // Only real bouts switch connectors; headings and other layout codes outside 1 to LastMatch
    // leave them as they are.
    if (m >= 1 && m <= s.LastMatch) core::ToggleConnectors(s.ConnectorOn, c, s.weight.MAINCOL);
}

}  // namespace

std::string CentredText(std::string_view text)
{
    const std::string_view t = trimmed(text);
    const std::size_t length = text::length(t);
    if (length >= ColumnWidth) return std::string(text::prefix(t, ColumnWidth));
    // An odd blank goes to the right: "Bye" gets 13 blanks before it and 14 after, 30 characters
    // in all.
    const std::size_t left = (ColumnWidth - length) / 2;
    return std::string(left, ' ') + std::string(t) + std::string(ColumnWidth - length - left, ' ');
}

std::string ColumnText(std::string_view text) { return std::string(text::prefix(text, ColumnWidth)); }

bool SessionInUse(const records::Weights& weight, int session)
{
    // The range test comes first, so SessionUsed is not asked about a session outside 1 to 32.
    return session >= 1 && session <= 32 && records::SessionUsed(weight, session);
}

std::string LoserSourceText(core::App& app, const BracketSheetState& state, int m, int side)
{
    if (!records::LayoutCode::IsMatchSlot(m)) return {};
    for (int k = 1; k < m; ++k) {
        // LA(k, ·) names the slot the loser of match k drops into. If LA(3, 1) is 9 and LA(3, 2)
        // is this side, slot 9 shows "Loser" and the bout number held by match 3's top slot. The
        // first such match decides, even when its slot cannot be read and the text stays blank.
        if (state.weight.LA(k, 1) != m || state.weight.LA(k, 2) != side) continue;
        // The lookup reuses the xRef buffer that holds the slot being drawn, so both record and
        // file position are saved and put back.
        const records::XRef slot = app.xRef.rec;
        const kf::Place place = app.xRef.savePlace();
        std::string text;
        if (slotRead(app, state.weight, k, records::Side::Top))
            text = "Loser " + numbered("n_6", double(app.xRef.rec.BIGMATCH));
        app.xRef.restorePlace(place);
        app.xRef.rec = slot;
        return text;
    }
    return {};
}

SlotText BracketSlotText(core::App& app, BracketSheetState& state, int m, int side, int column, bool read)
{
    namespace Slot = records::SlotWrestler;
    SlotText out;
    if (!read) return out;
    const kf::Long held = app.xRef.rec.WRSNUM;
    // The special values are tested before getAt because they are markers, not wrestler record
    // numbers.
    if (held == Slot::ByeMarker) {
        out.text = "Bye";
    } else if (held == Slot::SlotNotFilled) {
        out.text = LoserSourceText(app, state, m, side);
    } else if (held == Slot::SlotForfeit) {
        out.text = std::string(Slot::ForfeitName);
    } else if (app.wrestlers.getAt(held) == kf::Ok) {
        const records::WrestlerLayout& w = app.wrestlers.rec;
        out.text = w.NAME.str() + " " + w.TEAM.str();
        // Points into the wrestlers buffer, so it describes this wrestler only until another
        // record is read there.
        out.wrestler = &w;
        if (m >= 1 && m <= state.FirstSessionEnd) {
            // showCarried has already emptied this column's text when layoutCell calls, so the
            // record is appended to this wrestler's year or to nothing.
            std::string& carried = state.CarriedText[std::size_t(column)];
            if (app.Misc.rec.BRKPRINTYEAR != 0 && !w.YEAR.blank()) carried = "(" + w.YEAR.str() + ")";
            if (app.Misc.rec.BRKPRINTRECORD != 0)
                carried = clippedRight(carried) + "  " + numbered("n3", w.WINLOSE(1, 1)) + "-" + numbered("n3", w.WINLOSE(2, 1));
            carried = ColumnText(carried);
        }
    }
    // Anything but an unfilled slot counts, a bye or forfeit included, and so does a wrestler who
    // could not be read.
    if (m == records::PlaceSlot::FirstSecond && side == records::Side::Top && held != Slot::SlotNotFilled)
        state.ChampionKnown = true;
    return out;
}

std::string BracketResultText(core::App& app, const BracketSheetState& state)
{
    const records::Results& r = app.Results.rec;
    if (r.WRESTLED == 0 || r.BYEMATCH != 0 || !SessionInUse(state.weight, r.SESSION)) return {};
    const std::string text = records::HowEndedAbbreviation(r.HOWENDED, app.Misc.rec.USERDEFINED.view()) + " " + r.ENDMSG.str();
    // When both parts are blank only blanks remain, which showCarried treats as nothing to show.
    return std::string(text::prefix(text, BoutResultWidth));
}

void StartBracketSheetWeight(core::App& app, BracketSheetState& s)
{
    s.PlaceBlockMode = false;
    s.ChampionKnown = false;
    s.CarriedText.fill({});
    s.PendingResult.fill({});
    s.ConnectorOn.fill(false);

    records::ShowBrackets& line = app.ShowBrackets.rec;
    line.WTCLASS = s.weight.CLASS.str();
    // NUM is left alone here because it numbers the lines across all classes, while a raised
    // PAGEBREAK puts this class on a new page.
    line.PAGEBREAK = kf::Short(line.PAGEBREAK + 1);
    for (int v = 1; v <= 10; ++v) line.VERT(v) = "";

    const int sessions = s.weight.SESSIONS;
    // A session count out of range gives 0, which no match can satisfy, so the class is drawn
    // without connectors.
    s.LastMatch = sessions >= 1 && sessions <= 32 ? s.weight.STARTSTOP(sessions, 2) : 0;
    s.FirstSessionEnd = s.weight.STARTSTOP(1, 2);
}

void SetColumnContentFlags(BracketSheetState& s, int line)
{
    s.ColumnHasContent.fill(0);
    const int width = std::min<int>(s.weight.MAXWIDE, MaxDrawnColumns);
    const unsigned cells = std::uint16_t(s.weight.SPACE(line));
    // Bit c - 1 stands for column c: a SPACE value of 5 (binary 101) marks columns 1 and 3 as
    // drawn and column 2 as empty.
    for (int c = 1; c <= width; ++c) s.ColumnHasContent[std::size_t(c)] = kf::Byte((cells >> (c - 1)) & 1u);
}

int WriteBracketSheetLine(core::App& app, BracketSheetState& s)
{
    records::ShowBrackets& r = app.ShowBrackets.rec;
    r.NUM = kf::Short(r.NUM + 1);
    const int width = s.weight.MAXWIDE;
    // Every column is written, so nothing of a wider class drawn before stays on the line.
    for (int c = 1; c <= core::SheetLineColumns; ++c) {
        // One column past the width is kept because place records and bout numbers may be written
        // to the right of the last drawn column.
        r.LINE(c) = c <= width + 1 ? s.LineText[std::size_t(c)] : std::string();
        const kf::Byte connector = c <= width && s.ConnectorDrawn[std::size_t(c)] ? 1 : 0;
        r.VLINE(c) = connector;
        r.PRINTVERT(c) = connector;
    }
    r.PRINTVERT(16) = 0;
    // The code is kept while the texts are cleared, so the line's text does not linger in the
    // buffer after a failed append either.
    const int e = app.ShowBrackets.add();
    s.LineText.fill({});
    for (int c = 1; c <= core::SheetLineColumns; ++c) r.LINE(c) = "";
    for (int v = 1; v <= 10; ++v) r.VERT(v) = "";
    return e;
}

int LayoutBracketSheetLines(core::App& app, BracketSheetState& state, const std::function<void(int line)>& lineDone)
{
    return LayoutSheetLines(app, state, BracketResultText, lineDone);
}

int LayoutSheetLines(core::App& app, BracketSheetState& s, const FeedingResultText& resultText,
                     const std::function<void(int line)>& lineDone)
{
    records::ShowBrackets& r = app.ShowBrackets.rec;
    for (int line = 1; line <= s.weight.LINES; ++line) {
        SetColumnContentFlags(s, line);
        // A line listed twice breaks the page once; 0 is no line.
        if (std::find(s.weight.PAGEBRK.begin(), s.weight.PAGEBRK.end(), line) != s.weight.PAGEBRK.end())
            r.PAGEBREAK = kf::Short(r.PAGEBREAK + 1);
        s.LineText.fill({});
        // layoutCell only ever sets an underline, so last line's must be cleared here.
        for (int c = 1; c <= 16; ++c) r.PRINTHOR(c) = 0;
        for (int c = 1; c <= s.weight.MAXWIDE; ++c) layoutCell(app, s, line, c, resultText);
        if (int e = WriteBracketSheetLine(app, s); e != kf::Ok) return e;
        if (lineDone) lineDone(line);
    }
    return kf::Ok;
}

int DrawWeightBracket(core::App& app, std::string_view caption, SheetLineLoop loop)
{
    // Kept whole for the drawing: a result's points may load another class's record.
    auto state = std::make_unique<BracketSheetState>();
    // w below refers to this copy, not to the Weights buffer, so later reads of Weights do not
    // change the layout in mid-drawing.
    state->weight = app.Weights.rec;
    const records::Weights& w = state->weight;
    if (w.MAXWIDE > MaxDrawnColumns || w.LINES > MaxLayoutLines) {
        app.rt.message("N O T I C E",
                       "The bracket of weight class " + w.CLASS.str() + " cannot be drawn:|its layout has " +
                           std::to_string(w.MAXWIDE) + " columns and " + std::to_string(w.LINES) +
                           " lines, and a sheet holds at most " + std::to_string(MaxDrawnColumns) + " columns and " +
                           std::to_string(MaxLayoutLines) + " lines.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        // A refused class is not an append failure: the caller gets Ok and can go on to the next
        // class.
        return kf::Ok;
    }

    ui::BusyCursor busy(app.rt);
    ui::ProgressWindow progress(app.rt, std::string(caption), "Setting up - " + w.CLASS.str(),
                                ui::ProgressWindow::Options{.cancel = false, .bar = true});
    progress.open();
    progress.display();
    int shown = 0;
    StartBracketSheetWeight(app, *state);
    const int e = loop(app, *state, [&](int line) {
        const int percent = line * 100 / std::max<int>(w.LINES, 1);
        if (percent == shown) return;
        shown = percent;
        progress.setPercent(percent);
        progress.display();
    });
    progress.close();
    return e;
}

int BuildBracketSheet(core::App& app) { return DrawWeightBracket(app, "Setting up Bracket", LayoutBracketSheetLines); }

}  // namespace printing
