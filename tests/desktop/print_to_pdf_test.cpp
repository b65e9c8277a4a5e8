// Every printed output can be had as a PDF file on a machine without a printer: Print Setup
// chooses the PDF file printer, the report runs through the preview, Print writes the file,
// and pdftotext reads the report back from it.
#include "qt_app_fixture.h"

#include "printing/show_file/print_show_file.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>

using namespace testing_support;

namespace {

class PrintToPdf : public QtAppTest {};

TEST_F(PrintToPdf, PrintSetupChoosesThePdfFilePrinterAndPrintWritesTheReportThere)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: install poppler-utils (tools/install-deps.sh)";
    const std::filesystem::path pdf = temp / "show file.pdf";

    // File > Print Setup..., the PDF file printer chosen whatever printers the machine has.
    user.onDialog<QPrintDialog>("the printer dialog", [&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
        auto* file = dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(QString::fromStdString(pdf.string()));
        dialog.accept();
    });
    std::optional<ui::PrinterSettings> chosen = runtime->printerSetup(app.Printer);
    ASSERT_TRUE(chosen.has_value());
    app.Printer = *chosen;

    // A report: the lines of a spool under the tournament's name, through the preview.
    app.Misc.rec.NAME = "Spring Open";
    app.Misc.rec.DATE = "March 2, 2024";
    {
        core::FileUse spool(app, app.ShowBrackets);
        ASSERT_EQ(app.ShowBrackets.stream(), kf::Ok);
        for (int n = 1; n <= 3; ++n) {
            app.ShowBrackets.clearBuffer();
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.LINE(1) = "Weight Class " + std::to_string(n) + ":";
            app.ShowBrackets.rec.LINE(2) = "Entries " + std::to_string(10 + n);
            ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);
        }
        ASSERT_EQ(app.ShowBrackets.flush(), kf::Ok);
        user.on("Report Preview", [&](QWidget& shown, ui::Window&) {
            screenshot(shown, "report_preview.png");
            expectAsLargeAsTheScreen(shown);
            click(shown, "Print");
        });
        std::string notice;
        user.onDialog<QMessageBox>("the notice naming the file", [&](QMessageBox& box) {
            notice = box.text().toStdString();
            box.accept();
        });
        printing::PrintShowFile(app);
        EXPECT_EQ(notice, "The report was written to the PDF file\n" + pdf.string());
    }
    EXPECT_EQ(user.problems(), "");

    ASSERT_TRUE(std::filesystem::exists(pdf)) << "Print wrote no PDF file";
    QProcess process;
    process.start(pdftotext, {"-layout", QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(process.waitForFinished(20000));
    ASSERT_EQ(process.exitCode(), 0);
    const std::string text = process.readAllStandardOutput().toStdString();
    for (const char* shown : {"Spring Open", "March 2, 2024", "Weight Class 1:", "Entries 11", "Entries 13"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " is not in\n" << text;
}

}  // namespace
