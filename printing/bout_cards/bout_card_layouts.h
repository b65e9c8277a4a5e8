// The ten bout-card layouts and the page each makes of one BoutCard record: where the card data
// stand, the furniture of the full cards (labels, score grids, overtime boxes, the ways a bout
// ends, signature boxes) and the custom layout placed from the record's own positions. The
// samples of the setup form print the same layouts with their few differences.
#pragma once

#include "core/records/boutcard_layout.h"
#include "print/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace printing {

// By name placement (F1 horizontal, F2 vertical, F3 custom), page and fullness.
enum class CardLayout {
    F1Portrait,
    F1PortraitNames,
    F1Landscape,
    F1LandscapeNames,
    F2Portrait,
    F2PortraitNames,
    F2Landscape,
    F2LandscapeNames,
    F3Portrait,
    F3Landscape,
};

// The card reports print the layouts as they are; the samples of the setup form with a few
// pictures, places and fonts of their own, and with their comments always shown.
enum class CardUse { Card, Sample };

// What a card takes from the open tournament's record in memory.
struct CardTourney {
    std::string name;
    std::string date;
    std::string userDefined;  // MIS:USERDEFINED: the "___ User Def" line of the full cards
};

// The layout that BT:FORMAT, BT:LANDSCAPE and (for placements 1 and 2) BT:NAMEONLY choose;
// nothing for a placement outside 1 to 3.
std::optional<CardLayout> CardLayoutFor(const records::BoutCard& card);

// The full card of the record's placement and page, whatever BT:NAMEONLY says; nothing for
// the custom placement, which has no furniture, or a placement outside 1 to 3.
std::optional<CardLayout> FullCardLayoutFor(const records::BoutCard& card);

// The name the layout's card report goes by ("PrintBoutCardF1Portrait").
std::string_view CardReportName(CardLayout layout);

// The page of one card. Standard layouts stand in the printable area, 0.5 in in from the
// paper's top and left edges; the custom layout places each field at its position pair from
// the paper's corner and leaves out a field whose across value is 0. Comments show exactly
// when BT:PRNCOMMENT is 1 on a card, always on a sample. Blank values print nothing.
print::Page BoutCardPage(CardLayout layout, CardUse use, const records::BoutCard& card, const CardTourney& tourney);

// The user-defined line of the full cards: hidden (empty) while the name reads "UserDef".
std::string UserDefinedLineText(std::string_view userDefined);

}  // namespace printing
