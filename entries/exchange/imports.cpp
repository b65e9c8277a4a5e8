/*
 * Leads the user through an import: append or replace is asked first, then a file is picked, its
 * partner's name derived, and both files are checked before any record is read. Both formats then
 * meet in ImportPair, which differs only by the reader function and the wording for a repeated
 * team. The chosen option, the dialogs and each check can end the import early, with the pre-entry
 * files untouched until ImportPair writes. Clearing the pre-entry files goes another way, by
 * removing the two files together.
 */
#include "entries/exchange/imports.h"

#include "core/output/output_file_dialogs.h"
#include "core/staged_copy/staged_copy.h"
#include "entries/exchange/files_together.h"
#include "entries/exchange/import_records.h"
#include "entries/exchange/reading_choice_window.h"
#include "ui/window.h"

namespace entries {
namespace {

// Control ids need to be distinct only within their own window, so the importing window below
// starts again at 1.
enum : ui::Id { kOption = 1, kOk, kCancel };

// Each radio carries the option it stands for, so the control's number is the answer itself.
// Append starts selected and Ok is the default button, so accepting the window unchanged deletes
// nothing.
const ui::WindowSpec kSelectOptionWindow{
    .caption = "Select Option",
    .controls = {
        ui::option(kOption, "", {ui::radio(0, "Append to Existing File", AppendToFile),
                                 ui::radio(0, "Replace Existing Data", ReplaceData)})
            .value(int(AppendToFile)),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

enum : ui::Id { kPhase = 1, kName };

const ui::WindowSpec kImportingWindow{
    .caption = "Importing Data ...",
    .controls = {ui::string(kPhase, "", "s40"), ui::string(kName, "", "s40")}};

// The two lines of "Importing Data ...": the phase and the record just written.
class ImportingWindow {
public:
    explicit ImportingWindow(ui::Runtime& rt) : window_(rt, kImportingWindow) { window_.open(); }

    void show(std::string_view phase, std::string_view name)
    {
        // Compared before the new phase is stored, since afterwards the two would always be equal.
        const bool newPhase = window_.valueText(kPhase) != phase;
        window_.setValue(kPhase, ui::Value(phase));
        window_.setValue(kName, ui::Value(name));
        // Painting every record would cost more than writing it.
        if (newPhase || ++shown_ % 64 == 0) window_.display();
    }
    void close() { window_.close(); }

private:
    ui::Window window_;
    // Counts the records shown within a phase, running on from teams to wrestlers. A change of
    // phase paints at once without counting; otherwise every 64th call paints.
    long shown_ = 0;
};

// A count right-aligned in three characters.
std::string count3(long n)
{
    // 7 becomes "  7", while 1234 keeps its four digits. The length is tested before the
    // subtraction because an unsigned result would wrap.
    std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

using PairReader = bool (*)(core::App&, const ExchangePair&, ExchangeRecords&, ExchangeFailure&);

// Gives ReadCsvFiles the signature of a PairReader by adding the window that asks the user how a
// file is to be read.
bool readCsv(core::App& app, const ExchangePair& pair, ExchangeRecords& read, ExchangeFailure& failure)
{
    return ReadCsvFiles(pair, read, failure,
                        [&](const ReadingChoice& choice) { return ChooseFileReading(app, choice); });
}

constexpr std::size_t CutsShown = 8;

// The lines of the closing notice that tell what was cut to fit its field.
std::string cutLines(const std::vector<std::string>& cut)
{
    // Ten cuts give eight lines and then "... and 2 more"; with none the notice gains no heading
    // either.
    if (cut.empty()) return {};
    std::string text = "|Cut to fit their fields:";
    for (std::size_t i = 0; i < cut.size() && i < CutsShown; ++i) text += "|" + cut[i];
    if (cut.size() > CutsShown) text += "|... and " + std::to_string(cut.size() - CutsShown) + " more";
    return text;
}

// What both imports do once the two files are found: read both whole, leave out the teams on
// file, write in one transaction, and tell what was added.
void ImportPair(core::App& app, const ExchangePair& pair, bool replace, PairReader read, const char* onFileEnding)
{
    ExchangeRecords records;
    ExchangeFailure failure;
    if (!read(app, pair, records, failure)) {
        // A reading the user cancelled ends silently; only a real failure is told.
        if (!failure.cancelled) ShowExchangeFailure(app, failure);
        return;
    }
    // A pair of empty files is no roster: with replace it would only empty the pre-entry files.
    if (records.teams.empty() && records.wrestlers.empty()) {
        ShowExchangeNotice(app, "Neither file holds a team or a wrestler: nothing was imported.|" + pair.team.string() +
                                    "|" + pair.wrestler.string());
        return;
    }
    // Opened only after reading is finished, so a question asked by the reader does not appear
    // over it.
    ImportingWindow window(app.rt);
    window.show("Importing Teams", "");
    const auto onFile = [&](const std::string& abbreviation) { ShowExchangeNotice(app, abbreviation + onFileEnding); };
    const auto shown = [&](std::string_view phase, std::string_view name) { window.show(phase, name); };
    ImportCounts counts;
    // Repeated teams must go before the writing, which adds whatever is in the list. Only teams
    // are dropped: the wrestlers of a team already on file are still added.
    if (!DropTeamsOnFile(app, records.teams, replace, onFile, failure) ||
        !WriteImportRecords(app, records, replace, shown, counts, failure)) {
        // Closed before the notice, so no progress window stands behind a failed import.
        window.close();
        ShowExchangeFailure(app, failure);
        return;
    }
    window.close();
    // Tells what was written, so a team left out as a repeat is not in the count.
    app.rt.message("N O T I C E",
                   count3(counts.wrestlers) + " wrestlers added from " + pair.wrestler.string() + "|" +
                       count3(counts.teams) + " teams added from " + pair.team.string() + cutLines(records.cut),
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// Asked only when there is something to append to.
kf::Byte AppendOrReplaceChoice(core::App& app)
{
    // Without a team file there is nothing to ask, and the import runs as a replacement.
    return kf::Session::exists(app.Imp_Team.name()) ? AskAppendOrReplace(app) : kf::Byte(ReplaceData);
}

}  // namespace

kf::Byte AskAppendOrReplace(core::App& app)
{
    ui::Window w(app.rt, kSelectOptionWindow);
    w.open();
    // Only Cancel gives OptionCancelled, and it is tested first; closing the window answers with
    // the selected radio, just as Ok does.
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::OpenWindow)) w.select(kOption);
        if (e.accepted(kCancel)) return OptionCancelled;
        if (e.accepted(kOk) || e.is(ui::EventKind::CloseWindow)) return kf::Byte(w.number(kOption));
    }
}

bool PairFolderWhole(core::App& app, const std::filesystem::path& folder, const std::string& writer)
{
    // Runs before the pair is looked for, since finishing a cut-off move can change which files
    // the folder holds.
    if (core::CopyFailure cut; !core::FinishInterruptedCopy(app.session, folder, cut)) {
        const ExchangeFailure failure = KeyedFileFailure(app, cut.file);
        // Picks the article by the writer's name: "An export into ..." but "A transfer into ...".
        ShowExchangeNotice(app, "A" + std::string(writer == "export" ? "n " : " ") + writer + " into " +
                                    folder.string() + " was interrupted and cannot be finished:|" + failure.error +
                                    "|" + failure.file.string());
        return false;
    }
    return true;
}

void ImportKrvFiles(core::App& app)
{
    const kf::Byte option = AppendOrReplaceChoice(app);
    if (option == OptionCancelled) return;
    const std::filesystem::path chosen =
        core::FileDialogInSubfolder(app, "export", "Team File|*.xtm|Wrestler File|*.xwr", "Select Team File", 0);
    if (chosen.empty()) return;
    const std::optional<ExchangePair> names = PairNamesToRead(chosen);
    if (!names) {
        ShowExchangeNotice(app, "Invalid File Name");
        return;
    }
    // Must come before FoundWithoutCase and the existence checks, which would otherwise judge a
    // folder with a half-moved pair.
    if (!PairFolderWhole(app, chosen.parent_path(), "transfer")) return;
    const ExchangePair pair = FoundWithoutCase(*names);
    // Remembered before the checks below, so the names stay set in the app even when a file turns
    // out to be missing.
    app.KrvTeamFileName = pair.team;
    app.KrvWrestlerFileName = pair.wrestler;
    if (!kf::Session::exists(pair.team)) {
        ShowExchangeNotice(app, "Team file does not exist");
        return;
    }
    if (!kf::Session::exists(pair.wrestler)) {
        ShowExchangeNotice(app, "Wrestler file does not exist");
        return;
    }
    ImportPair(app, pair, option == ReplaceData, ReadPairFiles, " already on import file!");
}

void ImportCsvFiles(core::App& app)
{
    const kf::Byte option = AppendOrReplaceChoice(app);
    if (option == OptionCancelled) return;
    const std::filesystem::path chosen =
        core::FileDialogInSubfolder(app, "export", "Comma Del (CSV)|*.csv|Text File|*.txt", "Select Text File", 0);
    if (chosen.empty()) return;
    // Either file of the pair may be picked: "Roster-wr.csv" and "Roster-tm.csv" both lead to the
    // base "Roster" and so to the same two names.
    const std::optional<ExchangePair> names = CsvNamesToRead(chosen);
    if (!names) {
        ShowExchangeNotice(app, "Invalid File Name");
        return;
    }
    if (!PairFolderWhole(app, chosen.parent_path(), "export")) return;
    // Here too the folder is made whole first, so the spelling is taken from the files as they
    // finally stand.
    const ExchangePair pair = FoundWithoutCase(*names);
    if (!kf::Session::exists(pair.team)) {
        ShowExchangeNotice(app, "Team file: " + pair.team.string() + " does not exist");
        return;
    }
    if (!kf::Session::exists(pair.wrestler)) {
        ShowExchangeNotice(app, "Wrestler file: " + pair.wrestler.string() + " does not exist");
        return;
    }
    // The same steps as for the other format from here on, with the reader that may ask about the
    // text.
    ImportPair(app, pair, option == ReplaceData, readCsv, " already on file!");
}

void ClearImportData(core::App& app)
{
    // Any answer but Ok leaves both files alone.
    if (app.rt.message("Clear Import", "Do you wish to clear IMPORT data files?", ui::Icon::Question,
                       ui::Ok | ui::Cancel, ui::Cancel) != ui::Ok)
        return;
    // Both files are closed before they are moved, since an open file can keep the move from
    // succeeding. The use count is set to 0 with each, so that it agrees with the closed state.
    app.Imp_Team.close();
    app.Imp_Team.useCount = 0;
    app.Imp_Wrs.close();
    app.Imp_Wrs.useCount = 0;
    ExchangeFailure failure;
    FilesTogether together(app, app.Imp_Team.name().parent_path(), "Clear Data");
    // These calls only name the files; nothing leaves the folder before the commit.
    together.remove(app.Imp_Team.name());
    together.remove(app.Imp_Wrs.name());
    // The commit is tried only when begin succeeded, and a failure of either is shown the same
    // way.
    if (!together.begin(failure) || !together.commit(failure)) ShowExchangeFailure(app, failure);
}

}  // namespace entries
