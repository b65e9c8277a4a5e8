/*
 * Draws the bracket of one weight class as preformatted HTML text, with one page line per layout
 * line and a 30-character field per column. For each line a Drawing fills the cells from the slot,
 * wrestler and bout records, then writes them with the connector characters between. Text that
 * belongs further down waits in the Drawing, so lines must be drawn from top to bottom and the
 * columns of a line from left to right. The record buffers are shared, and each lookup replaces
 * what the one before left there.
 */
#include "reports/bracket_pages/bracket_text.h"

#include "core/formats/bracket_sheet_rules.h"
#include "core/output/html_writer.h"
#include "core/records/value_texts.h"
#include "text/utf8.h"
#include "ui/picture.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace reports {
namespace {

constexpr std::size_t ColumnWidth = 30;
constexpr std::size_t ResultWidth = 20;
// Columns a layout may draw in; the one right of the last is written too.
constexpr int MaxDrawnColumns = core::SheetLineColumns - 1;
constexpr int MaxLayoutLines = 255;
constexpr int SmallTypeAbove = 4;  // layouts wider than this are set in smaller type

const std::string DashLine(ColumnWidth, '-');

constexpr std::array<std::string_view, 8> PlaceNumbers{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// The abbreviations of the bracket pages; 9 is the tournament's own.
constexpr std::array<records::ValueText, 8> PageAbbreviations{{
    {records::HowEnded::Decision, "Dec"},
    {records::HowEnded::MajorDecision, "M-Dec"},
    {records::HowEnded::TechFall, "T-Fall"},
    {records::HowEnded::Fall, "Fall"},
    {records::HowEnded::Default, "Dflt"},
    {records::HowEnded::Disqualification, "Dq"},
    {records::HowEnded::Forfeit, "Forf"},
    {records::HowEnded::Prior, "P-Dec"},
}};

template <class T>
using Columns = std::array<T, core::SheetLineColumns + 1>;  // 1 to 15; 0 not used

std::string_view trimmed(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool blank(std::string_view s) { return trimmed(s).empty(); }

std::string clipped(std::string_view s) { return std::string(kf::clip(s)); }

std::string cut(std::string_view s, std::size_t chars) { return std::string(text::prefix(s, chars)); }

// Centred in a column: its blanks removed, filled equally on both sides, cut at the width.
std::string centred(std::string_view s)
{
    const std::string_view t = trimmed(s);
    const std::size_t n = text::length(t);
    if (n >= ColumnWidth) return cut(t, ColumnWidth);
    // An odd remainder puts the extra blank on the right: 5 characters leave 25, split into 12
    // before and 13 after.
    const std::size_t left = (ColumnWidth - n) / 2;
    return std::string(left, ' ') + std::string(t) + std::string(ColumnWidth - n - left, ' ');
}

std::string numbered(std::string_view picture, double value)
{
    return ui::Picture::parse(picture).format(ui::Value(value));
}

// What one class's drawing keeps from line to line.
struct Drawing {
    Drawing(core::App& a, const BracketTextForm& f) : app(a), form(f), w(a.Weights.rec) {}

    core::App& app;
    const BracketTextForm& form;
    records::Weights w;  // the class as the drawing began: a read may reload the buffer
    // The end of the last session, or 0 when the session count is outside 1 to 32.
    int lastMatch = 0;
    // Slots of bouts up to this one carry the wrestler's year and record on the line below.
    int firstSessionEnd = 0;
    bool finished = false;     // the tournament is over: the place block shows
    bool placeBlock = false;  // between the place block's heading and its end

    Columns<std::string> text{}, carry{}, result{};
    core::ConnectorColumns on{};       // connectors running down from the line above
    core::ConnectorColumns toggled{};  // started or ended on this line

    // On success the slot's record stands in the xRef buffer, where callers read WRSNUM or
    // BIGMATCH from it before the next slot read.
    bool readSlot(int m, int side)
    {
        app.xRef.rec.WTCLASS = w.CLASS;
        app.xRef.rec.MCH = kf::Byte(m);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        return app.xRef.get(records::X_XCOMBO) == kf::Ok;
    }

    bool readMatch(int m)
    {
        app.Results.rec.WTCLASS = w.CLASS;
        app.Results.rec.MCH = kf::Short(m);
        return app.Results.get(records::RTL_WTMCHKEY) == kf::Ok;
    }

    // An empty slot that a loser will fill names the bout he comes from: the first whose loser
    // goes there. Blank when none does; a plain dash line when that bout's slot cannot be read.
    std::string loserSource(int m, int side)
    {
        if (!records::LayoutCode::IsMatchSlot(m)) return DashLine;
        // Only lower-numbered bouts are searched. If bout 3 sends its loser to bout 9, side 1,
        // then that slot finds a = 3.
        for (int a = 1; a < m; ++a) {
            if (w.LA(a, 1) != m || w.LA(a, 2) != side) continue;
            if (!readSlot(a, records::Side::Top)) return DashLine;
            // BIGMATCH comes from the feeding bout's own slot, just read. Bout 12 gives 7
            // characters of label, 5 of number and 18 dashes to fill the column.
            return cut("-Loser " + numbered("n5", app.xRef.rec.BIGMATCH) + DashLine, ColumnWidth);
        }
        // With no bout sending its loser here, the slot is a plain dash line.
        return DashLine;
    }

    // The wrestler is a copy and outlives later reads of the wrestlers buffer; it is null for a
    // bye, a forfeit, an unfilled slot or a failed read.
    struct Slot {
        std::string text;
        std::unique_ptr<records::WrestlerLayout> wrestler;  // when it holds one that was read
    };

    // Gives the text of a slot according to what it holds, and leaves it empty when the slot or
    // its wrestler cannot be read. Outside the place block it may also set carry for column c, so
    // it does more than look up.
    Slot slotText(int m, int side, int c)
    {
        namespace Held = records::SlotWrestler;
        Slot out;
        if (!readSlot(m, side)) return out;
        const kf::Long held = app.xRef.rec.WRSNUM;
        // On the bracket a word becomes part of the slot's line: "Bye" gets one dash before it and
        // 26 after. In the place block it stands bare.
        auto marked = [&](std::string_view word) {
            return placeBlock ? std::string(word) : cut("-" + std::string(word) + DashLine, ColumnWidth);
        };
        if (held == Held::ByeMarker) {
            out.text = marked("Bye");
        } else if (held == Held::SlotNotFilled) {
            out.text = loserSource(m, side);
        } else if (held == Held::SlotForfeit) {
            out.text = marked(Held::ForfeitName);
        } else if (app.wrestlers.getAt(held) == kf::Ok) {
            out.wrestler = std::make_unique<records::WrestlerLayout>(app.wrestlers.rec);
            const records::WrestlerLayout& wr = *out.wrestler;
            const std::string named = wr.NAME.str() + " " + wr.TEAM.str();
            if (placeBlock) {
                out.text = named;
            } else {
                out.text = cut("-" + named + DashLine, ColumnWidth);
                if (m >= 1 && m <= firstSessionEnd) carry[std::size_t(c)] = yearAndBroughtIn(wr);
            }
        }
        return out;
    }

    // Under a first-session wrestler: his year and the record he brought in.
    std::string yearAndBroughtIn(const records::WrestlerLayout& wr) const
    {
        const records::Misc& t = app.Misc.rec;
        std::string s;
        if (t.BRKPRINTYEAR != 0 && !wr.YEAR.blank()) s = "(" + wr.YEAR.str() + ")";
        // The second index 1 is the record brought in: year Jr with 12 wins and 3 losses gives
        // (Jr), two blanks, then the numbers in n3 with a hyphen between.
        if (t.BRKPRINTRECORD != 0)
            s = clipped(s) + "  " + numbered("n3", wr.WINLOSE(1, 1)) + "-" + numbered("n3", wr.WINLOSE(2, 1));
        return s;
    }

    // Right of a place winner: his year and his whole record; blank without a wrestler.
    void placeYearAndRecord(int c, const records::WrestlerLayout* wr)
    {
        const records::Misc& t = app.Misc.rec;
        // Written straight into the next column of the same line. The layout check keeps c at 14
        // or less, so c + 1 still fits the arrays. When cell() then reaches that column, its own
        // text replaces this.
        std::string& right = text[std::size_t(c + 1)];
        if (t.BRKPRINTYEAR != 0) right = wr && !wr->YEAR.blank() ? "(" + wr->YEAR.str() + ")" : "";
        if (t.BRKPRINTRECORD != 0) {
            if (!wr) {
                right.clear();
            } else {
                const auto& wl = wr->WINLOSE;
                // Adds the second index 2 to the record brought in, for wins and losses alike: 12
                // brought in and 4 more show as 16.
                right = clipped(right) + "   " + numbered("n3", wl(1, 1) + wl(1, 2)) + "-" +
                        numbered("n3", wl(2, 1) + wl(2, 2));
            }
        }
        right = centred(right);
    }

    // Up to MAINCOL the number goes one column right, beyond it one column left. With MAINCOL 5, a
    // slot in column 3 puts it in column 4, and one in column 6 puts it in column 5. That left
    // column was already filled by cell(), so the number may have to share it.
    void boutNumber(int c, long bout)
    {
        int target = 0;
        if (c <= w.MAINCOL)
            target = c + 1;
        else if (c > 1)
            target = c - 1;
        if (target < 1) return;
        std::string& t = text[std::size_t(target)];
        t = withBoutNumber(t, numbered(form.boutPicture, double(bout)));
    }

    // The bout number whole inside the column: what the column shows gives way to it, and a
    // number that needs the room loses its leading blanks first.
    std::string withBoutNumber(std::string_view shown, const std::string& number) const
    {
        if (blank(shown)) return centred("Bout: " + number);
        const std::string joined = clipped(trimmed(shown)) + std::string(form.boutJoin) + number;
        if (text::length(joined) <= ColumnWidth) return centred(joined);
        const std::string tail = std::string(form.boutJoin) + std::string(trimmed(number));
        // Suppose 28 characters are shown, the join has 2 and the number is 12 in five places: 35
        // do not fit, so the tail shrinks to 4 and 26 of the shown characters stay. The min keeps
        // the unsigned subtraction from wrapping when the tail alone exceeds the column.
        const std::size_t room = ColumnWidth - std::min(ColumnWidth, text::length(tail));
        return centred(clipped(cut(trimmed(shown), room)) + tail);
    }

    // Fills one column of the current line. Waiting text goes in first and is used up even if a
    // slot on this line then replaces it.
    void cell(int line, int c)
    {
        const std::size_t at = std::size_t(c);
        if (!blank(carry[at])) {
            text[at] = centred(carry[at]);
            carry[at].clear();
        } else if (!blank(result[at])) {
            text[at] = centred(result[at]);
            result[at].clear();
        }
        // Bit c - 1 of SPACE tells whether column c has a slot on this line: a value of 5 means
        // columns 1 and 3. The cast to 16 unsigned bits keeps a negative value from filling the
        // upper bits.
        if (((unsigned(std::uint16_t(w.SPACE(line))) >> (c - 1)) & 1u) == 0) return;

        const int code = w.POSN(line, c, 1);
        const int side = w.POSN(line, c, 2);
        // Read before the place block flag can change below, so the heading cell itself is still
        // read under the old state.
        const Slot slot = slotText(code, side, c);
        text[at] = cut(slot.text, ColumnWidth);

        // The bout whose winner comes here: its result goes under the slot, its number beside.
        const int m = core::FindFeedingBout(w, code, side);
        bool showNumber = false;
        long bout = 0;
        if (m > 0) {
            // A result still waiting from a slot higher up must not appear under this one.
            result[at].clear();
            if (readMatch(m)) {
                const records::Results& r = app.Results.rec;
                // An unwrestled bout or a bye leaves no result, though its number may still be
                // shown.
                if (r.WRESTLED != 0 && r.BYEMATCH == 0)
                    result[at] = cut(BracketPageAbbreviation(r.HOWENDED, app.Misc.rec.USERABBRV.view()) + " " +
                                         r.ENDMSG.str(),
                                     ResultWidth);
                // Unless the form shows all bouts, the session must be in use; its range is tested
                // before it is handed to SessionUsed.
                showNumber = form.unusedSessionBouts ||
                           (r.SESSION >= 1 && r.SESSION <= 32 && records::SessionUsed(w, r.SESSION));
                bout = r.BIGMATCH;
            }
        }

        const bool placeCell = records::PlaceSlot::IsPlaceSlot(code);
        // Replaces a year and record that slotText may have left for the line below.
        if (placeCell && !placeBlock) carry[at] = std::string(records::LayoutCode::PlaceLabel(code, side));
        if (code == records::LayoutCode::NothingEither) {
            placeBlock = false;
            text[at].clear();
        }
        if (code == records::LayoutCode::PlaceWinnersHeading) {
            text[at] = finished ? std::string(records::LayoutCode::PlaceWinnersHeadingText) : "";
            // Set even while the tournament is unfinished, since the flag is what blanks the cells
            // that follow. It lasts across columns and lines until a NothingEither cell ends the
            // block.
            placeBlock = true;
        } else if (placeBlock) {
            if (!finished) {
                text[at].clear();
            } else if (placeCell) {
                // Must lie between 1 and 8, as it indexes the eight entries of PlaceNumbers.
                const int place = records::PlaceOfSlot(code, side);
                text[at] = cut(std::string(PlaceNumbers[std::size_t(place - 1)]) + " " + slot.text, ColumnWidth);
                placeYearAndRecord(c, slot.wrestler.get());
            }
        }

        if (showNumber && !placeBlock) boutNumber(c, bout);
        // With the form's limit on and a last match of 60, slot 61 starts no connector; a last
        // match of 0 leaves the drawing without any.
        const int connectorsTo = form.connectorsToLastMatch ? std::min(lastMatch, 249) : 249;
        if (code >= 1 && code <= connectorsTo) core::ToggleConnectors(toggled, c, w.MAINCOL);
    }

    // The line's columns, each with the separator right of it; then the connectors move on.
    void writeLine(tf::TextFile& page)
    {
        // One column more than the layout has, for the bout number or place record written to the
        // right of the last one.
        const int written = w.MAXWIDE + 1;
        std::vector<std::string> pieces;
        pieces.reserve(std::size_t(written));
        for (int c = 1; c <= written; ++c) {
            const std::size_t at = std::size_t(c);
            // A plus marks a connector that starts or ends on this line, a bar one that passes
            // through.
            const char sep = toggled[at] ? '+' : on[at] ? '|' : ' ';
            std::string piece(text::prefix(text[at], ColumnWidth));
            piece.append(ColumnWidth - text::length(piece), ' ');
            piece += sep;
            pieces.push_back(std::move(piece));
        }
        std::vector<core::PreColumn> columns;
        columns.reserve(pieces.size());
        for (const std::string& p : pieces) columns.push_back({p, ColumnWidth + 1});
        core::WriteHtmlPreLine(page, columns);
        // A toggle flips the state: a running connector stops and an idle one starts. This follows
        // the writing because the separators above need the state from the line before. carry and
        // result are kept, as they belong to the lines below.
        for (std::size_t k = 0; k < on.size(); ++k) on[k] = on[k] != toggled[k];
        toggled.fill(false);
        text.fill({});
    }
};

void openingLines(core::App& app, tf::TextFile& page, const BracketTextForm& form)
{
    // A web page gets neither the heading nor the rules, here or at the end.
    if (form.webPage) return;
    core::WriteHtmlMarkup(page, "<h3 class=\"center\">" + core::HtmlEscape("Weight: " + app.Weights.rec.CLASS.str()) + "</h3>");
    core::WriteHtmlMarkup(page, "<hr class=\"w50\">");
}

void closingLines(tf::TextFile& page, const BracketTextForm& form)
{
    if (!form.webPage) core::WriteHtmlMarkup(page, "<hr class=\"w75\">");
}

}  // namespace

// The user-defined ending takes the tournament's own abbreviation, without trailing blanks; the
// others come from the fixed table.
std::string BracketPageAbbreviation(int howEnded, std::string_view userAbbreviation)
{
    if (howEnded == records::HowEnded::UserDefined) return clipped(userAbbreviation);
    return std::string(records::TextOf(PageAbbreviations, howEnded));
}

void WriteBracketText(core::App& app, tf::TextFile& page, const BracketTextForm& form,
                      const std::function<void(int line)>& lineDone)
{
    auto d = std::make_unique<Drawing>(app, form);
    const records::Weights& w = d->w;
    openingLines(app, page, form);
    // The drawing indexes its arrays by column and by the column after it, so a wider layout has
    // to be turned away before the first cell. The page then carries a message in place of the
    // bracket, between the usual opening and closing lines.
    if (w.MAXWIDE > MaxDrawnColumns || w.LINES > MaxLayoutLines) {
        core::WriteHtml(app, page, core::TextLine,
                        "The bracket of weight class " + w.CLASS.str() + " cannot be drawn: its layout has " +
                            std::to_string(w.MAXWIDE) + " columns and " + std::to_string(w.LINES) +
                            " lines, and a drawing holds at most " + std::to_string(MaxDrawnColumns) +
                            " columns and " + std::to_string(MaxLayoutLines) + " lines.");
        closingLines(page, form);
        return;
    }
    const int sessions = w.SESSIONS;
    // The count is checked before it serves as an index into STARTSTOP, whose second index 2 gives
    // the last bout of a session.
    d->lastMatch = sessions >= 1 && sessions <= 32 ? w.STARTSTOP(sessions, 2) : 0;
    d->firstSessionEnd = w.STARTSTOP(1, 2);
    d->finished = app.Misc.rec.STATUS == records::TourneyStatus::Finished;

    core::WriteHtmlPreStart(page, w.MAXWIDE > SmallTypeAbove);
    for (int line = 1; line <= w.LINES; ++line) {
        // All cells of a line must be done before it is written, since a cell can still change the
        // text of a neighbouring column.
        for (int c = 1; c <= w.MAXWIDE; ++c) d->cell(line, c);
        d->writeLine(page);
        if (lineDone) lineDone(line);
    }
    core::WriteHtmlPreEnd(page);
    closingLines(page, form);
}

}  // namespace reports
