#include "tourney/leftovers/interrupted_actions.h"

#include "core/app/tourney_deletion.h"
#include "core/app/tourney_numbers.h"
#include "core/staged_copy/staged_copy.h"
#include "keyedfile/leftovers.h"
#include "textfile/textfile.h"
#include "tourney/backup/backup_files.h"
#include "tourney/change_formats/copy_tourney.h"
#include "tourney/format_sample/sample_tourney.h"

namespace tourney {

void CleanUpInterruptedActions(core::App& app)
{
    const std::filesystem::path data = app.dataFolder();
    // A restore killed while it moved the files into place is finished before anything reads
    // them, and the director is told; one that cannot be finished stops the program, which must
    // not read them half restored. One that another station is making now is its own to finish.
    if (core::CommitStateOf(data) != core::CommitState::UnderWay) {
        core::InterruptedCommit found;
        if (core::CopyFailure failure; !core::FinishInterruptedCopy(app.session, data, failure, &found))
            app.rt.halt(UnfinishedCopyText(app, core::CommitTaskOf(data), data, failure) +
                        "|Close the program on every station, then start it again.");
        if (found.found)
            app.rt.message("N O T I C E", FinishedCommitText(found, data), ui::Icon::Exclamation, ui::Ok, ui::Ok);
    }
    // An export's pair moved into place together, and a backup into the program's own backup
    // folder, are whole before anyone reads them; one that cannot be finished now is finished by
    // the next export, import, backup or restore there, which tells why.
    for (const char* folder : {"export", "backup"})
        if (core::CopyFailure failure; !core::FinishInterruptedCopy(app.session, app.ProgramFolder / folder, failure))
            app.session.ok();
    kf::RemoveLeftovers(app.session, data);
    core::FinishPendingTourneys(app);
    core::FinishMarkedDeletions(app);
    // The scratch files of the format sample and of Change Formats hold nothing to keep; one
    // that another program is using stays.
    for (const char* scratch : {SampleWeightsFile, SampleSlotsFile, SampleResultsFile, SampleWrestlersFile,
                                CopyTourneyWrestlerCopy})
        if (kf::Session::exists(data / scratch)) (void)app.session.remove(data / scratch);
    // Nor does the spool of the tournament's verification and the lists, that a killed New
    // Tourney or Change Formats leaves.
    if (kf::Session::exists(app.ShowBrackets.name())) (void)app.session.remove(app.ShowBrackets.name());
    for (const char* folder : {"web", "export"}) tf::RemoveLeftovers(app.ProgramFolder / folder);
    app.session.ok();
}

}  // namespace tourney
