/*
 * Finds a place's deciding bout by searching the sessions in use for the winner sent to that
 * place's slot.
 */
#include "core/formats/place_bouts.h"

#include <algorithm>

namespace core {

int PlaceBout(const records::FormatTables& format, int sessions, int place)
{
    const records::SlotSide slot = records::PlaceSlotOfPlace(place);
    if (slot.match == 0) return 0;
    for (int s = 1; s <= std::min(sessions, 32); ++s) {
        if (!records::SessionUsed(format, s)) continue;
        // The range is cut to matches 1 to 249; a last match below the first skips the session.
        const int last = std::min<int>(format.STARTSTOP(s, 2), 249);
        for (int m = std::max<int>(format.STARTSTOP(s, 1), 1); m <= last; ++m)
            if (format.WA(m, 1) == slot.match && format.WA(m, 2) == slot.side) return m;
    }
    return 0;
}

bool PlaceFinalLeftOut(const records::Misc& tourney, int place)
{
    return (place == 5 && tourney.SKIP5TH != 0) || (place == 7 && tourney.SKIP7TH != 0);
}

}  // namespace core
