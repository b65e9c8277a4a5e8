// Two documents laid out by the report engine and rendered to PDF, round after round:
// - the line report: the spool line report's page, one line a sixth of an inch high in a
//   6 by 8.75 inch body (200 pages);
// - dense bracket pages: the sheet of "64:Dbl Elim 8 Places" as the catalogue lays it out,
//   printed the way a bracket sheet prints its lines: ten narrow columns of small texts a line,
//   each with its underline, vertical connector and a box around a bout number (8 weight
//   classes, landscape, 50 lines a page).
// The floor of each PDF row is the same document drawn by a hand-written QPainter loop
// (one prepared font per family and size, no face runs, no clipping) into a QPdfWriter, in the
// same round. Every row prints min, median and max over the rounds, in ms a page.
//   QT_QPA_PLATFORM=offscreen ./print_report_bench [rounds] [folder]
#include "formats/catalogue.h"
#include "formats/sheet_preview.h"
#include "print/qt/paint_document.h"
#include "print/qt/paint_page.h"
#include "print/qt/pdf_output.h"
#include "print/report.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- the line report ----

struct SpoolLine {
    std::string text;
};

print::Document lineReport(int pages)
{
    // In mils a sixth of an inch is 166.67, rounded up here, so 8750 / 167 gives 52 whole lines to
    // a page with 66 mils left over.
    const print::Mils lineHeight = 167;
    const print::Rect body{1000, 1000, 6000, 8750};
    const int linesPerPage = body.height / lineHeight;
    print::Report<SpoolLine> report({print::letterPortrait, body}, "Line report");
    report.detail(lineHeight).text({0, 0, body.width, lineHeight}, print::serif(10), print::Align::Left,
                                   [](const SpoolLine& l) { return l.text; });
    // Feeding a whole multiple of the page's line count leaves no page partly filled: 200 pages
    // take 200 x 52 = 10,400 lines.
    for (int i = 1; i <= pages * linesPerPage; ++i)
        report.print({"  " + std::to_string(i) + "  106  Christopher Montgomery, Lincoln High School  Fall 1:45"});
    return report.finish();
}

// ---- the bracket pages ----

constexpr int SheetColumns = 10;
// Ten columns of 1000 mils make a body 10,000 wide, which leaves half an inch on each side of an
// 11 inch landscape page.
constexpr print::Mils ColumnWidth = 1000;
constexpr print::Mils SheetLineHeight = 150;

// One printed line with its column texts and the flags for what is drawn around each. The extra
// eleventh entry holds the numbers and records that belong to the tenth column's cells.
struct SheetLine {
    int weight = 0;
    int page = 0;
    std::array<std::string, SheetColumns + 1> text{};
    std::array<bool, SheetColumns + 1> under{}, vert{}, bout{};
};

// The stand-in texts of the preview turned into what a sheet in use shows.
std::string shown(const std::string& preview, int& names)
{
    // The counter belongs to the caller and moves on only when a name is handed out, so
    // neighbouring cells differ and the seventh name is the first one again.
    static const std::array<const char*, 6> people{"Christopher Montgomery LHS", "Dakota Fairweather  CEN",
                                                   "Maximilian Okonkwo  WHS",   "Jonathan Abernathy  NOR",
                                                   "Sebastian Villanueva EHS",  "Mateo Castellanos  SOU"};
    if (preview.empty() || preview == "(end)") return "";
    // The order of these tests matters: a record can carry a bout number too, and a text that
    // starts with "Bout: " would also pass the later search for it and come back unpadded.
    if (preview.starts_with("(yr rec)")) {
        const std::size_t bout = preview.find("Bout: ");
        // The 6 skips "Bout: " itself, so "(yr rec) Bout: 12" becomes "(12)  24-  3   Bout:
        // 12".
        return bout == std::string::npos ? "(12)  24-  3" : "(12)  24-  3   Bout:    " + preview.substr(bout + 6);
    }
    if (preview.starts_with("Bout: ")) return "Bout:    " + preview.substr(6);
    if (preview.starts_with("Result ")) return "Fall 1:45";
    if (preview.find("Bout: ") != std::string::npos) return preview;  // a place label and a number
    return people[std::size_t(names++) % people.size()];
}

// Repeats one format's sheet for each weight class, with page numbers that run on from class to
// class. The report breaks on that number, so a class starts a new page even where the last one
// ended midway.
std::vector<SheetLine> bracketLines(const records::FormatLayout& format, int weights)
{
    // Worked out once, since the sheet is the same for every weight class; only the names drawn
    // from the rotating list differ.
    const std::vector<formats::PreviewLine> preview = formats::PreviewSheetLines(format);
    std::vector<SheetLine> lines;
    int names = 0, page = 0;
    for (int w = 1; w <= weights; ++w) {
        ++page;
        for (std::size_t l = 0; l < preview.size(); ++l) {
            const formats::PreviewLine& p = preview[l];
            // Only a change of number matters to the page break, so a number that no line carries
            // would not print a blank page.
            if (p.newPage) ++page;
            SheetLine line;
            line.weight = w;
            line.page = page;
            // The format counts its lines from 1. The cast to 16 bits keeps a negative value from
            // spreading its sign into higher bits; bit c then stands for the underline of column
            // c, so 5 underlines columns 0 and 2.
            const unsigned drawn = std::uint16_t(format.SPACE(int(l) + 1));
            // A preview line may have fewer texts than the sheet has columns; the entries not
            // reached stay empty and false, and so draw nothing.
            for (std::size_t c = 0; c < p.text.size() && c <= SheetColumns; ++c) {
                line.text[c] = shown(p.text[c], names);
                line.under[c] = c < SheetColumns && ((drawn >> c) & 1u);
                line.vert[c] = p.connector[c];
                // Tested on the text as it will print, so the box goes by what the reader sees and
                // not by the preview's wording.
                line.bout[c] = line.text[c].find("Bout:") != std::string::npos;
            }
            lines.push_back(line);
        }
    }
    return lines;
}

print::Document bracketReport(const std::vector<SheetLine>& lines)
{
    // The body ends at 750 + 7500 = 8250 mils, inside the 8500 of the landscape page, and the
    // header band above it ends at 700.
    const print::Rect body{500, 750, SheetColumns * ColumnWidth, 50 * SheetLineHeight};
    print::Report<SheetLine> report({print::letterLandscape, body}, "Bracket sheets");
    auto& header = report.pageHeader({500, 250, body.width, 450});
    header.box({0, 0, body.width, 400});
    header.text({100, 50, 6000, 200}, print::bold(print::sans(12)), print::Align::Left,
                std::string("County Championships  -  Lincoln High School"));
    // One line can speak for the whole page here because no page number is shared by two weight
    // classes. The text ends at 9900, 100 mils inside the box, as the title starts 100 inside it.
    header.text({6000, 50, 3900, 200}, print::sans(9), print::Align::Right,
                [](const SheetLine& l) { return "Weight class " + std::to_string(100 + l.weight); });
    report.pageBreakOn([](const SheetLine& l) { return std::to_string(l.page); });
    auto& detail = report.detail(SheetLineHeight);
    for (int c = 0; c <= SheetColumns; ++c) {
        const print::Mils x = c * ColumnWidth;
        // Captured by value below, because the report calls these functions while printing, after
        // this loop has ended.
        const std::size_t at = std::size_t(c);
        if (c == SheetColumns) {  // only the numbers and records of the last column's cells
            // These texts lie over the right-hand 400 mils of the tenth column, from 9600 to
            // 10,000. The rest of the loop is skipped, as a further column would fall outside the
            // body.
            detail.text({x - 400, 0, 400, SheetLineHeight}, print::narrowSans(6), print::Align::Left,
                        [at](const SheetLine& l) { return l.text[at]; });
            continue;
        }
        detail.text({x + 20, 0, ColumnWidth - 40, SheetLineHeight}, print::narrowSans(7), print::Align::Centre,
                    [at](const SheetLine& l) { return l.text[at]; });
        detail.line({x, SheetLineHeight}, {x + ColumnWidth, SheetLineHeight})
            .showWhen([at](const SheetLine& l) { return l.under[at]; });
        detail.line({x + ColumnWidth, 0}, {x + ColumnWidth, SheetLineHeight})
            .showWhen([at](const SheetLine& l) { return l.vert[at]; });
        // Inset by 150 mils at the sides and 10 above and below, a 700 by 130 box stays clear of
        // the underline and the connector.
        detail.box({x + 150, 10, ColumnWidth - 300, SheetLineHeight - 20})
            .showWhen([at](const SheetLine& l) { return l.bout[at]; });
    }
    for (const SheetLine& l : lines) report.print(l);
    return report.finish();
}

// ---- the floor: the same items through a hand-written QPainter loop ----

bool floorPdf(const print::Document& doc, const std::string& file)
{
    QPdfWriter writer(QString::fromStdString(file));
    writer.setResolution(1200);
    // The first page's setup serves for all of them, so the document must have at least one page.
    writer.setPageLayout(print::pageLayoutOf(doc.pages.front().setup));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double dpi = writer.logicalDpiY();
    // Keeps the search for a font out of the per-item cost: each family, size and weight is
    // prepared on first use and then reused across pages.
    std::map<std::tuple<int, int, bool>, QFont> fonts;
    QPen pen(Qt::black);
    pen.setWidthF(print::thinLine);
    bool first = true;
    for (const print::Page& page : doc.pages) {
        // The writer already stands on its first page once painting begins, so a new one is asked
        // for only between pages; otherwise the file would open with a blank page.
        if (!first) writer.newPage();
        first = false;
        painter.save();
        // Items are placed in thousandths of an inch; at 1200 dots an inch one mil becomes 1.2
        // dots, and the pen width scales with it. Without the save and restore around each page
        // the factors would multiply, 1.44 on the second page.
        painter.scale(writer.logicalDpiX() / 1000.0, dpi / 1000.0);
        painter.setPen(pen);
        for (const print::Item& item : page.items) {
            if (auto* t = std::get_if<print::TextItem>(&item)) {
                if (t->text.empty()) continue;
                auto key = std::tuple{int(t->font.family), t->font.points, t->font.bold};
                auto found = fonts.find(key);
                if (found == fonts.end()) found = fonts.emplace(key, print::qtFontForFamily(t->font, dpi)).first;
                painter.setFont(found->second);
                // A point given to drawText is the start of the baseline, so the text stands on
                // the bottom edge of its box from the left, whatever its alignment.
                painter.drawText(QPointF(t->box.x, t->box.y + t->box.height), QString::fromStdString(t->text));
            } else if (auto* line = std::get_if<print::LineItem>(&item)) {
                painter.drawLine(QPointF(line->from.x, line->from.y), QPointF(line->to.x, line->to.y));
            } else if (auto* box = std::get_if<print::BoxItem>(&item)) {
                painter.drawRect(QRectF(box->rect.x, box->rect.y, box->rect.width, box->rect.height));
            }
        }
        painter.restore();
    }
    // Ending the painter completes the PDF, so that work falls within the caller's timing.
    return painter.end();
}

// ---- rounds and their spread ----

struct Row {
    std::string name;
    std::vector<double> perPage;  // ms a page, one a round
    double median() const
    {
        // Sorts a copy, which leaves the values in the order of the rounds. With an even count the
        // two middle values are averaged: 1, 2, 3, 4 gives 2.5.
        std::vector<double> v = perPage;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

void printRow(const Row& r, const Row* floor)
{
    // Both iterators are read below, so the row needs at least one value; main ensures it by
    // running no fewer than one round.
    const auto [lo, hi] = std::minmax_element(r.perPage.begin(), r.perPage.end());
    std::printf("  %-32s min %7.3f  median %7.3f  max %7.3f ms a page", r.name.c_str(), *lo, r.median(), *hi);
    if (floor) std::printf("   %.2f x the floor", r.median() / floor->median());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so the default must be set before
    // that; a platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A text that is not a number reads as 0 and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();

    formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    // Points into the catalogue's own list, which must therefore stay alive and unchanged while it
    // is in use.
    const records::FormatLayout* bracket = nullptr;
    for (const records::FormatLayout& f : catalogue.formats)
        if (f.NAME == "64:Dbl Elim 8 Places") bracket = &f;
    if (!bracket) {
        std::fprintf(stderr, "the catalogue has no \"64:Dbl Elim 8 Places\"\n");
        return 1;
    }
    // Prepared before any clock starts, so the layout row times the report engine and not the
    // making of its input.
    const std::vector<SheetLine> sheetLines = bracketLines(*bracket, 8);

    struct Work {
        std::string name;
        std::function<print::Document()> layout;
        Row layoutRow, pdfRow, floorRow;
        std::size_t pages = 0, items = 0;
    };
    std::vector<Work> works(2);
    works[0].name = "line report";
    works[0].layout = [] { return lineReport(200); };
    works[1].name = "bracket pages";
    works[1].layout = [&] { return bracketReport(sheetLines); };
    for (Work& w : works) {
        w.layoutRow.name = w.name + ": layout";
        w.pdfRow.name = w.name + ": PDF";
        w.floorRow.name = w.name + ": floor (QPainter)";
    }

    for (int round = 0; round < rounds; ++round) {
        // Both documents are run in each round, so a slow spell of the machine is spread over them
        // instead of falling on one.
        for (Work& w : works) {
            auto start = Clock::now();
            const print::Document doc = w.layout();
            const double pages = double(doc.pageCount());
            w.layoutRow.perPage.push_back(millisecondsSince(start) / pages);
            w.pages = doc.pageCount();
            // Set back each round, or the items a page printed at the end would grow with the
            // number of rounds.
            w.items = 0;
            for (const print::Page& p : doc.pages) w.items += p.items.size();

            // Which of the two goes first alternates, so neither always meets a warm cache.
            const std::string pdf = (folder / "print_report_bench.pdf").string();
            const std::string floor = (folder / "print_report_bench_floor.pdf").string();
            for (int turn = 0; turn < 2; ++turn) {
                // In round 0 the engine's PDF is written first, in round 1 the floor, and so on by
                // turns.
                if ((turn + round) % 2 == 0) {
                    start = Clock::now();
                    if (!print::writePdf(doc, pdf)) return std::fprintf(stderr, "%s not written\n", pdf.c_str()), 1;
                    w.pdfRow.perPage.push_back(millisecondsSince(start) / pages);
                } else {
                    start = Clock::now();
                    if (!floorPdf(doc, floor)) return std::fprintf(stderr, "%s not written\n", floor.c_str()), 1;
                    w.floorRow.perPage.push_back(millisecondsSince(start) / pages);
                }
            }
        }
    }
    std::printf("%d rounds\n", rounds);
    for (const Work& w : works) {
        std::printf("%s: %zu pages, %.0f items a page\n", w.name.c_str(), w.pages, double(w.items) / double(w.pages));
        printRow(w.layoutRow, nullptr);
        printRow(w.pdfRow, &w.floorRow);
        printRow(w.floorRow, nullptr);
    }
    return 0;
}
