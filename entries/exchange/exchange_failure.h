// How the imports and exports report a refusal or a failed file operation: a beep, then a
// notice that names the error and the file.
#pragma once

#include "core/app/app.h"
#include "textfile/textfile.h"

#include <filesystem>
#include <string>

namespace entries {

struct ExchangeFailure {
    std::string error;  // the error's text and code, or what is wrong with a line
    std::filesystem::path file;
    bool inPlace = false;  // the new files are in place: only the folder's sync after their move failed
    bool cancelled = false;  // the person chose not to go on: nothing to report
};

// The keyed-file layer's current error on `file`; a transaction still open is rolled back.
ExchangeFailure KeyedFileFailure(core::App& app, const std::filesystem::path& file);
ExchangeFailure TextFileFailure(const tf::Error& error, const std::filesystem::path& file);

// A beep, then the text under the caption "N O T I C E" with the single button OK.
void ShowExchangeNotice(core::App& app, const std::string& text);
// The failure's error, then its file, on two lines.
void ShowExchangeFailure(core::App& app, const ExchangeFailure& failure);

}  // namespace entries
