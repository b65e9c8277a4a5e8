#include "brackets/builders/match_records.h"
#include "brackets/builders/tourney_builders.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/app/tourney_numbers.h"
#include "ui/progress_window.h"

namespace brackets {
namespace {

// "Creating Copy ...": the step in words and one bar.
class CopyProgress {
public:
    explicit CopyProgress(ui::Runtime& rt)
        : window_(rt, "Creating Copy ...", "Creating Teams", ui::ProgressWindow::Options{.cancel = false, .bar = true})
    {
        window_.open();
        window_.display();
    }
    void show(const std::string& step, int percent)
    {
        if (step == step_ && percent == percent_) return;
        step_ = step;
        percent_ = percent;
        window_.setText(step);
        window_.setPercent(percent);
        window_.display();
    }
    // A step whose own 0..100 fills the bar from `from` to `to`.
    StepProgress between(std::string step, int from, int to)
    {
        return [this, step, from, to](int percent) { show(step, from + (to - from) * percent / 100); };
    }

private:
    ui::ProgressWindow window_;
    std::string step_;
    int percent_ = -1;
};

// A file that could not be made, opened or written: message 30 naming it. False, for the caller
// to return.
bool failed(core::App& app, const char* file)
{
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 30, file);
    return false;
}

// A record that could not be read: message 35 naming its file. False, for the caller to return.
bool readFailed(core::App& app, const char* label)
{
    core::ShowRetrievalError(app, label);
    return false;
}

bool createAndOpen(core::App& app, kf::FileBase& f)
{
    f.close();
    if (f.create() == kf::Ok && f.open(kf::Standard) == kf::Ok) return true;
    return failed(app, f.name().string().c_str());
}

// Moves the old tournament's wrestlers into the new weight classes through the pre-entry
// wrestler file: a copy of it, written beside the real one under its pending name (Imp_Wrs
// names it meanwhile), which keeps what the pre-entry file held and takes the old wrestlers
// after it. Only the old wrestlers are placed. Sets `leftOver` when some of them could not be.
bool distributeCopiedWrestlers(core::App& app, const BracketSummary& summary, short number,
                               const std::filesystem::path& preEntryWrestlers, bool& leftOver,
                               const StepProgress& progress)
{
    auto& imp = app.Imp_Wrs;
    auto& wrs = app.wrestlers;
    imp.close();
    imp.useCount = 0;
    if (kf::Session::exists(preEntryWrestlers)) {
        if (app.session.copy(preEntryWrestlers, imp.name()) != kf::Ok ||
            imp.open(kf::Standard) != kf::Ok)
            return failed(app, imp.name().string().c_str());
    } else if (!createAndOpen(app, imp)) {
        return false;
    }
    if (imp.stream() != kf::Ok) return failed(app, imp.name().string().c_str());
    // Record positions are never reused: the old wrestlers are those from the first one added.
    kf::FileBase::Position firstCopied = 0;
    long copied = 0, placed = 0;

    // Every wrestler of the old tournament, byes left out, goes to the pre-entry file first.
    wrs.close();
    if (wrs.open(kf::Standard) != kf::Ok) return failed(app, wrs.name().string().c_str());
    static_cast<void>(wrs.set());  // the walk's next() reports a file it cannot walk
    int e;
    while ((e = wrs.next()) == kf::Ok) {
        if (records::IsByeName(wrs.rec.NAME.view())) continue;
        imp.rec = wrs.rec;
        kf::clearGroup(imp.rec, "SEEDING");
        if (!AddChecked(app, imp)) return false;
        if (copied++ == 0) firstCopied = imp.position();
    }
    if (e != kf::NoRecord) return readFailed(app, "wrestlers");
    progress(10);

    wrs.close();
    wrs.setName(core::PendingFileName(core::TourneyFilePath(app, "wrs", number), number));
    if (!createAndOpen(app, wrs) || wrs.stream() != kf::Ok) return false;
    for (std::size_t i = 0; i < summary.weights.size(); ++i) {
        const WeightBracket& w = summary.weights[i];
        std::vector<kf::FileBase::Position> found;
        static_cast<void>(imp.set());  // the walk's next() reports a file it cannot walk
        while ((e = imp.next()) == kf::Ok)
            if (copied > 0 && imp.position() >= firstCopied && imp.rec.WEIGHT == w.cls)
                found.push_back(imp.position());
        if (e != kf::NoRecord) return readFailed(app, "Imp_Wrs");
        const long capacity = w.size - w.forcedByes;
        long byes = capacity;
        if (long(found.size()) <= capacity) {
            for (kf::FileBase::Position p : found) {
                if (imp.getAt(p) != kf::Ok) return readFailed(app, "Imp_Wrs");
                wrs.rec = imp.rec;
                kf::clearGroup(wrs.rec, "SEEDING");
                if (!AddChecked(app, wrs)) return false;
                if (imp.erase() != kf::Ok) {
                    core::SaveFileError(app);
                    core::ShowStandardMessageFor(app, 17, "Imp_Wrs");
                    return false;
                }
                ++placed;
            }
            byes -= long(found.size());
        }
        for (long b = 0; b < byes; ++b)
            if (!AddByeWrestler(app, w, "")) return false;
        progress(10 + int((i + 1) * 90 / summary.weights.size()));
    }
    if (wrs.flush() != kf::Ok) return failed(app, wrs.name().string().c_str());
    // The staged file stays in its stream until every placed wrestler is taken out of it:
    // one commit, not one per wrestler.
    if (imp.flush() != kf::Ok) return failed(app, imp.name().string().c_str());

    // What stays in the pre-entry file can be placed later.
    leftOver = placed < copied;
    if (leftOver && imp.pack() != kf::Ok) return failed(app, imp.name().string().c_str());
    if (imp.close() != kf::Ok) return failed(app, imp.name().string().c_str());
    return true;
}

}  // namespace

bool BuildTourneyFiles(core::App& app, [[maybe_unused]] const std::string& nnn, short start)
{
    // The number is MIS:TOURNEYNUM, which names the files; nnn is its text as the window shows it.
    const short number = app.Misc.rec.TOURNEYNUM;
    ui::BusyCursor busy(app.rt);
    CopyProgress progress(app.rt);

    // Checked before anything is copied, so a refusal leaves nothing of the new tournament.
    progress.show("Determining # Matches", 0);
    BracketSummary summary;
    if (CollectWeightBrackets(app, ForcedByes::Every, summary) != kf::Ok) return readFailed(app, "Weights");
    progress.show("Determining # Matches", 10);
    auto matches = CheckBuildable(app, summary, start);
    if (!matches) return false;

    // The teams come over whole, scores and comments included.
    app.Team.close();
    const std::filesystem::path newTeams = core::PendingFileName(core::TourneyFilePath(app, "tm", number), number);
    bool built = app.session.copy(app.Team.name(), newTeams) == kf::Ok || failed(app, newTeams.string().c_str());
    if (built) app.Team.setName(newTeams);

    // The new pre-entry wrestler file is written beside the real one under its pending name and
    // moves into place with the copy's files.
    const std::filesystem::path preEntryWrestlers = app.Imp_Wrs.name();
    const std::filesystem::path stagedWrestlers = core::PendingFileName(preEntryWrestlers, number);
    app.Imp_Wrs.close();
    app.Imp_Wrs.setName(stagedWrestlers);
    bool leftOver = false;
    built = built && distributeCopiedWrestlers(app, summary, number, preEntryWrestlers, leftOver,
                                               progress.between("Creating Wrestlers", 15, 50));
    if (built) {
        app.Results.close();
        app.xRef.close();
        app.Results.setName(core::PendingFileName(core::TourneyFilePath(app, "rtl", number), number));
        app.xRef.setName(core::PendingFileName(core::TourneyFilePath(app, "xr", number), number));
        built = createAndOpen(app, app.Results) && createAndOpen(app, app.xRef) && app.Results.stream() == kf::Ok &&
                app.xRef.stream() == kf::Ok &&
                CreateMatchRecords(app, summary, *matches, progress.between("Creating Results", 55, 90),
                                   progress.between("Creating Results", 90, 100));
        for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Results), static_cast<kf::FileBase*>(&app.xRef)})
            if (built && f->flush() != kf::Ok) built = failed(app, f->name().string().c_str());
    }
    core::SetPendingTourneyFileNames(app, number);
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.wrestlers, &app.Team, &app.xRef, &app.Results,
                                                                &app.Imp_Team, &app.Imp_Wrs})
        f->close();
    app.wrestlers.useCount = app.Team.useCount = app.xRef.useCount = app.Results.useCount = 0;
    app.Imp_Team.useCount = app.Imp_Wrs.useCount = 0;
    app.Imp_Wrs.setName(preEntryWrestlers);
    // Nothing left over: the pre-entry file stays as it is.
    if (built && !leftOver) static_cast<void>(app.session.remove(stagedWrestlers));  // scratch: the next build replaces it
    if (!built) {
        // What was made of the new tournament goes again; its weight classes are the caller's,
        // and the pre-entry files are as they were. A file that stays is made anew by the next
        // build.
        for (const char* stem : {"tm", "wrs", "rtl", "xr"})
            if (const auto made = core::PendingFileName(core::TourneyFilePath(app, stem, number), number);
                kf::Session::exists(made))
                static_cast<void>(app.session.remove(made));  // pending files left are removed at the next start
        if (kf::Session::exists(stagedWrestlers)) static_cast<void>(app.session.remove(stagedWrestlers));
    }
    if (built && leftOver)
        app.rt.message("N O T I C E !!", "Wrestlers remain in Import File", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return built;
}

}  // namespace brackets
