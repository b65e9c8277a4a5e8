/*
 * Runs the two place winner exports from the first question to the closing message. Each asks for
 * places and identifier, then for a file name, has the season records recounted, and only then
 * hands the pair of files to its writer. AskPlacesToExport answers through its two reference
 * arguments, and 0 places is the sign to stop. The writer's result decides whether the created
 * files or the failure is shown.
 */
#include "entries/exchange/place_exports.h"

#include "entries/exchange/export_writing.h"
#include "entries/exchange/exports.h"
#include "results/points/win_loss_records.h"
#include "ui/progress_window.h"

namespace entries {
namespace {

enum : ui::Id { kIdentifier = 1, kPlaces, kPlaceExportOk, kPlaceExportCancel };

const ui::WindowSpec kPlacesWindow{
    .caption = "Number of places to export ...",
    .controls = {
        ui::entry(kIdentifier, "Tourney Identifier:", "s15"),
        ui::spin(kPlaces, "Number of Places:", "n1", 1, 8, 1).value(4),
        ui::button(kPlaceExportOk, "Ok").defaultButton(),
        ui::button(kPlaceExportCancel, "Cancel"),
    }};

}  // namespace

void AskPlacesToExport(core::App& app, kf::Byte& places, std::size_t length, std::string& identifier)
{
    ui::Window w(app.rt, kPlacesWindow);
    w.open();
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::OpenWindow)) w.select(kIdentifier);
        // Both arguments stay untouched here, so a caller has to preset places to 0, as both
        // exports do, for the close box to count as a cancel.
        if (e.is(ui::EventKind::CloseWindow)) return;
        if (e.accepted(kPlaceExportCancel)) {
            places = 0;
            identifier.clear();
            return;
        }
        if (!e.accepted(kPlaceExportOk)) continue;
        // Clipped before the test, so that an identifier of nothing but blanks is refused as
        // empty.
        const std::string typed(kf::clip(w.valueText(kIdentifier)));
        const double number = w.number(kPlaces);
        if (typed.empty()) {
            app.rt.beep();
            app.rt.message("N O T I C E", "Identifier cannot be blank!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
            w.select(kIdentifier);
        } else if (number < 1) {
            app.rt.beep();
            app.rt.message("N O T I C E", "# Places cannot be zero!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
            w.select(kPlaces);
        } else {
            // Capped before it is narrowed to a byte: 9 becomes 8, the last place that PlaceText
            // has a text for.
            places = kf::Byte(std::min(8.0, number));
            identifier = std::string(text::prefix(typed, length));
            return;
        }
    }
}

void ExportPlaceWinnersKrv(core::App& app)
{
    kf::Byte places = 0;
    std::string identifier;
    // With 15 characters of identifier, the five that PairPlaceComment puts in front make 20,
    // which fits the 25 of the wrestler's comment.
    AskPlacesToExport(app, places, 15, identifier);
    if (places == 0) return;
    const std::filesystem::path chosen = ChooseExportFile(app, "KRV|*.xtm|KRV (2)|*.xwr");
    if (chosen.empty()) return;
    // The winners' season records take in this tournament's wins and losses, recounted
    // first; a recount that fails has said so and nothing is written.
    if (!results::UpdateWinLossRecords(app)) return;
    const ExchangePair pair = FoundWithoutCase(PairNamesToWrite(chosen));
    // Both names are set before the write, so they stay in app even when the export fails.
    app.KrvTeamFileName = pair.team;
    app.KrvWrestlerFileName = pair.wrestler;
    ExchangeFailure failure;
    bool written = false;
    {
        // The inner block ends the wait cursor and the progress window before either closing
        // message opens.
        ui::BusyCursor busy(app.rt);
        ui::ProgressWindow progress(app.rt, "Progress ...", "Moving Data to Export Files",
                                    ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 30});
        progress.open();
        progress.display();
        const auto shown = [&](long done, long total) {
            // An empty total counts as done, which also avoids a division by zero; 30 of 120 shows
            // 25.
            progress.setPercent(total > 0 ? int(done * 100 / total) : 100);
            progress.display();
        };
        written = ExportPlaceWinnersToPair(app, pair, places, identifier, shown, failure);
    }
    if (written)
        ShowExportFilesCreated(app, "Export Files Created:", pair);
    else
        ShowExportFailure(app, failure);
}

void ExportPlaceWinnersCsv(core::App& app)
{
    kf::Byte places = 0;
    std::string identifier;
    AskPlacesToExport(app, places, 30, identifier);
    if (places == 0) return;
    const std::filesystem::path chosen = ChooseExportFile(app, "Comma Del (CSV)|*.CSV");
    if (chosen.empty()) return;
    const ExchangePair pair = FoundWithoutCase(MakeExportFileNames(chosen));
    ExchangeFailure failure;
    bool written = false;
    {
        // The wait cursor shows from the recount on.
        ui::BusyCursor busy(app.rt);
        // Returning from inside the block still ends the wait cursor, since its destructor runs.
        // The other export recounts before its cursor and progress window exist.
        if (!results::UpdateWinLossRecords(app)) return;
        written = ExportPlaceWinnersToCsv(app, pair, places, identifier, failure);
    }
    if (written)
        ShowExportFilesCreated(app, "Export Files Created", pair);
    else
        ShowExportFailure(app, failure);
}

}  // namespace entries
