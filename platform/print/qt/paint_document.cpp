/*
 * Paints a document's pages in order on one paged device, as many times as asked, with a single
 * painter from start to finish. A failing device ends the job with a message, while an unreadable
 * picture only adds a warning.
 */
#include "print/qt/paint_document.h"

#include "print/qt/paint_page.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace print {

// The instance is null before an application exists, and a console-only application fails the
// cast, so both give false.
bool guiApplicationRunning() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QPageLayout pageLayoutOf(const PageSetup& setup)
{
    QPageSize size(setup.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
    QPageLayout::Orientation orientation =
        setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

OutputResult paintDocument(QPagedPaintDevice& device, const Document& document, int passes)
{
    if (document.empty()) return OutputResult::failure("The report has no pages.");
    if (!guiApplicationRunning()) return OutputResult::failure(noGuiApplication);

    PageSetup current = document.pages.front().setup;
    // Set before the painter begins, because beginning opens the first page; a later layout takes
    // effect with the next newPage.
    device.setPageLayout(pageLayoutOf(current));
    QPainter painter;
    if (!painter.begin(&device)) return OutputResult::failure("The output could not be opened.");

    OutputResult result;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (const Page& page : document.pages) {
            // The device already stands on its first page, so newPage is called only between
            // pages: two pages in two passes need three calls. The flag and the current setup
            // carry over from one pass to the next.
            if (!first) {
                if (page.setup != current) {
                    current = page.setup;
                    device.setPageLayout(pageLayoutOf(current));
                }
                if (!device.newPage()) {
                    painter.end();
                    return OutputResult::failure("A new page could not be started.");
                }
            }
            first = false;
            PaintNotes notes = paintPage(painter, page);
            for (const std::string& file : notes.unreadableImages)
                result.warnings.push_back("The picture " + file + " could not be read.");
        }
    }
    if (!painter.end()) return OutputResult::failure("The output could not be finished.");
    return result;
}

}  // namespace print
