/*
 * Brings a source's records into the pre-entry files in two steps: repeated teams are first taken
 * out of the list in memory, then what remains is written in a single transaction. The first step
 * changes no file, so a failure there needs no undoing.
 */
#include "entries/exchange/import_records.h"

#include "core/app/open_data_file.h"
#include "core/saves/framed_transaction.h"

#include <set>

namespace entries {
namespace {

// Deletes every record of the file; false on a failed read or delete.
bool eraseAll(kf::FileBase& file)
{
    // The result of erase() replaces `e`, so a failed delete ends the loop and is not mistaken for
    // the end of the file.
    int e = file.set();
    while (e == kf::Ok && (e = file.next()) == kf::Ok) e = file.erase();
    return e == kf::NoRecord;
}

}  // namespace

bool DropTeamsOnFile(core::App& app, std::vector<records::TeamLayout>& teams, bool replace,
                     const std::function<void(const std::string& abbreviation)>& onFile, ExchangeFailure& failure)
{
    core::FileUse importTeams(app, app.Imp_Team);
    // Holds upper-case abbreviations of the source's teams so far: of "ABC" and a later "abc" the
    // first is kept and the second reported.
    std::set<std::string> taken;
    std::vector<records::TeamLayout> kept;
    for (const records::TeamLayout& team : teams) {
        const std::string abbreviation = team.ABBRV.str();
        bool onFileAlready = false;
        if (!abbreviation.empty()) {
            onFileAlready = !taken.insert(kf::upper(abbreviation)).second;
            // The file is asked only when appending, and only for an abbreviation not already
            // known as a repeat.
            if (!onFileAlready && !replace) {
                app.Imp_Team.clearBuffer();
                app.Imp_Team.rec.ABBRV = team.ABBRV;
                const int e = app.Imp_Team.get(records::IMT_TMABBRVKEY);
                if (e != kf::Ok && e != kf::NotFound) {
                    failure = KeyedFileFailure(app, app.Imp_Team.name());
                    return false;
                }
                onFileAlready = e == kf::Ok;
            }
        }
        if (onFileAlready)
            onFile(abbreviation);
        else
            kept.push_back(team);
    }
    // Handed over only at the end, so a failed read leaves the caller's list as it was.
    teams = std::move(kept);
    return true;
}

bool WriteImportRecords(core::App& app, const ExchangeRecords& records, bool replace,
                        const std::function<void(std::string_view phase, std::string_view name)>& shown,
                        ImportCounts& counts, ExchangeFailure& failure)
{
    counts = {};
    core::FileUse importTeams(app, app.Imp_Team);
    core::FileUse importWrestlers(app, app.Imp_Wrs);
    // Declared after the two file uses and so destroyed before them, while the files are still in
    // use.
    core::FramedTransaction transaction(app);
    auto failed = [&](kf::FileBase& file) {
        failure = KeyedFileFailure(app, file.name());  // rolls the transaction back
        counts = {};
        return false;
    };
    // Begun before anything is erased, so the old records return if a later add fails.
    if (transaction.begin({&app.Imp_Team, &app.Imp_Wrs}) != kf::Ok) return failed(app.Imp_Team);
    if (replace && !eraseAll(app.Imp_Team)) return failed(app.Imp_Team);
    if (replace && !eraseAll(app.Imp_Wrs)) return failed(app.Imp_Wrs);
    for (const records::TeamLayout& team : records.teams) {
        shown("Importing Teams", team.NAME.view());
        // The whole record is assigned, so nothing of the record before remains in the buffer.
        app.Imp_Team.rec = team;
        if (app.Imp_Team.add() != kf::Ok) return failed(app.Imp_Team);
        ++counts.teams;
    }
    for (const records::WrestlerLayout& wrestler : records.wrestlers) {
        shown("Importing Wrestlers", wrestler.NAME.view());
        app.Imp_Wrs.rec = wrestler;
        if (app.Imp_Wrs.add() != kf::Ok) return failed(app.Imp_Wrs);
        ++counts.wrestlers;
    }
    // The commit covers both files; its failure is reported under the name of Imp_Team.
    if (transaction.commit() != kf::Ok) return failed(app.Imp_Team);
    return true;
}

}  // namespace entries
