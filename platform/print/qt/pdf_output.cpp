#include "print/qt/pdf_output.h"

#include "print/qt/paint_document.h"

#include <QPdfWriter>

namespace print {

OutputResult writePdf(const Document& document, const std::filesystem::path& file)
{
    if (document.empty()) return OutputResult::failure("The report has no pages.");
    if (!guiApplicationRunning()) return OutputResult::failure(noGuiApplication);
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setTitle(QString::fromStdString(document.title));
    writer.setResolution(1200);
    OutputResult result = paintDocument(writer, document, 1);
    if (!result) result.message = "The file " + file.string() + " could not be written. " + result.message;
    return result;
}

}  // namespace print
