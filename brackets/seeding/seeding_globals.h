// What the seeding of one weight class carries from its preparation through the chart steps
// to the fill: the next chart number, the entry count and the table of bracket lines. The
// preparation fills it and hands it to the seeding window, which passes it to every step.
#pragma once

#include "keyedfile/fields.h"

namespace brackets {

// GLO:Brk [L,2]: what stands on bracket line L after the fill.
namespace LineKind {
enum Value : long {
    ForcedBye = -1,
    Empty = 0,  // becomes a bye
    Seeded = 1,  // given its seed on the chart
    Drawn = 2,   // placed by the random draw
};
}  // namespace LineKind

// SD:KEYNUM: 1..64 a seed or position given on the chart, DrawnNumber + i the i-th entry of
// the random draw, 0 not placed.
inline constexpr int DrawnNumber = 64;

// The actions of the chart steps.
namespace ChartAction {
enum Value : kf::Byte {
    Set = 1,
    Undo = 2,
    ClearAll = 3,
    Done = 4,  // position steps only
};
}  // namespace ChartAction

struct SeedingGlobals {
    kf::Byte NextChartNumber = 1;   // the number the next placement gets
    kf::Byte SeedEntryCount = 0;    // the entries in Seeds
    // The first number whose bracket line is not a forced bye: where the chart starts, and
    // below which Undo and Clear All never step.
    kf::Byte FirstChartNumber = 1;
    // GLO:Brk: per bracket line, [L,1] the Seeds record position of its entry (0 none) and
    // [L,2] its LineKind. Filled by the fill and read again by its chart redraw.
    kf::Array<long, 64, 2> Brk;
};

}  // namespace brackets
