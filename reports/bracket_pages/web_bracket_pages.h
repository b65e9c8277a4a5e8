// The web site's bracket pages: the index "brk.htm", linking a page per weight class in list
// order, and each class's page "brk" nnn ".htm" (nnn its record position in Weights), its
// bracket drawn by WriteBracketText in the frame every web page shares.
#pragma once

#include "core/app/app.h"

namespace reports {

// Writes the index to TextFileName, then each class's page, setting TextFileName to it. False
// when a page could not be written or a read failed (reported): the pages after it are not
// written.
bool WebBracketsIndex(core::App& app);

// The page of the current Weights record to TextFileName; xRef, wrestlers and Results are
// opened through their use counters. False when it was not written (reported).
bool WebBracketPage(core::App& app);

}  // namespace reports
