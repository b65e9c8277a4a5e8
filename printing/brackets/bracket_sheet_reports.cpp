/*
 * Prints the ShowBrackets lines as pages, choosing the sheet layout by line number.
 * RunBracketSheetReports makes one full run per copy; RunSheetReport drives a SheetFeed in
 * batches, and the feed passes each line to the report of its sheet and collects the finished
 * pages in reading order. LayOutBracketSheet defines what a line looks like, and the flags and
 * page counter stored in the line decide its rules and page breaks. ColumnRoom and FitsColumn hold
 * the width rule, which the drawing code also uses, so text is measured alike when composed and
 * when printed.
 */
#include "printing/brackets/bracket_sheet_reports.h"

#include "core/app/standard_messages.h"
#include "core/output/report_run.h"
#include "print/report_progress.h"
#include "print/text_metrics.h"
#include "text/utf8.h"

#include <algorithm>
#include <map>
#include <memory>

namespace printing {
namespace {

using SheetReport = print::Report<records::ShowBrackets>;

constexpr std::size_t linesPerTick = 1000;
constexpr print::Mils headerTop = 500;
constexpr print::Mils headerHeight = 750;
constexpr print::Mils headerLineGap = 250;
constexpr print::Mils headerLineHeight = 220;
constexpr print::Mils textInset = 10;  // a column's text starts just right of its edge
constexpr print::Mils textHeight = 110;
constexpr std::size_t lineTextWidth = 31;
constexpr print::Mils footNoteGap = 100;
constexpr print::Mils footNoteHeight = 200;
constexpr std::string_view kNothingPrinted = "No page was printed:|the weight classes chosen have no bracket lines to print.";

// A text's measured width is the face's own; the printed one may come out a little wider.
constexpr print::Mils measureMargin = 20;

print::PageFrame frameOf(const core::BracketSheetVariant& sheet)
{
    return {sheet.portrait ? print::letterPortrait : print::letterLandscape,
            {sheet.bodyLeft, sheet.bodyTop, sheet.bodyWidth, sheet.bodyHeight}};
}

// Reads the lines in the order they were appended and prints each on the sheet of its class.
class SheetFeed final : public print::ReportRun {
public:
    SheetFeed(core::App& app, const std::vector<SheetRun>& runs, const SheetStyle& style)
        : app_(app), runs_(runs), style_(style), total_(std::size_t(std::max(0LL, app.ShowBrackets.records())))
    {
        // variantOf searches by bisection and needs the runs in order of first line; the sort
        // works on the feed's own copy, so callers may pass them in any order.
        std::sort(runs_.begin(), runs_.end(), [](const SheetRun& a, const SheetRun& b) { return a.firstLine < b.firstLine; });
        pages_.title = std::string(style.title);
    }

    print::BatchProgress printBatch(std::size_t count) override
    {
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            const int e = app_.ShowBrackets.next();
            if (e != kf::Ok) {
                // A failed read ends the lines as their end would: what was read still prints.
                if (e != kf::NoRecord) {
                    core::ShowRetrievalError(app_, "ShowBrackets");
                }
                finished_ = true;
                break;
            }
            ++read_;
            // A line before the first run, or in a run without a sheet, has no report: it is
            // counted as read but not printed.
            if (SheetReport* report = reportFor(app_.ShowBrackets.rec.NUM)) report->print(app_.ShowBrackets.rec);
        }
        return {read_, total_, finished_, false};
    }

    std::size_t linesRead() const { return read_; }

    print::Document finish()
    {
        // The last sheet's pages are still in its report and must be collected first. The pages
        // are then moved out, so call this once, after the reading.
        flush();
        return std::move(pages_);
    }

private:
    const core::BracketSheetVariant* variantOf(int line) const
    {
        auto after = std::upper_bound(runs_.begin(), runs_.end(), line,
                                      [](int l, const SheetRun& r) { return l < r.firstLine; });
        return after == runs_.begin() ? nullptr : std::prev(after)->variant;
    }

    SheetReport* reportFor(int line)
    {
        const core::BracketSheetVariant* sheet = variantOf(line);
        if (!sheet) return nullptr;
        if (sheet != current_) {
            // Must come before current_ changes, since flush collects from the report current_
            // names. Classes on sheets A, B, A thus give pages in that same order.
            flush();
            current_ = sheet;
        }
        std::unique_ptr<SheetReport>& report = reports_[sheet];
        // Each sheet is laid out once; when a later class returns to it, the same report takes the
        // new lines.
        if (!report) {
            report = std::make_unique<SheetReport>(frameOf(*sheet), std::string(style_.title));
            LayOutBracketSheet(*report, *sheet, style_, app_.Misc.rec.NAME.str(), app_.Misc.rec.DATE.str());
        }
        return report.get();
    }

    // A class on another sheet ends the pages of the one before; each page keeps its own paper.
    void flush()
    {
        // Nothing is pending before the first line or just after a flush, so a repeated call does
        // nothing.
        if (!current_) return;
        print::Document done = reports_[current_]->finish();
        for (print::Page& page : done.pages) pages_.pages.push_back(std::move(page));
        current_ = nullptr;
    }

    core::App& app_;
    std::vector<SheetRun> runs_;
    SheetStyle style_;
    std::size_t total_;
    std::size_t read_ = 0;
    bool finished_ = false;
    // Sheets are told apart by address, not content: two equal variants at different addresses
    // would get separate reports.
    std::map<const core::BracketSheetVariant*, std::unique_ptr<SheetReport>> reports_;
    const core::BracketSheetVariant* current_ = nullptr;
    print::Document pages_;
};

// The driver's hint for a long sequential read, on for the report's lifetime.
class QuickScan {
public:
    // A read-ahead hint: nothing depends on its outcome.
    explicit QuickScan(kf::FileBase& file) : file_(file) { static_cast<void>(file_.send("QUICKSCAN=on")); }
    // Being in the destructor, this also runs when the report is cancelled or cannot start.
    ~QuickScan() { static_cast<void>(file_.send("QUICKSCAN=off")); }
    QuickScan(const QuickScan&) = delete;
    QuickScan& operator=(const QuickScan&) = delete;

private:
    kf::FileBase& file_;
};

}  // namespace

SheetColumnRoom ColumnRoom(const core::BracketSheetVariant& sheet, int column)
{
    // With columns 1000 wide, column 1 has 1000 - 0 - 20 = 980 and the others 1000 - 10 - 20 =
    // 970. The same inset rule places the text in LayOutBracketSheet, and the two must stay in
    // step.
    const print::Mils inset = column == 1 && sheet.columnWidth == 1000 ? 0 : textInset;
    return {print::narrowSans(sheet.fontPoints), sheet.columnWidth - inset - measureMargin};
}

bool FitsColumn(std::string_view text, const SheetColumnRoom& room)
{
    // Both limits apply: trailing blanks count towards the 31 characters but not towards the
    // measured width.
    return text::length(text) <= lineTextWidth && print::textWidth(room.font, kf::clip(text)) <= room.width;
}

std::string FittedColumnText(std::string_view text, const SheetColumnRoom& room)
{
    std::string fitted(text::prefix(text, lineTextWidth));
    while (!fitted.empty() && !FitsColumn(fitted, room))
        fitted = std::string(text::prefix(fitted, text::length(fitted) - 1));
    return fitted;
}

void LayOutBracketSheet(print::Report<records::ShowBrackets>& report, const core::BracketSheetVariant& sheet,
                        const SheetStyle& style, const std::string& name, const std::string& date)
{
    using Line = records::ShowBrackets;
    const print::Mils width = sheet.bodyWidth;
    print::Band<Line>& header = report.pageHeader({sheet.bodyLeft, headerTop, width, headerHeight});
    header.text({0, 0, width, headerLineHeight}, print::bold(print::serif(12)), print::Align::Centre, name);
    header.text({0, headerLineGap, width, headerLineHeight}, print::serif(12), print::Align::Centre, date);
    const std::size_t classWidth = style.wholeClassName ? 60 : 5;
    header.text({0, 2 * headerLineGap, width, headerLineHeight},
                style.boldClass ? print::bold(print::serif(12)) : print::serif(12), print::Align::Centre,
                [classWidth](const Line& l) { return std::string(text::prefix(l.WTCLASS.view(), classWidth)); });

    if (!style.footNote.empty()) {
        print::Band<Line>& foot =
            report.pageFooter({sheet.bodyLeft, sheet.bodyTop + sheet.bodyHeight + footNoteGap, width, footNoteHeight});
        foot.text({0, 0, width, footNoteHeight}, print::serif(8), print::Align::Left, std::string(style.footNote));
    }

    // The counter goes up for each class and each listed break, so any change of its value starts
    // a new page.
    report.pageBreakOn([](const Line& l) { return std::to_string(l.PAGEBREAK); });

    const print::Mils h = core::BracketSheetLineHeight;
    const print::Mils w = sheet.columnWidth;
    print::Band<Line>& detail = report.detail(h);
    for (int c = 1; c <= sheet.columns; ++c) {
        const print::Mils x = (c - 1) * w;
        const print::Mils inset = c == 1 && w == 1000 ? 0 : textInset;
        const SheetColumnRoom room = ColumnRoom(sheet, c);
        // The functions given to the band capture c and room by value because they run later,
        // while lines print, after this loop has ended.
        detail.text({x + inset, 0, w - inset, textHeight}, room.font, print::Align::Left,
                    [c, room](const Line& l) { return FittedColumnText(l.LINE(c).view(), room); });
        // The underline runs along the bottom of the line's band and the connector down the
        // column's right edge, so connectors of consecutive lines join up.
        detail.line({x, h}, {x + w, h}).showWhen([c](const Line& l) { return l.PRINTHOR(c) == 1; });
        detail.line({x + w, 0}, {x + w, h}).showWhen([c](const Line& l) { return l.PRINTVERT(c) == 1; });
    }
}

SheetReportOutcome RunSheetReport(core::App& app, const std::vector<SheetRun>& runs, const SheetStyle& style,
                                  bool toPrinter)
{
    SheetReportOutcome outcome;
    SheetFeed feed(app, runs, style);
    QuickScan quick(app.ShowBrackets);
    const bool completed = core::RunReportBatches(
        app, feed, linesPerTick,
        [&] {
            // Goes back to the first line in append order, so each copy reads the whole file
            // again.
            if (app.ShowBrackets.set() == kf::Ok) return true;
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            return false;
        },
        toPrinter ? print::printingReportCaption : print::generatingReportCaption);
    if (!completed) return outcome;
    // Without a line read, finish is skipped and the pages stay empty, which leads to the notice
    // below. The response is set only after that test, so a run without pages keeps its initial
    // one.
    if (feed.linesRead() > 0) outcome.pages = feed.finish();
    if (outcome.pages.empty()) {
        // A run that went through to 100% and printed nothing says so, rather than nothing.
        app.rt.message("N O T I C E", std::string(kNothingPrinted), ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return outcome;
    }
    outcome.response = core::RequestCompleted;
    return outcome;
}

void RunBracketSheetReports(core::App& app, long copies, const std::vector<SheetRun>& runs)
{
    // Mode 1 previews each run on screen, with up to 60 characters of the class name in the
    // header; printed sheets show its first 5.
    const bool screen = app.BracketDisplayMode == 1;
    const SheetStyle style{.title = "Brackets", .wholeClassName = screen};
    for (long copy = 1; copy <= copies; ++copy) {
        SheetReportOutcome run = RunSheetReport(app, runs, style, !screen);
        // Set anew for each copy, so after the loop it tells how the last run ended; with copies
        // below 1 it is left untouched.
        app.ResponseCode = run.response;
        // Cancel prints nothing more, no further copy either.
        if (run.response != core::RequestCompleted) return;
        if (screen)
            core::PreviewAndPrint(app, run.pages);
        else
            core::PrintPages(app, run.pages);
    }
}

}  // namespace printing
