#include "core/app/open_data_file.h"

#include "core/app/standard_messages.h"
#include "core/staged_copy/staged_copy.h"
#include "keyedfile/fields.h"

namespace core {

void CreateDataFile(App& app, kf::FileBase& file)
{
    // A folder that cannot be made fails the create, which says so.
    static_cast<void>(kf::makeFolders(file.name().parent_path()));
    if (file.create() != kf::Ok) ShowStandardMessageFor(app, 4, file.name().string());
    if (file.open(kf::Standard) == kf::Ok) return;
    ShowStandardMessageFor(app, 5, file.name().string());
}

void StopOnCutOffCommit(App& app, const std::filesystem::path& folder)
{
    const CommitState state = CommitStateOf(folder);
    if (state == CommitState::None) return;
    const std::string task = CommitTaskOf(folder);
    const std::string what = (task == "restore" ? "A restore into " : "A " + task + " in ") + folder.string();
    app.rt.halt(state == CommitState::UnderWay
                    ? what + " is under way on another station.|Start the program again when it has finished."
                    : what + " was interrupted.|Start the program again: its start finishes it.");
}

namespace {

// A file another station or program holds (or one that the mend of a commit cut off in it
// needs) is no disk error: the director is told which file is held, as the layer names it, and
// tries again once it is free; Cancel ends the program.
bool retriedOnceFree(App& app, const std::string& name)
{
    const std::string text = "File (" + std::string(kf::clip(name)) +
                             ") could not be opened.  Error: " + TakeErrorText(app) +
                             ".|Press Retry when the station or program that holds it has let it go, or Cancel to end "
                             "this application.";
    // No file stays locked for other stations while the director reads the message.
    app.session.releaseReads();
    return app.rt.message("File In Use", text, ui::Icon::Exclamation, ui::Retry | ui::Cancel, ui::Retry) == ui::Retry;
}

// The open, waiting for a lock as "Recover=10" asks once one was met, and again on Retry while
// the file is held.
int openWhenFree(App& app, kf::FileBase& file)
{
    int e = file.open(kf::Standard);
    if (e == kf::Locked) {
        static_cast<void>(file.send("Recover=10"));  // the open below reports a lock still held
        e = file.open(kf::Standard);
    }
    while (e == kf::Locked) {
        if (!retriedOnceFree(app, file.name().string())) app.rt.halt("File In Use!");
        e = file.open(kf::Standard);
    }
    return e;
}

}  // namespace

void OpenDataFile(App& app, kf::FileBase& file)
{
    const std::string name = file.name().string();
    StopOnCutOffCommit(app, file.name().parent_path());
    int e = openWhenFree(app, file);
    switch (e) {
    case kf::Ok:
    case kf::AlreadyOpen: return;
    case kf::NoFile: CreateDataFile(app, file); return;
    case kf::BadLayout: ShowStandardMessageFor(app, 1, name); return;
    case kf::BadKeys:
        ShowStandardMessageFor(app, 2, name);
        if (file.buildKeys() != kf::Ok) ShowStandardMessageFor(app, 3, name);
        e = openWhenFree(app, file);
        break;
    default: break;
    }
    if (e != kf::Ok && e != kf::AlreadyOpen) {
        ShowStandardMessageFor(app, 30, name);
        app.rt.halt("Disk Error");
    }
}

FileUse::FileUse(App& app, kf::FileBase& file, long& useCount, How how) : file_(&file), useCount_(&useCount)
{
    if (useCount == 0) {
        if (how == Opened)
            OpenDataFile(app, file);
        else
            static_cast<void>(file.open(kf::Standard));  // a Directly file leaves its failure to the reads
    }
    ++useCount;
}

void FileUse::release()
{
    if (!useCount_) return;
    if (*useCount_ > 0 && --*useCount_ == 0) file_->close();
    useCount_ = nullptr;
}

}  // namespace core
