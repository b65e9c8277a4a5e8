/*
 * Paints a page into a white image through the shared page painter, which takes its scale from the
 * resolution stored in the image; that is why it is set before painting begins.
 */
#include "print/qt/page_image.h"

#include "print/qt/paint_document.h"
#include "print/qt/paint_page.h"

#include <QPainter>

#include <utility>

namespace print {

QImage renderPageImage(const Page& page, int dotsPerInch, PaintNotes* notes)
{
    if (!guiApplicationRunning() || dotsPerInch <= 0) return {};
    // Adding 500 rounds to the nearest pixel: 8500 mils at 96 dpi give 816. The product is widened
    // so it cannot overflow an int.
    int width = static_cast<int>((static_cast<long long>(page.setup.width()) * dotsPerInch + 500) / 1000);
    int height = static_cast<int>((static_cast<long long>(page.setup.height()) * dotsPerInch + 500) / 1000);
    QImage image(width, height, QImage::Format_RGB32);
    int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintNotes painted = paintPage(painter, page);
    if (notes) *notes = std::move(painted);
    return image;
}

}  // namespace print
