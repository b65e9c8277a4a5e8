// The printed standings: one line per team with its place, score, name and place winners,
// the columns of places that do not apply hidden, a footnote on every page.
#pragma once

#include "core/app/app.h"
#include "print/document.h"

#include <optional>
#include <string_view>

namespace reports {

// Reads Team (held open by the caller) in score order behind the progress window `caption`,
// 25 teams a tick. The pages, or nothing when there is no team, the run was cancelled or a
// read failed (message 35 for "Team", 36 when the read cannot be placed).
std::optional<print::Document> RunStandingsReport(core::App& app, std::string_view caption);

}  // namespace reports
