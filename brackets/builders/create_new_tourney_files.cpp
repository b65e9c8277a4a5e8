/*
 * Builds the team, wrestler, result and cross-reference files of a new tournament from its weight
 * classes. The classes are summarised and checked first; then the four files are created empty and
 * filled in order: teams, bye wrestlers, matches. A team tournament reads its teams back to make
 * the wrestlers, so that order must hold. A failure once creation has begun removes all four
 * files.
 */
#include "brackets/builders/match_records.h"
#include "brackets/builders/tourney_builders.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "ui/window.h"

#include <cstdio>
#include <map>

namespace brackets {
namespace {

// The bars must stay consecutive: windowSpec loops from kInitial to kSlots, indexes its labels by
// bar - kInitial and gives each prompt the id kLabels + bar, 11 to 15.
enum : ui::Id { kInitial = 1, kTeam, kWrestlers, kResults, kSlots, kPct, kLabels = 10 };

// "Creating Tourney ...": a bar for each step and the percentage of the one in progress.
class CreatingProgress {
public:
    explicit CreatingProgress(ui::Runtime& rt) : window_(rt, windowSpec()) { window_.open(); }

    void step(ui::Id bar, int percent)
    {
        // Repeated percentages cost no redraw. A bar not yet in the map reads as 0, so a first
        // call with 0 draws nothing either.
        if (percent == shown_[bar]) return;
        shown_[bar] = percent;
        window_.setValue(bar, ui::Value(percent));
        window_.setValue(kPct, ui::Value(double(percent)));
        window_.display();
    }
    StepProgress of(ui::Id bar)
    {
        // The callback keeps a pointer to this object and must not outlive it.
        return [this, bar](int percent) { step(bar, percent); };
    }

private:
    static ui::WindowSpec windowSpec()
    {
        ui::WindowSpec s{.caption = "Creating Tourney ..."};
        const char* labels[] = {"Initial:", "Team:", "Wrestlers:", "Results:", "X-Reference:"};
        for (ui::Id bar = kInitial; bar <= kSlots; ++bar) {
            s.controls.push_back(ui::prompt(kLabels + bar, labels[bar - kInitial]));
            s.controls.push_back(ui::progress(bar, 0, 100));
        }
        s.controls.push_back(ui::string(kPct, "Pct:", "n5.1"));
        return s;
    }

    ui::Window window_;
    std::map<ui::Id, int> shown_;
};

std::string twoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

bool createTeams(core::App& app, int count, CreatingProgress& progress)
{
    for (int n = 1; n <= count; ++n) {
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Team " + twoDigits(n);
        app.Team.rec.ABBRV = "T" + twoDigits(n);
        if (!AddChecked(app, app.Team)) return false;
        progress.step(kTeam, n * 100 / count);
    }
    return true;
}

bool createByeWrestlers(core::App& app, const BracketSummary& summary, CreatingProgress& progress)
{
    if (app.Misc.rec.OPENTRNY != 0) {
        for (std::size_t i = 0; i < summary.weights.size(); ++i) {
            const WeightBracket& w = summary.weights[i];
            // Lines with a forced bye get no wrestler record: 64 lines with 4 forced byes make 60.
            // Round robins have none counted here, so they get one record per line.
            for (int line = 0; line < w.size - w.forcedByes; ++line)
                if (!AddByeWrestler(app, w, "")) return false;
            progress.step(kWrestlers, int((i + 1) * 100 / summary.weights.size()));
        }
        return true;
    }
    // A team tournament: every team has one line in every weight class.
    std::vector<std::string> teams;
    app.Team.clearBuffer();
    // A failed set() skips the loop and, like a failed read, ends in the check below; NoRecord,
    // the normal end of the walk, is what passes.
    int e = app.Team.set(records::TM_TMABBRVKEY);
    while (e == kf::Ok && (e = app.Team.next()) == kf::Ok) teams.push_back(app.Team.rec.ABBRV.str());
    if (e != kf::NoRecord) {  // a team read that fails is no team tournament without lines
        core::ShowRetrievalError(app, "Team");
        return false;
    }
    for (std::size_t t = 0; t < teams.size(); ++t) {
        for (const WeightBracket& w : summary.weights)
            if (!AddByeWrestler(app, w, teams[t])) return false;
        progress.step(kWrestlers, int((t + 1) * 100 / teams.size()));
    }
    return true;
}

}  // namespace

bool CreateNewTourneyFiles(core::App& app, short start)
{
    core::FileUse weights(app, app.Weights);
    BracketSummary summary;
    if (CollectWeightBrackets(app, ForcedByes::EliminationOnly, summary) != kf::Ok) {
        core::ShowRetrievalError(app, "Weights");
        return false;
    }
    // No file has been created or emptied yet, so a refusal here leaves what is on disk as it was.
    auto matches = CheckBuildable(app, summary, start);
    if (!matches) return false;

    ui::BusyCursor busy(app.rt);
    kf::FileBase* made[] = {&app.Results, &app.Team, &app.wrestlers, &app.xRef};
    auto removeMade = [&] {
        for (kf::FileBase* f : made) {
            f->close();
            static_cast<void>(app.session.remove(f->name()));  // a file half made is made anew by the next build
        }
    };
    for (kf::FileBase* f : made) {
        f->close();
        if (f->create() != kf::Ok || f->open(kf::Standard) != kf::Ok || f->stream() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 30, f->name().string());
            removeMade();
            return false;
        }
    }
    CreatingProgress progress(app.rt);
    progress.step(kInitial, 100);
    // The chain stops at the first step that fails. An open tournament leaves Team empty;
    // otherwise there are as many teams as the largest bracket has lines.
    bool built = (app.Misc.rec.OPENTRNY != 0 || createTeams(app, summary.largestSize, progress)) &&
                 createByeWrestlers(app, summary, progress) &&
                 CreateMatchRecords(app, summary, *matches, progress.of(kResults), progress.of(kSlots));
    // Streamed writes may fail as late as the flush or the close, so both can still turn success
    // into failure; clearing built keeps it to one message.
    for (kf::FileBase* f : made) {
        if (built && f->flush() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 14);
            built = false;
        }
    }
    for (kf::FileBase* f : made) {
        if (f->close() != kf::Ok && built) {
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 14);
            built = false;
        }
    }
    // The files were opened directly, not through FileUse, so their use counts are set to match
    // the closed state.
    app.Results.useCount = app.Team.useCount = app.wrestlers.useCount = app.xRef.useCount = 0;
    if (!built) removeMade();
    return built;
}

}  // namespace brackets
