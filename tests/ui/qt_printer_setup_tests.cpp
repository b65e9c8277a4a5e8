// Print Setup through Qt's printer dialog: the PDF file printer ("Print to File (PDF)") and
// its file are kept in the printer settings, and a machine without a printer is offered it
// from the start.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTimer>

#include <functional>

#include <gmock/gmock.h>

namespace {

using testing_support::QtBackend;

// What the printer dialog shows: the printer chosen and the file of the PDF file printer.
struct DialogShows {
    std::string printer;
    std::string file;
    std::string title;
    std::vector<std::string> buttons;
};

// Runs Print Setup; `act` plays the user in the printer dialog once it shows.
std::optional<ui::PrinterSettings> printSetup(ui::qt::QtRuntime& rt, const ui::PrinterSettings& current,
                                              DialogShows& seen, const std::function<void(QPrintDialog&)>& act)
{
    testing_support::OnceUp<QPrintDialog>([&](QPrintDialog& dialog) {
        if (auto* printers = dialog.findChild<QComboBox*>("printers"))
            seen.printer = printers->currentText().toStdString();
        if (auto* file = dialog.findChild<QLineEdit*>("filename")) seen.file = file->text().toStdString();
        seen.title = dialog.windowTitle().toStdString();
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons()) seen.buttons.push_back(b->text().toStdString());
        act(dialog);
    });
    return rt.printerSetup(current);
}

TEST_F(QtBackend, PrintSetupKeepsThePdfFilePrinterAndOffersItWhenThereIsNoPrinter)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const std::string bouts = (temp / "bouts.pdf").string();

    DialogShows first;
    std::optional<ui::PrinterSettings> chosen = printSetup(*runtime, {}, first, [&](QPrintDialog& d) {
        if (auto* file = d.findChild<QLineEdit*>("filename")) file->setText(QString::fromStdString(bouts));
        d.accept();
    });
    EXPECT_EQ(first.printer, "Print to File (PDF)");
    // It only chooses the printer: its title and button say so, not "Print".
    EXPECT_EQ(first.title, "Print Setup");
    EXPECT_THAT(first.buttons, testing::Contains("OK"));
    EXPECT_THAT(first.buttons, testing::Not(testing::Contains("&Print")));
    EXPECT_EQ(first.file, QDir::current().absoluteFilePath("print.pdf").toStdString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->pdfFile, bouts);
    EXPECT_EQ(chosen->copies, 1);

    // The next Print Setup starts from it; cancelling keeps what was chosen.
    DialogShows second;
    EXPECT_EQ(printSetup(*runtime, *chosen, second, [](QPrintDialog& d) { d.reject(); }), std::nullopt);
    EXPECT_EQ(second.printer, "Print to File (PDF)");
    EXPECT_EQ(second.file, bouts);
}

}  // namespace
