#include "printing/brackets/sheet_print_run.h"

#include "core/app/standard_messages.h"
#include "results/points/win_loss_records.h"

#include <array>

namespace printing {
namespace {

using Position = kf::FileBase::Position;

// The tournament files in stream mode while a drawing reads them, which spares a lock per read;
// flushed as soon as the drawing is done, so no other station waits on them while a preview is
// open. A file that cannot stream is read without it.
class DrawingStreams {
public:
    DrawingStreams(core::App& app, bool on) : files_{&app.xRef, &app.Weights, &app.wrestlers, &app.Results}
    {
        for (std::size_t i = 0; i < files_.size(); ++i) streaming_[i] = on && files_[i]->stream() == kf::Ok;
    }
    ~DrawingStreams() { end(); }
    DrawingStreams(const DrawingStreams&) = delete;
    DrawingStreams& operator=(const DrawingStreams&) = delete;

    // The file whose flush failed (its error kept by the layer), or nullptr.
    kf::FileBase* end()
    {
        kf::FileBase* failed = nullptr;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (!streaming_[i]) continue;
            streaming_[i] = false;
            if (files_[i]->flush() != kf::Ok && !failed) failed = files_[i];
        }
        return failed;
    }

private:
    std::array<kf::FileBase*, 4> files_;
    std::array<bool, 4> streaming_{};
};

// The weight classes in list order, by record position; false after message 35.
bool weightClassesInOrder(core::App& app, std::vector<Position>& classes)
{
    app.Weights.clearBuffer();
    int e = app.Weights.set(records::WT_WTNUMBERKEY);
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) classes.push_back(app.Weights.position());
    if (e == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Weights");
    return false;
}

}  // namespace

SheetScratchFile::SheetScratchFile(core::App& app) : app_(app)
{
    kf::FileBase& file = app.ShowBrackets;
    app.ShowBrackets.useCount = 1;
    int e = file.create();
    if (e == kf::Ok) {
        created_ = true;
        e = file.open(kf::Standard);
    }
    if (e == kf::Ok) e = file.stream();
    file.clearBuffer();
    ok_ = e == kf::Ok;
    if (ok_) return;
    // Another station's scratch file stays where it is.
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 30, file.name().string());
}

SheetScratchFile::~SheetScratchFile()
{
    app_.ShowBrackets.close();
    if (created_) static_cast<void>(app_.session.remove(app_.ShowBrackets.name()));  // the next print creates it anew
    app_.ShowBrackets.useCount = 0;
}

bool SheetScratchFile::flush()
{
    if (app_.ShowBrackets.flush() == kf::Ok) return true;
    core::SaveFileError(app_);
    core::ShowStandardMessagePlain(app_, 14);
    return false;
}

SheetDataFiles::SheetDataFiles(core::App& app)
{
    auto take = [&]<class R>(core::DataFile<R>& file, std::optional<core::FileUse>& use) {
        use.emplace(app, file, core::FileUse::Directly);
        if (file.isOpen()) return true;
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, file.name().string());
        return false;
    };
    ok_ = take(app.xRef, slots_) && take(app.Weights, weights_) && take(app.wrestlers, wrestlers_) &&
          take(app.Results, results_);
}

std::optional<std::vector<SheetRun>> DrawWeightClasses(core::App& app, const WeightClassSheet& how)
{
    const records::Weights caller = app.Weights.rec;
    const Position callerAt = app.Weights.position();
    const bool every = app.PrintAllWeights == 1;
    // The won-lost records the sheets show are counted from the results first.
    const bool counted = results::UpdateWinLossRecords(app);
    app.Weights.rec = caller;
    if (!counted) return std::nullopt;

    std::vector<Position> classes;
    if (every && !weightClassesInOrder(app, classes)) {
        app.Weights.rec = caller;
        return std::nullopt;
    }

    std::vector<SheetRun> runs;
    bool drawn = true;
    {
        DrawingStreams streams(app, how.streamed);
        auto drawOne = [&] {
            runs.push_back({app.ShowBrackets.rec.NUM + 1, how.sheetFor(app.Weights.rec)});
            if (how.draw(app) == kf::Ok) return true;
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 14);
            return false;
        };
        if (!every) {
            drawn = drawOne();
        } else {
            for (Position at : classes) {
                if (app.Weights.getAt(at) != kf::Ok) {
                    core::ShowRetrievalError(app, "Weights");
                    drawn = false;
                }
                if (!drawn || !(drawn = drawOne())) break;
            }
        }
        if (kf::FileBase* failed = streams.end(); failed && drawn) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 15, failed->label());
            drawn = false;
        }
    }

    if (!every || callerAt == 0 || app.Weights.getAt(callerAt) != kf::Ok) app.Weights.rec = caller;
    if (!drawn) return std::nullopt;
    return runs;
}

}  // namespace printing
