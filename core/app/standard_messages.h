// The numbered message catalogue through which procedures report file failures, refused
// requests and the standard confirmations of forms and lists.
#pragma once

#include "core/app/app.h"

#include <string>

namespace core {

// Shows message `number` with main text t1 and second text t2; returns the button pressed.
// Messages 1, 3, 4 and 5, and message 2 answered No, end the program after their answer.
// A number the catalogue does not hold shows nothing and returns 0.
long ShowStandardMessage(App& app, long number, const std::string& t2, const std::string& t1);
long ShowStandardMessageFor(App& app, long number, const std::string& t1);
long ShowStandardMessagePlain(App& app, long number);
// The same with a line of detail below the message's text: what was done and what is kept.
long ShowStandardMessageWith(App& app, long number, const std::string& t1, const std::string& t2,
                             const std::string& detail);

// Keeps the keyed-file layer's current error for the next message, then rolls back an open
// transaction. Call it right after a failed file operation.
void SaveFileError(App& app);

// A record of the file labelled `fileLabel` that could not be read: the error kept and an open
// transaction rolled back (SaveFileError), then message 35 naming the file.
void ShowRetrievalError(App& app, const std::string& fileLabel);

// The error text a message shows (at most 150 characters): the kept error, else the layer's
// current one. Empties the kept error.
std::string TakeErrorText(App& app);

}  // namespace core
