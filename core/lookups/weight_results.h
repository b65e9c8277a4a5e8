// Whether weight classes hold results: a bout of theirs wrestled (a bye completed included) or
// queued. A class with results keeps the draw it was wrestled on until it is restarted, whatever
// the tournament's status, so whatever would reseed it, change who stands on its lines or how it
// is drawn asks this first and refuses while it holds results.
#pragma once

#include "core/app/app.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class WeightResults { None, Held, Unreadable };

// The weight class named `cls`, read through its matches. A file that cannot be read is
// reported (message 35) and answers Unreadable. The Results buffer and walking place are kept,
// and the file is given back on return.
WeightResults WeightResultsOf(App& app, std::string_view cls);

// Every weight class that holds results, in weight-number order. False after message 35. The
// Weights and Results buffers are kept.
[[nodiscard]] bool WeightsWithResults(App& app, std::vector<std::string>& classes);

// The refusal of a change to the draw of classes that hold results: "Must Restart", naming them.
void ShowMustRestartWeights(App& app, const std::vector<std::string>& classes);

}  // namespace core
