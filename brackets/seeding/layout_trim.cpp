/*
 * Adjusts a weight class's own copy of the sheet layout to the tournament's settings.
 * TrimBracketLayout picks the steps that apply; both edit the Weights buffer cell by cell and
 * store it once at their end. A cell names a bout and a side, so hiding byes needs the slots in
 * xRef filled beforehand.
 */
#include "brackets/seeding/layout_trim.h"

#include "brackets/seeding/seeding_io.h"
#include "core/lookups/shared_lookups.h"

#include <algorithm>

namespace brackets {
namespace {

// Empties a cell of the drawing and clears its column's connector bit. Clearing (not
// subtracting) keeps the line's other columns whatever the bit held.
void clearCell(records::Weights& w, int line, int column)
{
    w.POSN(line, column, 1) = 0;
    w.POSN(line, column, 2) = 0;
    w.SPACE(line) = kf::Short(w.SPACE(line) & ~(1 << (column - 1)));
}

}  // namespace

bool TrimBracketLayout(core::App& app)
{
    if (core::IsRoundRobinWeight(app.Weights.rec)) return true;
    const int lines = core::FormatBracketSize(app);
    if (app.Misc.rec.SHOWBYES == 0 && !HideFirstRoundByes(app, lines)) return false;
    if ((app.Misc.rec.SKIP5TH != 0 || app.Misc.rec.SKIP7TH != 0) && !DropPlaceMatches(app)) return false;
    return true;
}

bool HideFirstRoundByes(core::App& app, int lines)
{
    records::Weights& w = app.Weights.rec;
    if (w.MAINCOL > 1) return true;
    for (int m = 1; m <= lines / 2; ++m) {
        // Stays 0 when neither slot is a bye, and the bout is then left as drawn. Top is tried
        // first, so of two byes the top one counts.
        int byeSide = 0;
        for (int side : {records::Side::Top, records::Side::Bottom}) {
            if (GetSlot(app, m, side) != kf::Ok) return ReadFailed(app, app.xRef);
            if (app.xRef.rec.WRSNUM == records::SlotWrestler::ByeMarker) {
                byeSide = side;
                break;
            }
        }
        if (byeSide == 0) continue;
        // No break here: both sides of bout m have a cell in column 1.
        for (int l = 1; l <= w.LINES && l <= 255; ++l)
            if (w.POSN(l, 1, 1) == m) clearCell(w, l, 1);
        for (int l = 1; l <= w.LINES && l <= 255; ++l)
            if (w.POSN(l, 2, 1) == w.WA(m, 1) && w.POSN(l, 2, 2) == w.WA(m, 2)) {
                // The round 2 cell that waited for the winner of bout m now names the slot of the
                // bye's opponent. With the bye on side 2, 3 - 2 gives side 1.
                w.POSN(l, 2, 1) = kf::Byte(m);
                w.POSN(l, 2, 2) = kf::Byte(3 - byeSide);
                break;
            }
    }
    return app.Weights.put() == kf::Ok || WriteFailed(app, app.Weights);
}

bool DropPlaceMatches(core::App& app)
{
    records::Weights& w = app.Weights.rec;
    const int columns = std::min<int>(w.MAXWIDE, 15);
    for (int q : {int(records::PlaceSlot::FifthSixth), int(records::PlaceSlot::SeventhEighth)}) {
        if (q == records::PlaceSlot::FifthSixth ? app.Misc.rec.SKIP5TH == 0 : app.Misc.rec.SKIP7TH == 0) continue;
        // The bout whose winner takes the place, then the place's labels.
        for (int l = 1; l <= w.LINES && l <= 255; ++l)
            for (int c = 1; c <= columns; ++c) {
                const int m = w.POSN(l, c, 1);
                // An empty cell holds 0, which is no bout to look up in WA.
                if (m != 0 && w.WA(m, 1) == q) clearCell(w, l, c);
            }
        for (int l = 1; l <= w.LINES && l <= 255; ++l)
            for (int c = 1; c <= columns; ++c)
                if (w.POSN(l, c, 1) == q) clearCell(w, l, c);
    }
    return app.Weights.put() == kf::Ok || WriteFailed(app, app.Weights);
}

}  // namespace brackets
