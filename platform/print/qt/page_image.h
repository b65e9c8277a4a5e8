// A page drawn into an image, for a preview on screen.
//
//   QImage shown = print::renderPageImage(doc.pages[0], 96);   // a Letter page: 816 x 1056
#pragma once

#include "print/document.h"
#include "print/qt/paint_page.h"

#include <QImage>

namespace print {

// The page on white at the given resolution; a null image without the Qt GUI application.
// Pictures that could not be read are left out and, when asked, listed in `notes`.
QImage renderPageImage(const Page& page, int dotsPerInch, PaintNotes* notes = nullptr);

}  // namespace print
