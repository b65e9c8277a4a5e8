#include "entries/exchange/exports.h"

#include "core/output/output_file_dialogs.h"
#include "entries/exchange/export_writing.h"
#include "keyedfile/keyedfile.h"

namespace entries {

std::filesystem::path ChooseExportFile(core::App& app, const std::string& filter)
{
    // Made durably when missing, so the dialog opens where exports belong and a pair told created
    // there keeps its folder through a power cut; if it cannot be made the dialog starts elsewhere.
    static_cast<void>(kf::makeFolders(app.ProgramFolder / "export"));
    constexpr int saveDialog = 1, keepFolder = 2;
    return core::FileDialogInSubfolder(app, "export", filter, "Save Export File", saveDialog | keepFolder);
}

void ShowExportFilesCreated(core::App& app, const std::string& heading, const ExchangePair& pair)
{
    app.rt.message("N O T I C E", heading + "|" + pair.team.string() + "|" + pair.wrestler.string(),
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

void ShowExportFailure(core::App& app, const ExchangeFailure& failure)
{
    // A pair moved into place whose folder could not be synced was created all the same.
    ShowExchangeNotice(app, std::string(failure.inPlace ? "Export Files Created" : "Export Files Not Created") + "|" +
                                failure.error + "|" + failure.file.string());
}

void ExportAllKrv(core::App& app)
{
    const std::filesystem::path chosen = ChooseExportFile(app, "KRV-Team|*.xtm|KRV-Wrestler|*.xwr");
    if (chosen.empty()) return;
    const ExchangePair pair = FoundWithoutCase(PairNamesToWrite(chosen));
    app.KrvTeamFileName = pair.team;
    app.KrvWrestlerFileName = pair.wrestler;
    ExchangeFailure failure;
    if (ExportAllToPair(app, pair, failure))
        ShowExportFilesCreated(app, "Export Files Created:", pair);
    else
        ShowExportFailure(app, failure);
}

void ExportAllCsv(core::App& app)
{
    const std::filesystem::path chosen = ChooseExportFile(app, "Comma Del (CSV)|*.CSV");
    if (chosen.empty()) return;
    const ExchangePair pair = FoundWithoutCase(MakeExportFileNames(chosen));
    ExchangeFailure failure;
    if (ExportAllToCsv(app, pair, failure))
        ShowExportFilesCreated(app, "Export Files Created", pair);
    else
        ShowExportFailure(app, failure);
}

}  // namespace entries
