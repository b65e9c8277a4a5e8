// "Choose the Character Set": where the bytes of a comma-delimited pair do not tell which
// character set saved it, the director sees the lines that read differently, the readings of
// each one above the other, and chooses one; Cancel (or the close box) imports nothing.
#pragma once

#include "core/app/app.h"
#include "entries/exchange/exchange_files.h"

#include <optional>

namespace entries {

std::optional<text::Fallback> ChooseFileReading(core::App& app, const ReadingChoice& choice);

}  // namespace entries
