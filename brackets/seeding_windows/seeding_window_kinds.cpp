#include "brackets/seeding_windows/seeding_window_kinds.h"

#include "ui/picture.h"

#include <algorithm>

namespace brackets {

using D = SeedingWindowKind::Done;

const SeedingWindowKind AutomaticSeedingKind{
    .caption = "Automatic Seeding ...", .numberLabel = "Seed:", .setText = "&SetSeed >", .clearText = "<< Clear &All",
    .doneText = "&Done >>", .cancelText = "&Cancel", .noticeText = "ReSeeding Weight", .noticeAlways = false,
    .teamWidth = 37, .manual = false, .setBoundIsEntryCount = false, .seedSteps = true, .done = D::AutoSeed,
    .fixedSize = false, .opensMisc = false, .buttonsActOnFocus = true};

const SeedingWindowKind ManualBySeedKind{
    .caption = "Manual by Seed ...", .numberLabel = "Seed:", .setText = "Set &Seed >", .clearText = "<< &Clear All",
    .doneText = "&Done", .cancelText = "Cancel", .noticeText = "ReSeeding Weight", .noticeAlways = false,
    .teamWidth = 34, .manual = true, .setBoundIsEntryCount = false, .seedSteps = true, .done = D::SeedChart,
    .fixedSize = false, .opensMisc = true, .buttonsActOnFocus = false};

const SeedingWindowKind ManualByPositionKind{
    .caption = "Manual by Pos'n ...", .numberLabel = "Posn:", .setText = "Set &Posn >", .clearText = "<< &Clear All",
    .doneText = "&Done", .cancelText = "Cancel", .noticeText = "ReSeeding Weight", .noticeAlways = false,
    .teamWidth = 34, .manual = true, .setBoundIsEntryCount = false, .seedSteps = false, .done = D::PositionChart,
    .fixedSize = false, .opensMisc = true, .buttonsActOnFocus = false};

const SeedingWindowKind LastRoundPairsKind{
    .caption = "Set Last Round Pairs ...", .numberLabel = "Posn:", .setText = "&SetPosn >",
    .clearText = "<< Clear &All", .doneText = "&Done >>", .cancelText = "&Cancel", .noticeText = "Round Robin",
    .noticeAlways = true, .teamWidth = 34, .manual = false, .setBoundIsEntryCount = true, .seedSteps = false,
    .done = D::RoundRobin, .fixedSize = true, .opensMisc = false, .buttonsActOnFocus = true};

namespace {

// A list row of the desktop's fonts in dialog units, with room to spare, and the list's frame.
constexpr int kChartLineHeight = 10;
constexpr int kChartFrame = 4;

// The chart of a bracket of up to 16 lines shows whole: 15 chart lines for 8 bracket lines,
// 31 for 16. A larger bracket shows 31 lines at once, as many as a laptop's screen holds, and
// scrolls.
int seedingChartLines(int formatSize) { return formatSize == 4 || formatSize == 6 || formatSize == 8 ? 15 : 31; }

constexpr int kLeastListHeight = kChartLineHeight * 15 + kChartFrame;

}  // namespace

int SeedingWindowGrowth(int formatSize)
{
    return kChartLineHeight * seedingChartLines(formatSize) + kChartFrame - kLeastListHeight;
}

namespace {

// The chart shows the first column's text wide and each later column's box character and the
// start of its text; the manual windows give the first column more room and fewer columns.
std::vector<ui::Column> chartColumns(const SeedingWindowKind& kind)
{
    std::vector<ui::Column> columns;
    columns.push_back(kind.manual ? ui::column("", 120, "s30") : ui::column("", 80, "s20"));
    const int pairs = kind.manual ? 5 : 8;
    for (int k = 1; k <= pairs; ++k) {
        columns.push_back(ui::column("", 4, "s1"));
        columns.push_back(ui::column("", 20, "s5"));
    }
    if (kind.manual) columns.push_back(ui::column("", 20, "s5"));
    return columns;
}

// The chart list is as wide as its columns, each with its picture's characters in the
// fixed-pitch face (wider than the dialog units' average) and its cell's margins, and a scroll
// bar and a frame: no chart scrolls across.
int chartWidth(const SeedingWindowKind& kind)
{
    int width = 16;
    for (const ui::Column& c : chartColumns(kind))
        width += std::max(c.width, 5 * ui::Picture::parse(c.picture).width()) + 4;
    return width;
}

}  // namespace

ui::Row SeedingChartRow(const SeedingWindowKind& kind, const records::ShowBrackets& line)
{
    ui::Row row;
    row.cells.emplace_back(line.LINE(1).str());
    const int pairs = kind.manual ? 5 : 8;
    for (int k = 1; k <= pairs; ++k) {
        row.cells.emplace_back(line.VERT(k).str());
        row.cells.emplace_back(line.LINE(k + 1).str());
    }
    if (kind.manual) row.cells.emplace_back(line.LINE(7).str());
    return row;
}

ui::WindowSpec SeedingWindowSpec(const SeedingWindowKind& kind, int growth)
{
    const int listHeight = kLeastListHeight + growth;
    const int rows = listHeight / kChartLineHeight;
    const int buttonsAt = listHeight + 11;
    // The column between the lists holds the bold reseed notice whole; the chart stands right of it.
    const int chartAt = 320;
    const int width = chartAt + chartWidth(kind) + 14;
    ui::ControlSpec pick =
        ui::list(kPickList, {ui::column("", kind.teamWidth, "s8"), ui::column("", 90, "s22"), ui::column("", 22, "s5"),
                             ui::column("", 80, "s20")})
            .noHeadings()
            .pageLoaded()
            .lines(rows)
            .alert({ui::Key::MouseLeft2})
            .at(9, 4, 207, listHeight);
    // A fixed-pitch face, so that the box characters join into lines.
    ui::ControlSpec chart = ui::list(kChartList, chartColumns(kind))
                                .noHeadings()
                                .pageLoaded()
                                .lines(rows)
                                .font("Terminal")
                                .at(chartAt, 4, chartWidth(kind), listHeight);
    ui::ControlSpec cls = ui::string(kClass, "Wt:", "s5").at(220, 4, 68, 10);
    ui::ControlSpec numberLabel = ui::prompt(kNumberLabel, kind.numberLabel).at(220, 16, 26, 10);
    ui::ControlSpec number = ui::string(kNumber, "", "n2").at(248, 16, 16, 10);
    ui::ControlSpec notice = ui::prompt(kNotice, kind.noticeText).bold().at(220, 28, 96, 10);
    ui::ControlSpec set = ui::button(kSet, kind.setText).at(220, 42, 66, 12);
    ui::ControlSpec undo = ui::button(kUndo, "< &Undo").at(220, 56, 66, 12);
    ui::ControlSpec clear = ui::button(kClearAll, kind.clearText).at(220, 70, 66, 12);
    ui::ControlSpec done = ui::button(kDone, kind.doneText).at(chartAt + 8, buttonsAt, 44, 11);
    if (kind.manual) done.disabled();
    ui::ControlSpec cancel = ui::button(kCancel, kind.cancelText).at(chartAt + 92, buttonsAt, 44, 11);
    ui::ControlSpec exit = ui::button(kExit, "E&xit").hidden().disabled().at(chartAt + 8, buttonsAt, 44, 11);
    ui::ControlSpec print = ui::button(kPrint, "&Print").hidden().disabled().at(chartAt + 92, buttonsAt, 44, 11);

    ui::WindowSpec shape{.caption = kind.caption, .size = ui::Size{width, listHeight + 30}};
    if (kind.manual)
        shape.controls = {pick, notice, chart, cls, numberLabel, number, set, undo, clear, done, cancel, print, exit};
    else
        shape.controls = {cls, pick, chart, numberLabel, number, notice, set, undo, clear, done, cancel, exit, print};
    return shape;
}

}  // namespace brackets
