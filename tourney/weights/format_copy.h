// A weight class's copy of its bracket format: filled from the catalogue when a weight class
// gets a format, and seen as a format again to check it before anything is built from it.
#pragma once

#include "core/app/app.h"
#include "core/records/format_layout.h"
#include "core/records/weights_layout.h"

namespace tourney {

// Fills the format copy of the weight class in the Weights buffer from the Formats record at
// WT:FORMATPTR (NUMBER, CLASS, HASSEEDED, FORMATPTR, SKIP and the other fields stay). The
// Formats buffer holds that format afterwards. A format that cannot be read or is not sound
// is reported and the weight class is left unchanged (false). Nothing is written.
bool ApplyFormatToWeight(core::App& app);

// The copy written into a weight record (the part of ApplyFormatToWeight that copies).
void CopyFormatIntoWeight(const records::FormatLayout& format, records::Weights& weight);

records::FormatLayout FormatOfWeight(const records::Weights& weight);

}  // namespace tourney
