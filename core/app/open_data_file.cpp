#include "core/app/open_data_file.h"

#include "core/app/standard_messages.h"
#include "core/staged_copy/staged_copy.h"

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

void OpenDataFile(App& app, kf::FileBase& file)
{
    const std::string name = file.name().string();
    StopOnCutOffCommit(app, file.name().parent_path());
    int e = file.open(kf::Standard);
    if (e == kf::Locked) {
        static_cast<void>(file.send("Recover=10"));  // the open below reports a lock still held
        e = file.open(kf::Standard);
    }
    switch (e) {
    case kf::Ok:
    case kf::AlreadyOpen: return;
    case kf::NoFile: CreateDataFile(app, file); return;
    case kf::BadLayout: ShowStandardMessageFor(app, 1, name); return;
    case kf::BadKeys:
        ShowStandardMessageFor(app, 2, name);
        if (file.buildKeys() != kf::Ok) ShowStandardMessageFor(app, 3, name);
        e = file.open(kf::Standard);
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
