// Positions and sizes on paper, in thousandths of an inch ("mils") from the paper's
// top-left corner: the unit every report layout is written in.
//
//   print::Rect box{1000, 2000, 6000, 167};        // 1 in from the left, 2 in down
//   print::Mils y = print::inches(0.729);          // 729
#pragma once

namespace print {

using Mils = int;

// Inches as written in a layout (0.729) to mils, rounded to the nearest.
constexpr Mils inches(double in)
{
    return static_cast<Mils>(in >= 0 ? in * 1000 + 0.5 : in * 1000 - 0.5);
}

struct Point {
    Mils x = 0;
    Mils y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    Mils x = 0;
    Mils y = 0;
    Mils width = 0;
    Mils height = 0;

    constexpr Mils right() const { return x + width; }
    constexpr Mils bottom() const { return y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Rect movedBy(Point by) const { return {x + by.x, y + by.y, width, height}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace print
