// Paper of a page: US Letter unless a report asks for A4, portrait or landscape.
//
//   print::PageSetup landscape{print::PaperSize::Letter, print::Orientation::Landscape};
//   landscape.width();   // 11000
#pragma once

#include "print/geometry.h"

namespace print {

enum class PaperSize { Letter, A4 };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    PaperSize paper = PaperSize::Letter;
    Orientation orientation = Orientation::Portrait;

    // Size of the paper as it lies for reading, in mils.
    Mils width() const;
    Mils height() const;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

inline constexpr PageSetup letterPortrait{PaperSize::Letter, Orientation::Portrait};
inline constexpr PageSetup letterLandscape{PaperSize::Letter, Orientation::Landscape};

}  // namespace print
