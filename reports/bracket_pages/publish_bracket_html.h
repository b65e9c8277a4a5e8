// The HTML bracket file of the bracket print window: the brackets of the current weight class,
// or of every class in list order when PrintAllWeights is 1, in one file the director names.
#pragma once

#include "core/app/app.h"

namespace reports {

// Asks for the file (AskHtmlFileName; a cancelled dialog writes nothing), then writes it under
// the window "Setting up Bracket ..." with the busy cursor: the page titled "Brackets" headed
// by the tournament's name, location and date, each class's bracket (WriteBracketText), the
// publisher's block. The file is whole or not written (the failure reported with its name);
// the current Weights record is the caller's again afterwards.
void PublishBracketHtml(core::App& app);

}  // namespace reports
