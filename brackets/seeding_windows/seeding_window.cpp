// The one pattern of the four seeding windows; what sets them apart is data (SeedingWindowKind).
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/round_robin.h"
#include "brackets/seeding_windows/seeding_window_kinds.h"
#include "brackets/seeding_windows/seeding_windows.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "printing/brackets/print_brackets.h"

#include <optional>
#include <utility>

namespace brackets {
namespace {

using Trigger = SeedingWindowKind::Trigger;

class SeedingWindow {
public:
    SeedingWindow(core::App& app, SeedingGlobals& g, const SeedingWindowKind& kind, int limit)
        : app_(app), g_(g), kind_(kind), limit_(limit), call_(app), seeds_(app, app.Seeds),
          chart_(app, app.ShowBrackets), weights_(app, app.Weights),
          w_(app.rt, SeedingWindowSpec(kind, kind.fixedSize ? 0 : SeedingWindowGrowth(app.Weights.rec.SIZE))),
          pick_(call_, w_, {
              .file = app.Seeds,
              .key = records::SD_SEEDPOS,
              .list = kPickList,
              .row = [&app] {
                  const records::Seeds& s = app.Seeds.rec;
                  return ui::Row{{s.TEAM.str(), s.NAME.str(), s.REC.str(), s.COMMENT.str()}};
              },
          }),
          lines_(call_, w_, {
              .file = app.ShowBrackets,
              .key = records::SHO_SHOWKEY,
              .list = kChartList,
              .row = [&app, &kind] { return SeedingChartRow(kind, app.ShowBrackets.rec); },
          })
    {
        if (kind.opensMisc) misc_.emplace(app, app.Misc);
    }

    void run();

private:
    enum class Action { Set, Undo, ClearAll, Done, Cancel, Exit, Print };
    struct Button {
        ui::Id id;
        Action action;
    };
    static constexpr Button kButtons[] = {
        {kSet, Action::Set},   {kUndo, Action::Undo},     {kClearAll, Action::ClearAll}, {kDone, Action::Done},
        {kCancel, Action::Cancel}, {kExit, Action::Exit}, {kPrint, Action::Print},
    };

    Trigger triggerOf(ui::Id id) const;
    bool usable(ui::Id id) const { return w_.model().isShown(id) && w_.model().isUsable(id); }
    void setButtons();
    // Acts for a button that received the focus or a completed press; false when the window closes.
    bool act(Action action);
    void set();
    void step(kf::Byte action);
    void afterStep();
    void done();
    void print();

    core::App& app_;
    SeedingGlobals& g_;
    const SeedingWindowKind& kind_;
    const int limit_;
    core::Handshake call_;  // first: the files below are given back before the response is set
    core::FileUse seeds_, chart_, weights_;
    std::optional<core::FileUse> misc_;
    ui::Window w_;
    core::BrowseList pick_, lines_;
    bool finished_ = false;
    ui::Id actedOnFocus_ = 0;  // the button that acted on the focus the last click gave it
};

Trigger SeedingWindow::triggerOf(ui::Id id) const
{
    if (kind_.buttonsActOnFocus) return Trigger::OnFocus;
    return id == kSet || id == kCancel ? Trigger::OnPress : Trigger::OnEveryEvent;
}

void SeedingWindow::run()
{
    app_.BracketDisplayMode = 1;
    // The notice tells a reseed (or, in a round robin, always what is seeded).
    w_.setVisible(kNotice, kind_.noticeAlways || app_.Weights.rec.HASSEEDED != records::SeedState::NotSeeded);
    w_.setValue(kClass, app_.Weights.rec.CLASS.str());
    w_.select(kPickList);
    w_.open();
    while (w_.isOpen()) {
        setButtons();
        const ui::Event e = w_.waitEvent();
        if (e.alert(ui::Key::MouseLeft2) && e.control == kPickList) {
            if (usable(kSet)) set();
            continue;
        }
        if (e.is(ui::EventKind::OpenWindow)) {
            pick_.take(e);
            lines_.take(e);
            // The lists start at their first rows, whatever record the preparation wrote last.
            pick_.firstPage();
            lines_.firstPage();
            continue;
        }
        if (e.is(ui::EventKind::CloseWindow)) break;
        // Regaining the focus and a new size refill both lists; their own events stay theirs.
        if (pick_.take(e) || lines_.take(e)) continue;
        if (!e.is(ui::EventKind::Selected) && !e.is(ui::EventKind::Accepted)) continue;
        // A click gives the focus, then the press: the press that completes a click whose
        // focus already acted adds nothing.
        const ui::Id actedOnFocus = std::exchange(actedOnFocus_, 0);
        for (const Button& b : kButtons) {
            if (e.control != b.id) continue;
            const Trigger t = triggerOf(b.id);
            bool acts = false;
            if (e.is(ui::EventKind::Selected)) {
                acts = t != Trigger::OnPress;
                if (acts) actedOnFocus_ = b.id;
            } else if (t == Trigger::OnFocus) {
                // The press only reads the highlighted rows again.
                pick_.makeCurrent();
                lines_.makeCurrent();
            } else {
                acts = t == Trigger::OnPress || (actedOnFocus != b.id && usable(b.id));
            }
            if (acts && !act(b.action)) w_.close();
            break;
        }
    }
}

void SeedingWindow::setButtons()
{
    if (finished_ || !w_.isOpen()) return;
    const bool numbered = g_.NextChartNumber > g_.FirstChartNumber;
    w_.setEnabled(kUndo, numbered);
    w_.setEnabled(kClearAll, numbered);
    w_.setValue(kNumber, int(g_.NextChartNumber));
    if (kind_.manual) {
        const bool open = g_.NextChartNumber <= limit_;
        w_.setVisible(kNumberLabel, open);
        w_.setVisible(kNumber, open);
        w_.setVisible(kPickList, open);
        w_.setEnabled(kSet, open);
        w_.setEnabled(kDone, !open);
        return;
    }
    const int bound = kind_.setBoundIsEntryCount ? g_.SeedEntryCount : limit_;
    const bool open = g_.NextChartNumber <= bound && !pick_.empty();
    w_.setEnabled(kSet, open);
    w_.setVisible(kPickList, open);
    w_.setVisible(kNumber, open);
}

bool SeedingWindow::act(Action action)
{
    switch (action) {
    case Action::Set: set(); return true;
    case Action::Undo: step(ChartAction::Undo); return true;
    case Action::ClearAll: step(ChartAction::ClearAll); return true;
    case Action::Done: done(); return true;
    case Action::Print: print(); return false;
    case Action::Cancel:
    case Action::Exit: return false;
    }
    return true;
}

void SeedingWindow::set()
{
    // The entry is read again from Seeds by its position: the buffer is what the step places.
    if (pick_.makeCurrent())
        step(ChartAction::Set);
    else
        afterStep();
}

void SeedingWindow::step(kf::Byte action)
{
    if (kind_.seedSteps)
        SeedChartStep(app_, g_, action);
    else
        PositionChartStep(app_, g_, action, limit_);
    afterStep();
}

// The next number is chosen from the top of the pick list, with the focus back in it, so that
// each press of a button acts once.
void SeedingWindow::afterStep()
{
    if (!w_.isOpen()) return;
    w_.select(kPickList);
    pick_.firstPage();
    lines_.refill();
}

void SeedingWindow::done()
{
    bool stored = false;
    switch (kind_.done) {
    case SeedingWindowKind::Done::AutoSeed: stored = FinishAutoSeed(app_, g_); break;
    case SeedingWindowKind::Done::SeedChart: stored = FinishSeedChart(app_, g_); break;
    case SeedingWindowKind::Done::PositionChart:
        stored = PositionChartStep(app_, g_, ChartAction::Done, limit_);
        break;
    case SeedingWindowKind::Done::RoundRobin: stored = FinishRoundRobin(app_, g_); break;
    }
    if (!stored || !w_.isOpen()) return;  // reported: the window stays seeding
    finished_ = true;
    pick_.firstPage();
    lines_.refill();
    for (ui::Id id : {kSet, kUndo, kClearAll, kDone, kCancel, kPickList}) w_.hide(id);
    w_.disable(kPickList);
    for (ui::Id id : {kExit, kPrint}) {
        w_.unhide(id);
        w_.enable(id);
    }
}

// The bracket sheet of the weight class as it is now stored, on the screen's variant. It
// makes its own ShowBrackets: the chart's goes first.
void SeedingWindow::print()
{
    app_.ShowBrackets.close();
    static_cast<void>(app_.session.remove(app_.ShowBrackets.name()));  // the print creates its own over it
    app_.ShowBrackets.useCount = 0;
    app_.PrintAllWeights = 0;
    printing::PrintBrackets(app_, 1);
}

}  // namespace

void SeedAutomatic(core::App& app, SeedingGlobals& g)
{
    SeedingWindow(app, g, AutomaticSeedingKind, core::FormatBracketSize(app)).run();
}

void SeedManualBySeed(core::App& app, SeedingGlobals& g, int limit)
{
    SeedingWindow(app, g, ManualBySeedKind, limit).run();
}

void SeedManualByPosition(core::App& app, SeedingGlobals& g, int limit)
{
    SeedingWindow(app, g, ManualByPositionKind, limit).run();
}

void SetLastRoundPairs(core::App& app, SeedingGlobals& g)
{
    SeedingWindow(app, g, LastRoundPairsKind, app.Weights.rec.SIZE).run();
}

}  // namespace brackets
