/*
 * Writes a scripted run's printouts to PDF through the Qt backend, starting a GUI application
 * before the first one if the process has none yet.
 */
#include "pdf_printer.h"

#include "print/qt/pdf_output.h"

#include <QGuiApplication>

#include <cstdlib>

namespace krv7script {

ScriptedPdfPrinter::ScriptedPdfPrinter() = default;
ScriptedPdfPrinter::~ScriptedPdfPrinter() = default;

print::OutputResult ScriptedPdfPrinter::write(const print::Document& document, const std::filesystem::path& file,
                                              int copies)
{
    if (!QGuiApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The arguments are members because QGuiApplication keeps referring to them for as long as
        // it lives.
        gui_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    return print::writePdf(document, file, copies);
}

}  // namespace krv7script
