// A document on a printer, through Qt's printer support (CUPS on Linux).
//
//   print::PrinterChoice choice;
//   choice.printerName = app.printerName;    // blank: the default printer
//   choice.copies = 3;
//   print::OutputResult printed = print::printDocument(doc, choice);
//   if (!printed) showMessage(printed.message);
//
// Needs the Qt GUI application, as the PDF output does.
#pragma once

#include "print/document.h"
#include "print/qt/output_result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace print {

struct PrinterChoice {
    std::string printerName;       // blank: the system's default printer
    int copies = 1;                // below 1 prints nothing
    std::filesystem::path toFile;  // not empty: "print to file", a PDF of what the printer would get
};

OutputResult printDocument(const Document& document, const PrinterChoice& choice);

// The printers the system offers, and the default one (blank when there is none).
std::vector<std::string> printerNames();
std::string defaultPrinterName();

}  // namespace print
