// "&Print/View Sample" of New Tourney and Change Formats: a bracket format shown as it looks once
// a tournament in it has been wrestled to the end.
#pragma once

#include "core/app/app.h"

#include <string>

namespace tourney {

inline constexpr const char* SampleTourneyCaption = "Setting Up Sample Tournament ...";

// The four temporary files the sample tournament lives in, in the data folder.
inline constexpr const char* SampleWeightsFile = "wt-tmp.tps";
inline constexpr const char* SampleSlotsFile = "xr-tmp.tps";
inline constexpr const char* SampleResultsFile = "rtl-tmp.tps";
inline constexpr const char* SampleWrestlersFile = "wrs-tmp.tps";

// Why no sample can be drawn of a format: it is not sound, or no seed table (elimination) or
// schedule (round robin) exists for its size. Empty when it can.
std::string SampleRefusal(const records::FormatLayout& format);

// Builds a throw-away tournament of one weight class "103" on the format in the Formats
// buffer: one seeded wrestler per bracket line ("Seed-01" of team "T01" ...), every bout won
// by the better seed through the advancing engine, and shows its bracket sheet in the print
// preview. Blank MIS:NAME and MIS:DATE show the format's name and today's date; years and
// records are not printed. Afterwards the Misc buffer, and the names, use counters, open
// state, current records, walking places and buffers of Weights, xRef, Results and wrestlers
// are as before and the temporary files are gone, on every road out (a failure, reported
// here, or the halt). A format SampleRefusal refuses is reported and nothing is made.
void SetupSampleTourney(core::App& app);

}  // namespace tourney
