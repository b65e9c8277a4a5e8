// The date and the time in a program frame's status bar, refreshed every second.
#pragma once

#include "ui/clock.h"
#include "ui/window.h"

#include <string>

namespace core {

inline constexpr int DateZone = 3;
inline constexpr int TimeZone = 4;

// "Saturday, February 10, 2024".
std::string FrameDateText(long day);
// "9:05 AM", "12:30 PM".
std::string FrameTimeText(long time);
// Fills the date and time zones from the clock.
void FillFrameClock(ui::Window& frame, const ui::Clock& clock);

}  // namespace core
