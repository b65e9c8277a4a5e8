#include "roster/tourney_ids/transfer_files.h"

#include "core/app/standard_messages.h"
#include "core/staged_copy/staged_copy.h"
#include "roster/tourney_ids/tourney_pair.h"

namespace roster {
namespace {

void showCopyFailure(RosterState& s, const core::CopyFailure& failure)
{
    const kf::Error& e = failure.error;
    s.app.keptError = core::KeptError{e.code, e.text, e.fileCode, e.fileText};
    std::string text = "The files were not transferred.|" + failure.file.string() + "|" + core::TakeErrorText(s.app);
    if (!failure.keptIn.empty()) text += "|" + core::KeptFilesText(failure);
    s.app.rt.message("E R R O R", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The copy's name in the folder: the pair's own spelling; an older file there under another
// spelling of it goes when the copies are put in place, so one spelling is left.
std::string copyName(const core::FolderNames& folder, core::StagedCopy& staged, const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::filesystem::path older = folder.find(name);
    if (older.filename() != name && kf::Session::exists(older)) staged.leaveOut(older.filename().string());
    return name;
}

}  // namespace

void TransferFiles(RosterState& s)
{
    const std::optional<PairNames> names = TourneyPairNames(s, s.BoundTourneyId);
    if (!names) {
        ShowTourneyIdFault(s, s.BoundTourneyId);
        return;
    }
    const std::optional<std::filesystem::path> chosen =
        s.app.rt.chooseFolder(ui::FolderDialog{"Select Transfer Location", s.app.ProgramFolder});
    if (!chosen || chosen->empty()) return;
    const std::filesystem::path folder = *chosen;
    if (sameFolder(folder, s.app.ProgramFolder)) {
        s.app.rt.beep();
        s.app.rt.message("N O T I C E",
                         "The files are already in this folder: it is the program folder.|Choose another folder to "
                         "transfer them to.",
                         ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return;
    }
    core::StagedCopy staged(s.app.session, folder, "transfer");
    // An earlier transfer cut off inside its commit is finished first: the names are read from
    // the pair it left whole.
    bool copied = staged.begin();
    const core::FolderNames there(folder);
    for (const std::filesystem::path& file : {names->wrestlers, names->team})
        copied = copied && staged.copy(file, copyName(there, staged, file));
    if (!copied || !staged.commit()) {
        showCopyFailure(s, staged.failure());
        return;
    }
    s.app.rt.message("N O T I C E", "Files Transferred to:|" + folder.string(), ui::Icon::Information, ui::Ok, ui::Ok);
}

}  // namespace roster
