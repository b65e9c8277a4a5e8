// The card data of one bout, put into the shared BoutCard record before its card prints.
#pragma once

#include "core/app/app.h"

#include <string>

namespace printing {

// The round a bout's card shows, by where the winner of match `match` goes (WT:WA of the
// weight class): "1st Place" or "2nd Place" into place slot 251 by side, "3rd Place",
// "5th Place" or "7th Place" into 252 to 254, else the name of the bout's session; blank for
// a session outside 1 to 32.
std::string BoutCardRoundText(const records::Weights& weight, int match, int session);

// Puts the card data of the bout in the Results buffer into the BoutCard record, read at its
// position, and writes it back (a put: the caller may keep the file streaming). The card data
// are cleared first, so a wrestler or team that cannot be read leaves its fields blank; the
// layout fields and BT:MESSAGE stay as read. A slot holding SlotForfeit shows "Forfeit" alone.
// The caller has made the bout's weight class current (LoadResultWeight) and holds BoutCard,
// Results, Weights, xRef, wrestlers and Team open. False, with the error kept for the
// caller's message, when the record could not be read or written: the file then does not
// hold this bout's card.
[[nodiscard]] bool FillBoutCard(core::App& app);

}  // namespace printing
