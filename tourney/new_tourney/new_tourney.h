// File > New Tourney: the form that creates a tournament from nothing, its weight classes
// built from one of nine classifications, each with its own copy of a bracket format.
#pragma once

#include "core/app/app.h"
#include "ui/window_spec.h"

namespace tourney {

inline constexpr const char* NewTourneyCaption = "New Tourney ...";

// The controls of "New Tourney ..." that carry no text of their own: the two lists and the
// arrow buttons.
inline constexpr ui::Id NewTourneyWeightList = 101;
inline constexpr ui::Id NewTourneyFormatList = 102;
inline constexpr ui::Id NewTourneyUpButton = 103;
inline constexpr ui::Id NewTourneyDownButton = 104;

// Takes the lowest free tournament number and builds that tournament's weight classes while
// the form is open. Ok, after the summary was confirmed, adds the tournament's Misc record and
// builds its other four files: the new tournament is then the open one, with status 1. When
// the record cannot be added, or the files cannot be built, nothing of the tournament is kept
// and the form stays open. Cancel leaves no tournament open (status 0, "Untitled", pointer 0)
// and no file of the new number. Takes no request; ResponseCode 1 when created, else 2.
void NewTourney(core::App& app);

}  // namespace tourney
