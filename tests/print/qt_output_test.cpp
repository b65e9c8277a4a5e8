/*
 * Sends a small two-page document through the Qt outputs (PDF file, printer and page image) and
 * inspects what they leave on disk or in memory. Failures come back in an OutputResult with a
 * message or warnings, so the tests read that result instead of catching exceptions. A GUI
 * application has to exist before fonts are used, which the fixture sees to before each test. PDF
 * contents are read with poppler's command-line tools, and those checks drop out where the tools
 * are not installed.
 */
#include "print/font_map.h"
#include "print/report.h"
#include "print/text_metrics.h"
#include "print/qt/page_image.h"
#include "print/qt/paint_page.h"
#include "print/qt/pdf_output.h"
#include "print/qt/printer_output.h"

#include "file_size_limit.h"
#include "temp_folder.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace print {
namespace {

// One GUI application for the whole binary, on the offscreen platform unless told otherwise.
void startGui()
{
    if (QGuiApplication::instance()) return;
    // The platform is picked while the application is constructed, so the variable has to be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static: locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "print_qt_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the process ends
}

class QtOutput : public testing_support::InTempFolder {
protected:
    void SetUp() override { startGui(); }
};

// The output of a poppler tool, or nothing when the tool is not installed.
std::optional<std::string> runTool(const char* tool, const std::filesystem::path& pdf)
{
    QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return std::nullopt;
    QStringList arguments;
    if (std::string(tool) == "pdftotext") arguments << "-layout";
    arguments << QString::fromStdString(pdf.string());
    // The "-" sends the text to standard output. It has to follow the PDF's path, because
    // pdftotext takes its output name second; pdfinfo prints there by itself.
    if (std::string(tool) == "pdftotext") arguments << "-";
    QProcess process;
    process.start(program, arguments);
    // A tool that is there but fails, or takes over 20 seconds, gives a text and not nullopt.
    // Callers take nullopt as "not installed" and pass over the check, which would hide a real
    // failure.
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return std::string("(") + tool + " failed)";
    return process.readAllStandardOutput().toStdString();
}

std::optional<int> pdfPageCount(const std::filesystem::path& pdf)
{
    std::optional<std::string> info = runTool("pdfinfo", pdf);
    if (!info) return std::nullopt;
    auto at = info->find("Pages:");
    // Output without a page count, such as "(pdfinfo failed)", becomes -1, which no expected count
    // equals. Only a missing tool gives nullopt, which the callers replace with the expected
    // number.
    if (at == std::string::npos) return -1;
    return std::stoi(info->substr(at + 6));
}

struct Line {
    std::string text;
};

// Two pages of a small band report: a title, bracket lines, arrows, rules and a box.
Document sampleDocument()
{
    // The body is 334 high and a detail 167, so two lines fill a page and the third starts page
    // two. The page break the PDF tests look for depends on these two numbers.
    Report<Line> report({letterPortrait, {1000, 2000, 6000, 334}}, "Sample");
    auto& header = report.pageHeader({1000, 1000, 6000, 750});
    header.text({0, 0, 6000, 200}, bold(serif(12)), Align::Centre, "Spring Open");
    header.line({0, 700}, {6000, 700}, 15);
    // Negative places reach outside the band: the box starts at (900,900) while the header starts
    // at (1000,1000).
    header.box({-100, -100, 6200, 950});
    report.detail(167).text({146, 21, 5800, 146}, fixed(10), Align::Left, [](const Line& l) { return l.text; });
    for (const char* text : {"Bout List ─┬─ ⇑", "Page one text", "Page two text"}) report.print({text});
    return report.finish();
}

TEST_F(QtOutput, TheMappedFacesAreInstalledAndChosen)
{
    std::vector<std::string_view> faces{lineDrawingFace, arrowFace};
    for (const FamilyFace& f : familyFaces) faces.push_back(f.face);
    for (std::string_view face : faces) {
        // Qt puts another font in place of a missing one without an error. QFontInfo tells which
        // family was really matched, so comparing it with the name asked for shows the
        // substitution.
        QFontInfo info(qtFont(face, sans(10), 1200));
        EXPECT_EQ(info.family().toStdString(), std::string(face)) << "install fonts-liberation and fonts-dejavu-core";
    }
}

TEST_F(QtOutput, ApproximateWidthsStayCloseToTheRenderedOnes)
{
    // The image is only a device to measure on; nothing is drawn. Its resolution has to be set
    // before the loop reads logicalDpiY: 47244 dots a metre x 0.0254 = 1200 dpi.
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244);  // 1200 dpi
    device.setDotsPerMeterY(47244);
    const std::string sample = "Christopher Montgomery  Dec 12-3  (Sr)";
    for (Font font : {sans(10), bold(sans(10)), narrowSans(8), serif(12), bold(serif(12)), fixed(10)}) {
        double exact = QFontMetricsF(qtFontForFamily(font, device.logicalDpiY()), &device)
                           .horizontalAdvance(QString::fromStdString(sample));
        // The two widths are compared without conversion, so the font made for this dpi has to
        // measure in mils as textWidth does. The text metrics may be off by 2 % of the rendered
        // width.
        EXPECT_NEAR(textWidth(font, sample), exact, exact * 0.02) << faceOf(font.family) << " bold " << font.bold;
    }
}

TEST_F(QtOutput, PdfHoldsThePagesAndTheirText)
{
    Document doc = sampleDocument();
    ASSERT_EQ(doc.pageCount(), 2u);
    std::filesystem::path pdf = temp / "sample.pdf";

    OutputResult written = writePdf(doc, pdf);
    ASSERT_TRUE(written) << written.message;
    EXPECT_TRUE(written.warnings.empty());
    std::ifstream in(pdf, std::ios::binary);
    std::string start(5, '\0');
    in.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");

    std::optional<std::string> text = runTool("pdftotext", pdf);
    // Skipping leaves the test here, so the page count below is not checked either when pdftotext
    // is missing.
    if (!text) GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not checked";
    EXPECT_NE(text->find("Spring Open"), std::string::npos) << *text;
    EXPECT_NE(text->find("Bout List ─┬─ ⇑"), std::string::npos) << *text;
    // pdftotext ends a page with a form feed, so the first one marks the end of page one.
    auto pageBreak = text->find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << *text;
    EXPECT_LT(text->find("Page one text"), pageBreak);
    EXPECT_GT(text->find("Page two text"), pageBreak);
    EXPECT_EQ(pdfPageCount(pdf).value_or(2), 2);
}

TEST_F(QtOutput, PdfFailuresAreReportedNotThrown)
{
    OutputResult noFolder = writePdf(sampleDocument(), temp / "missing" / "x.pdf");
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.message.find("missing"), std::string::npos) << noFolder.message;

    // An empty document is refused without creating its file, which the next check confirms.
    EXPECT_FALSE(writePdf(Document{}, temp / "empty.pdf")) << "an empty report has nothing to write";
    EXPECT_FALSE(std::filesystem::exists(temp / "empty.pdf"));

    // A picture that cannot be read does not fail the PDF: the rest is written and one warning
    // names the picture.
    Document withPicture = sampleDocument();
    withPicture.pages[0].add(ImageItem{{1000, 5000, 1000, 1000}, temp / "logo.png"});
    OutputResult written = writePdf(withPicture, temp / "picture.pdf");
    ASSERT_TRUE(written) << written.message;
    ASSERT_EQ(written.warnings.size(), 1u);
    EXPECT_NE(written.warnings[0].find("logo.png"), std::string::npos);
}

// Every PDF goes through a temporary file beside its target: the old file stays whole until the
// new one is complete, and nothing is left over either way.
TEST_F(QtOutput, PdfOutputReplacesItsFileWholeAndLeavesNothingBehind)
{
    // The names are sorted because a directory is listed in no fixed order. A temporary file left
    // behind would show up as an extra name.
    auto folderHolds = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto startOf = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string start(5, '\0');
        in.read(start.data(), 5);
        return start;
    };
    PrinterChoice toFile;
    toFile.toFile = temp / "printed.pdf";
    std::filesystem::create_directory(temp / "busy.pdf");  // a name that cannot be replaced
    // Both targets exist beforehand with other content, so finding "%PDF-" at their start proves
    // that they were replaced.
    for (const char* name : {"report.pdf", "printed.pdf"}) std::ofstream(temp / name) << "earlier";

    ASSERT_TRUE(writePdf(sampleDocument(), temp / "report.pdf"));
    ASSERT_TRUE(printDocument(sampleDocument(), toFile));
    EXPECT_EQ(startOf(temp / "report.pdf"), "%PDF-");
    EXPECT_EQ(startOf(temp / "printed.pdf"), "%PDF-");

    OutputResult refused = writePdf(sampleDocument(), temp / "busy.pdf");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message.find("busy.pdf"), std::string::npos) << refused.message;
    toFile.toFile = temp / "busy.pdf";
    EXPECT_FALSE(printDocument(sampleDocument(), toFile));
    // Nothing may have been put inside the folder that has the target's name.
    EXPECT_TRUE(std::filesystem::is_empty(temp / "busy.pdf"));
    EXPECT_EQ(folderHolds(), (std::vector<std::string>{"busy.pdf", "printed.pdf", "report.pdf"}));

    // A disk that fills part-way through the document: the earlier report stays as it was.
    const auto before = std::filesystem::file_size(temp / "report.pdf");
    // The target goes back to an ordinary file. Left at busy.pdf, printing would fail because of
    // the folder and say nothing about the full disk.
    toFile.toFile = temp / "printed.pdf";
    {
        // Half the size of the finished report lets the writing begin but not end. The block ends
        // the life of the limit before the files are looked at.
        testing_support::FileSizeLimit full(before / 2);
        EXPECT_FALSE(writePdf(sampleDocument(), temp / "report.pdf"));
        EXPECT_FALSE(printDocument(sampleDocument(), toFile));
    }
    EXPECT_EQ(std::filesystem::file_size(temp / "report.pdf"), before);
    EXPECT_EQ(startOf(temp / "printed.pdf"), "%PDF-");
    EXPECT_EQ(folderHolds(), (std::vector<std::string>{"busy.pdf", "printed.pdf", "report.pdf"}));
}

TEST_F(QtOutput, PrinterOutputMakesTheCopiesAndRefusesAnUnknownPrinter)
{
    Document doc = sampleDocument();
    std::filesystem::path file = temp / "printed.pdf";
    PrinterChoice toFile;
    toFile.copies = 3;
    toFile.toFile = file;
    OutputResult printed = printDocument(doc, toFile);
    ASSERT_TRUE(printed) << printed.message;
    // The copies are written out one after another in the same file: 3 x 2 = 6 pages.
    EXPECT_EQ(pdfPageCount(file).value_or(6), 6) << "three copies of two pages";

    PrinterChoice unknownPrinter;
    unknownPrinter.printerName = "no-such-printer-here";
    OutputResult unknown = printDocument(doc, unknownPrinter);
    EXPECT_FALSE(unknown);
    EXPECT_NE(unknown.message.find("no-such-printer-here"), std::string::npos) << unknown.message;

    // The printer's name is still the unknown one, so success shows that zero copies end the job
    // without needing the printer.
    unknownPrinter.copies = 0;
    EXPECT_TRUE(printDocument(doc, unknownPrinter)) << "no copies: nothing to print, nothing wrong";
}

TEST_F(QtOutput, PageImagesHaveThePapersSizeAtTheResolutionAsked)
{
    Document doc;
    doc.addPage(letterPortrait);
    doc.addPage(letterLandscape);
    doc.addPage({PaperSize::A4, Orientation::Portrait});
    // Pixels are mils x dpi / 1000: 8500 x 96 / 1000 = 816 and 11000 x 96 / 1000 = 1056. For A4 at
    // 100 dpi, 826.8 rounds to 827 and 1169.3 to 1169. A resolution of 0 gives a null image.
    QImage portrait = renderPageImage(doc.pages[0], 96);
    EXPECT_EQ(portrait.size(), QSize(816, 1056));
    EXPECT_EQ(renderPageImage(doc.pages[1], 96).size(), QSize(1056, 816));
    EXPECT_EQ(renderPageImage(doc.pages[2], 100).size(), QSize(827, 1169));
    EXPECT_TRUE(renderPageImage(doc.pages[0], 0).isNull());

    // A page with an unreadable picture is still rendered, and the picture's path goes into the
    // notes the caller passes in.
    doc.pages[0].add(ImageItem{{1000, 1000, 500, 500}, temp / "missing.png"});
    PaintNotes notes;
    EXPECT_FALSE(renderPageImage(doc.pages[0], 96, &notes).isNull());
    EXPECT_EQ(notes.unreadableImages, (std::vector<std::string>{(temp / "missing.png").string()}));
}

}  // namespace
}  // namespace print
