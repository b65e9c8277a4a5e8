#include "print/paper.h"

#include <utility>

namespace print {

namespace {

// Portrait width and height of each paper in mils (A4 is 210 by 297 mm).
std::pair<Mils, Mils> portraitSize(PaperSize paper)
{
    switch (paper) {
    case PaperSize::A4: return {8268, 11693};
    case PaperSize::Letter: break;
    }
    return {8500, 11000};
}

}  // namespace

Mils PageSetup::width() const
{
    auto [w, h] = portraitSize(paper);
    return orientation == Orientation::Portrait ? w : h;
}

Mils PageSetup::height() const
{
    auto [w, h] = portraitSize(paper);
    return orientation == Orientation::Portrait ? h : w;
}

}  // namespace print
