/*
 * Draws a page's items in order with a painter scaled so that one unit is one mil, whatever the
 * device's resolution. Lines, boxes and pictures go straight to the painter; a text is cut into
 * runs of one face, measured, aligned as a whole and drawn run by run on one baseline. Pictures
 * that cannot be loaded are skipped and reported by file name. The painter's state is saved first
 * and restored at the end, so the caller's transform, pen and brush come back.
 */
#include "print/qt/paint_page.h"

#include "print/font_map.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <variant>

namespace print {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QRectF qrect(const Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

QPen penOf(Mils stroke)
{
    QPen pen(Qt::black);
    // Qt draws a pen of width zero one device pixel wide whatever the scale, so the stroke is kept
    // at one mil or more.
    pen.setWidthF(std::max(1, stroke));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

struct MeasuredRun {
    QFont font;
    QString text;
    qreal width;
};

void drawText(QPainter& painter, const TextItem& item, double dpi)
{
    if (item.text.empty()) return;
    QPaintDevice* device = painter.device();
    std::vector<MeasuredRun> runs;
    qreal total = 0;
    for (const FaceRun& run : faceRuns(item.font.family, item.text)) {
        QFont font = qtFont(run.face, item.font, dpi);
        QString text = qs(run.text);
        qreal width = QFontMetricsF(font, device).horizontalAdvance(text);
        runs.push_back({font, text, width});
        total += width;
    }
    QFont main = qtFontForFamily(item.font, dpi);
    QFontMetricsF metrics(main, device);

    qreal x = item.box.x;
    // For a box at 1000, 6000 wide, and a text of 2000, centring starts at 3000 and right
    // alignment at 5000. For a longer text the offset would be negative, so it keeps the left
    // edge.
    if (total <= item.box.width) {
        if (item.align == Align::Centre) x += (item.box.width - total) / 2;
        if (item.align == Align::Right) x += item.box.width - total;
    }
    // Qt places text by its baseline. The ascent comes from the family's own face, and runs in
    // other faces share that baseline.
    qreal baseline = item.box.y + metrics.ascent();

    // Clipped to the box across; down at least a line of the font, so a box drawn a
    // little short of the font's height does not cut the descenders.
    painter.save();
    qreal height = std::max<qreal>(item.box.height, metrics.ascent() + metrics.descent());
    // Intersecting keeps a clip the caller may have set, where replacing it would let text draw
    // outside.
    painter.setClipRect(QRectF(item.box.x, item.box.y, item.box.width, height), Qt::IntersectClip);
    for (const MeasuredRun& run : runs) {
        painter.setFont(run.font);
        painter.drawText(QPointF(x, baseline), run.text);
        x += run.width;
    }
    painter.restore();
}

}  // namespace

// For 12 points at 600 dpi the size set is 20, which Qt makes about 166.7 units high; read as
// mils, that is 12/72 of an inch.
QFont qtFont(std::string_view face, const Font& font, double deviceDpi)
{
    QFont q(qs(face));
    // The painter draws in mils: a point is 1000/72 mils, so the size is given in the
    // device's points divided by its mils per device pixel.
    q.setPointSizeF(font.points * 1000.0 / deviceDpi);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Without font merging Qt does not fetch missing glyphs from another face, so the choice of
    // faces stays with the runs.
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return q;
}

QFont qtFontForFamily(const Font& font, double deviceDpi) { return qtFont(faceOf(font.family), font, deviceDpi); }

PaintNotes paintPage(QPainter& painter, const Page& page)
{
    PaintNotes notes;
    QPaintDevice* device = painter.device();
    double dpiX = device->logicalDpiX();
    double dpiY = device->logicalDpiY();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(dpiX / 1000.0, dpiY / 1000.0);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);

    for (const Item& item : page.items) {
        if (auto* text = std::get_if<TextItem>(&item)) {
            // Fonts are sized by height, hence the vertical resolution.
            drawText(painter, *text, dpiY);
        } else if (auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(penOf(line->stroke));
            painter.drawLine(QPointF(line->from.x, line->from.y), QPointF(line->to.x, line->to.y));
        } else if (auto* box = std::get_if<BoxItem>(&item)) {
            painter.setPen(penOf(box->stroke));
            painter.drawRect(qrect(box->rect));
        } else if (auto* image = std::get_if<ImageItem>(&item)) {
            QImage picture(QString::fromStdString(image->file.string()));
            if (picture.isNull()) {
                notes.unreadableImages.push_back(image->file.string());
                continue;
            }
            // The picture is stretched to fill the rectangle; its own proportions are not kept.
            painter.drawImage(qrect(image->rect), picture);
        }
    }
    painter.restore();
    return notes;
}

}  // namespace print
