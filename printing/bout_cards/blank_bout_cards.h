// Blank bout cards: full cards with the tournament's name and date and the whole furniture, for
// bouts written in by hand. The frame's Print > Bout Cards > Blank Card.
#pragma once

#include "core/app/app.h"

namespace printing {

// The window "Number copies ...": the count shown (0 to 9999, 1 at first) for OK or the close
// box, 0 for Cancel.
short AskNumberOfCards(core::App& app);

// Asks for the count; for none, nothing is read or written. Otherwise the BoutCard record's
// message and card data are cleared and written, the count of full cards of its placement and
// page print (names only or not; a custom placement has no full card and prints none), each a
// print job of its own (one PDF on the PDF file printer), and the message is put back and
// written. Cancel in a card's progress window ends the run; the message is put back all the
// same. A record that cannot be read or written is reported and nothing prints.
void PrintBlankBoutCards(core::App& app);

}  // namespace printing
