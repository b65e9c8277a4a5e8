/*
 * Refuses an empty document or a missing GUI application, then paints through a PDF writer into a
 * save file and commits it only if painting succeeded. Each failure returns as a message.
 */
#include "print/qt/pdf_output.h"

#include "print/qt/paint_document.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace print {

OutputResult writePdf(const Document& document, const std::filesystem::path& file, int copies)
{
    if (document.empty()) return OutputResult::failure("The report has no pages.");
    if (!guiApplicationRunning()) return OutputResult::failure(noGuiApplication);
    const std::string failed = "The file " + file.string() + " could not be written. ";
    // QSaveFile keeps the first write error, which the PDF writer itself never reports.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return OutputResult::failure(failed + out.errorString().toStdString());
    // Declared outside the block below, whose end destroys the writer before commit(), so that
    // nothing is still to be written when the file takes its place.
    OutputResult result;
    {
        QPdfWriter writer(&out);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setResolution(1200);
        result = paintDocument(writer, document, copies);
    }
    if (!result) {
        out.cancelWriting();
        result.message = failed + result.message;
        return result;
    }
    // A write error during painting also surfaces here.
    if (!out.commit()) return OutputResult::failure(failed + out.errorString().toStdString());
    return result;
}

}  // namespace print
