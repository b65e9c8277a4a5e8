// Lays out a 200-page line report (the spool line report's page: one line a sixth of an
// inch high in a 6 by 8.75 inch body) and renders it to PDF; prints the time per page.
//   QT_QPA_PLATFORM=offscreen ./print_report_bench [pages] [file.pdf]
#include "print/report.h"
#include "print/qt/pdf_output.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct SpoolLine {
    std::string text;
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int pages = argc > 1 ? std::atoi(argv[1]) : 200;
    std::string file = argc > 2 ? argv[2] : "print_report_bench.pdf";

    const print::Mils lineHeight = 167;
    const print::Rect body{1000, 1000, 6000, 8750};
    const int linesPerPage = body.height / lineHeight;

    auto start = std::chrono::steady_clock::now();
    print::Report<SpoolLine> report({print::letterPortrait, body}, "Benchmark");
    report.detail(lineHeight).text({0, 0, body.width, lineHeight}, print::serif(10), print::Align::Left,
                                   [](const SpoolLine& l) { return l.text; });
    for (int i = 1; i <= pages * linesPerPage; ++i)
        report.print({"  " + std::to_string(i) + "  106  Christopher Montgomery, Lincoln High School  Fall 1:45"});
    print::Document doc = report.finish();
    double layout = millisecondsSince(start);

    start = std::chrono::steady_clock::now();
    print::OutputResult written = print::writePdf(doc, file);
    double render = millisecondsSince(start);
    if (!written) {
        std::fprintf(stderr, "%s\n", written.message.c_str());
        return 1;
    }
    std::printf("%zu pages, %d lines a page\n", doc.pageCount(), linesPerPage);
    std::printf("layout: %.1f ms (%.3f ms a page)\n", layout, layout / doc.pageCount());
    std::printf("PDF:    %.1f ms (%.3f ms a page)\n", render, render / doc.pageCount());
    return 0;
}
