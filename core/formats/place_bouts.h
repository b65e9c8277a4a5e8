// The bouts that decide places, read from a format's place slots: a format names where each
// bout's winner goes, and a place is decided by the bout whose winner goes to its slot. Lists
// of finals take their bouts from here, never from a bout's position in the last session,
// which differs from format to format.
#pragma once

#include "core/records/format_layout.h"
#include "core/records/misc_layout.h"

#include <array>
#include <string_view>

namespace core {

// The match of a session in use (1 to `sessions`) whose winner takes place `place` (1 to 8);
// 0 when no bout of the format decides that place.
int PlaceBout(const records::FormatTables& format, int sessions, int place);

// The finals the lists of place bouts show, in their order, under their titles.
struct PlaceFinal {
    int place;
    std::string_view title;
};
inline constexpr std::array<PlaceFinal, 4> PlaceFinals{{
    {1, "Championship"},
    {3, "Consolation"},
    {5, "5th Place"},
    {7, "7th Place"},
}};

// Whether the tournament leaves out the bout of `place`: its 5th and 7th place bouts may be skipped.
bool PlaceFinalLeftOut(const records::Misc& tourney, int place);

}  // namespace core
