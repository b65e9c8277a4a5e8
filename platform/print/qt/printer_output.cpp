/*
 * Sends a document either to the PDF writer or to a system printer, and lists the printers to
 * choose from. The choice is checked before a device is opened: copies, pages, application, then
 * file or printer name. Both routes end in paintDocument(), and failures come back as messages fit
 * to show.
 */
#include "print/qt/printer_output.h"

#include "print/qt/paint_document.h"
#include "print/qt/pdf_output.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace print {

OutputResult printDocument(const Document& document, const PrinterChoice& choice)
{
    if (choice.copies < 1) return {};
    if (document.empty()) return OutputResult::failure("The report has no pages.");
    if (!guiApplicationRunning()) return OutputResult::failure(noGuiApplication);

    // "Print to File (PDF)": the PDF writer, whose output replaces the file only when complete.
    if (!choice.toFile.empty()) return writePdf(document, choice.toFile, choice.copies);

    QString name = QString::fromStdString(choice.printerName);
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        return OutputResult::failure("No printer is set up. Choose a printer, or Print to File (PDF), in Print Setup.");
    // A name saved earlier may belong to a printer since removed, so it is looked up before a
    // QPrinter is built on it.
    if (QPrinterInfo::printerInfo(name).isNull())
        return OutputResult::failure("The printer " + name.toStdString() + " is not available.");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(document.title));
    // Puts the painter's origin at the paper's corner, not the printable area's, as paintPage()
    // expects.
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    if (!printer.isValid()) return OutputResult::failure("The printer " + name.toStdString() + " is not available.");

    // The device makes the copies when it can (collated); otherwise the pages go over again.
    printer.setCopyCount(choice.copies);
    printer.setCollateCopies(true);
    // For 3 copies, a device that accepts the count gets one pass; otherwise it is set back to 1
    // and gets three passes, never 3 times 3.
    int passes = printer.supportsMultipleCopies() && printer.copyCount() == choice.copies ? 1 : choice.copies;
    if (passes > 1) printer.setCopyCount(1);

    OutputResult result = paintDocument(printer, document, passes);
    if (!result) result.message = "The report could not be printed. " + result.message;
    return result;
}

std::vector<std::string> printerNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

std::string defaultPrinterName() { return QPrinterInfo::defaultPrinterName().toStdString(); }

}  // namespace print
