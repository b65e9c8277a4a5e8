/*
 * Turns a file layer's current error into an ExchangeFailure naming the file, and shows such
 * failures as notices.
 */
#include "entries/exchange/exchange_failure.h"

#include "core/app/standard_messages.h"

namespace entries {

ExchangeFailure KeyedFileFailure(core::App& app, const std::filesystem::path& file)
{
    core::SaveFileError(app);
    return {core::TakeErrorText(app), file};
}

ExchangeFailure TextFileFailure(const tf::Error& error, const std::filesystem::path& file)
{
    // A file-system error carries its own text and code, which are told instead of the layer's.
    const std::string text = error.code == tf::FileSystem
                                 ? error.fileText + " (" + std::to_string(error.fileCode) + ")"
                                 : error.text + " (" + std::to_string(error.code) + ")";
    return {text, file};
}

void ShowExchangeNotice(core::App& app, const std::string& text)
{
    app.rt.beep();
    app.rt.message("N O T I C E", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

void ShowExchangeFailure(core::App& app, const ExchangeFailure& failure)
{
    // The bar parts the error from the file, each on its own line.
    ShowExchangeNotice(app, failure.error + "|" + failure.file.string());
}

}  // namespace entries
