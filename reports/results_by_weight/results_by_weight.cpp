/*
 * Lets the user pick a weight class, sends its results to one of six outputs and lays out the
 * printed columnar report. The six output functions differ only in the kind they hand to
 * WriteOutput, which leaves the text itself to WriteResultsByWeight. For the printer those lines
 * are spooled first, and PrintResultsByWeightReport then draws them from the spool fields.
 */
#include "reports/results_by_weight/results_by_weight.h"

#include "core/output/family_report.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/results_by_weight/results_by_weight_lines.h"
#include "text/utf8.h"

namespace reports {
namespace {

using namespace records::OutputKind;

void WriteOutput(core::App& app, int kind)
{
    // Taken once and captured by value, so the lines keep the scope chosen at the start even if
    // RequestCode changes while the output is set up.
    const long scope = app.RequestCode;
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Results by Weight",
                           .lines = [&app, scope](core::ListOutput& out) { WriteResultsByWeight(app, out, scope); },
                           .printerReport = [](core::App& a) { PrintResultsByWeightReport(a, "Results by Weight Class"); }});
}

}  // namespace

void ResultsByWeightWindow(core::App& app)
{
    core::RunReportSelectionWindow(
        app, {.caption = "Results by Weight",
              .rows = core::ReportRows{.file = app.Weights,
                                       .key = &records::WT_WTNUMBERKEY,
                                       .columns = {ui::column("", 47, "s5", ui::Align::Center)},
                                       .row = [&app] { return ui::Row{{app.Weights.rec.CLASS.str()}}; }},
              .dispatch = ResultsByWeightOutput});
}

void ResultsByWeightOutput(core::App& app)
{
    // The functions are told apart by their place in this list, so the order must stay as it is.
    core::RunOutputOfChoice(app, {ResultsByWeightToPrinter, ResultsByWeightToHtml, ResultsByWeightTextOutput,
                                  ResultsByWeightApPrintOutput, ResultsByWeightApTextOutput, ResultsByWeightToCsv});
}

void ResultsByWeightToPrinter(core::App& app) { WriteOutput(app, Printer); }
void ResultsByWeightToHtml(core::App& app) { WriteOutput(app, Html); }
void ResultsByWeightTextOutput(core::App& app) { WriteOutput(app, TextFile); }
void ResultsByWeightApPrintOutput(core::App& app) { WriteOutput(app, PrinterAP); }
void ResultsByWeightApTextOutput(core::App& app) { WriteOutput(app, TextFileAP); }
void ResultsByWeightToCsv(core::App& app) { WriteOutput(app, CommaDelimited); }

void PrintResultsByWeightReport(core::App& app, std::string_view title)
{
    using Line = records::ShowBrackets;
    // A half-inch margin round a body 7 in wide; the head above it.
    constexpr print::Mils left = 500, top = 500, width = 7000, headHeight = 700;
    // The body starts at 500 + 700 = 1200 and is 11000 - 1000 - 700 = 9300 high, so it ends at
    // 10500 and leaves 500 below.
    core::SpoolReport report({print::letterPortrait, {left, top + headHeight, width, 11000 - 2 * top - headHeight}},
                             std::string(title));
    print::Band<Line>& head = report.pageHeader({left, top, width, headHeight});
    head.text({0, 0, width, 208}, print::bold(print::serif(12)), print::Align::Centre,
              std::string(text::prefix(app.Misc.rec.NAME.view(), 60)));
    head.text({0, 219, width, 208}, print::serif(12), print::Align::Centre,
              std::string(text::prefix(app.Misc.rec.DATE.view(), 30)));
    head.text({0, 448, width, 180}, print::bold(print::serif(10)), print::Align::Centre, std::string(title));

    // A weight class follows the one before it on the same page: no band breaks the page.
    report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); });
    // LINE(9) carries the class text set by WriteClassHeading; a change in it brings a new heading
    // band.
    print::Band<Line>& weight = report.groupOn([](const Line& l) { return l.LINE(9).str(); }).header(271);
    weight.line({0, 21}, {6500, 21});
    weight.text({0, 42, 2000, 208}, print::bold(print::sans(10)), print::Align::Left,
                [](const Line& l) { return l.LINE(9).str(); });
    // Empty for the results by weight, where WriteClassHeading blanks LINE(10); another report
    // drawn through this function can fill it.
    weight.text({2190, 42, 4000, 208}, print::sans(10), print::Align::Left, [](const Line& l) { return l.LINE(10).str(); });
    // The caption is itself a spooled line, so a fixed-pitch font is needed to keep it and the
    // results in the same columns.
    report.detail(167).text({0, 0, 6600, 167}, print::fixed(8), print::Align::Left,
                            [](const Line& l) { return l.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
