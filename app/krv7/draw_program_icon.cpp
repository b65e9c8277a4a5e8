// Draws the program icon, a wrestling mat seen from above, into the PNG file named on the
// command line. Shapes only, so no fonts or display are needed.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_program_icon OUTPUT.png\n");
        return 2;
    }
    constexpr int size = 64;
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x3a, 0x68));  // the mat
        p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 9, 9);
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));  // the wrestling area
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 27, 27);
        p.setBrush(QColor(0x1f, 0x3a, 0x68));
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 23, 23);
        p.setPen(QPen(QColor(0xd6, 0x28, 0x28), 3));  // the inner circle
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 9, 9);
        p.setPen(QPen(Qt::white, 2.5));  // the starting lines
        p.drawLine(QPointF(27, 29), QPointF(27, 35));
        p.drawLine(QPointF(37, 29), QPointF(37, 35));
    }
    if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "draw_program_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
