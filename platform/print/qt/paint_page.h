// Draws a page of the model with QPainter: the one place where items become ink.
//
//   QPainter painter(&device);          // its origin at the paper's top-left corner
//   print::PaintNotes notes = print::paintPage(painter, page);
//
// Texts are drawn in the faces of font_map.h, run by run, at their size in points
// whatever the device's resolution.
#pragma once

#include "print/document.h"

#include <QFont>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace print {

struct PaintNotes {
    std::vector<std::string> unreadableImages;
};

PaintNotes paintPage(QPainter& painter, const Page& page);

// The Qt font of one face at the size and style of `font`, for a device of the given
// resolution drawn on with a painter scaled to mils.
QFont qtFont(std::string_view face, const Font& font, double deviceDpi);

// The QFont that draws a family on a device (as paintPage chooses it).
QFont qtFontForFamily(const Font& font, double deviceDpi);

}  // namespace print
