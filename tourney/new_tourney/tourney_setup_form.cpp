/*
 * Runs the setup window as one event loop. The constructor binds controls to record fields and the
 * two lists; run() lets prepare() refuse the start, then offers each event to the weight list,
 * next to the format list, and passes it to handle() only when neither takes it. Typed values
 * reach their variables through store(), and display() writes the variables back to the controls
 * after each event that leaves the form running. The derived form sets created_, which is what
 * run() returns.
 */
#include "tourney/new_tourney/tourney_setup_form.h"

#include "brackets/builders/bout_numbering.h"
#include "tourney/format_sample/sample_tourney.h"
#include "tourney/weights/update_weight_class.h"

namespace tourney {

// Members initialise in the header's declaration order, not in the order written here: call_ and
// w_ must stay declared above the two lists, which take them as arguments.
TourneySetupForm::TourneySetupForm(core::App& a, const ui::WindowSpec& window, short number,
                                   kf::Byte classification, bool withKind)
    : app(a),
      number_(number),
      call_(a),
      formats_(a, a.Formats),
      misc_(a, a.Misc),
      weights_(a, a.Weights),
      w_(a.rt, window),
      classification_(classification),
      weightList_(call_, w_, {
          .file = a.Weights,
          .key = records::WT_WTNUMBERKEY,
          .list = kWeightList,
          .row = [&a] { return ui::Row{{a.Weights.rec.CLASS.str(), a.Weights.rec.FORMATNAME.str()}}; },
          .buttons = {{kInsert, core::InsertRecord, UpdateWeightClass},
                      {kChange, core::ChangeRecord, UpdateWeightClass},
                      {kDelete, core::DeleteRecord, UpdateWeightClass},
                      {kUp, core::ChangeRecord, {}},
                      {kDown, core::ChangeRecord, {}}},
          .menu = {kInsert, kChange, kDelete},
      }),
      formatList_(call_, w_, {
          .file = a.Formats,
          .key = records::RND_FORMATKEY,
          .list = kFormatList,
          .row = [&a] { return ui::Row{{a.Formats.rec.NAME.str()}}; },
          .buttons = {{kSetAll, core::ChangeRecord, {}}, {kSample, core::ChangeRecord, {}}},
      }),
      fields_{{kName, a.Misc.rec.NAME}, {kLocation, a.Misc.rec.LOCATION}, {kDate, a.Misc.rec.DATE}}
{
    // display() and store() go by fields_ alone, so a control left out of it is neither filled nor
    // saved.
    if (withKind) fields_.push_back({kKind, a.Misc.rec.OPENTRNY});
    fields_.push_back({kStart, start_});
    fields_.push_back({kClassification, classification_});
}

bool TourneySetupForm::run()
{
    if (!prepare()) return false;
    w_.open();
    while (w_.isOpen() && !done_) {
        const ui::Event e = w_.waitEvent();
        if (!weightList_.take(e) && !formatList_.take(e)) handle(e);
        // The event may have ended the form or closed the window, so this leaves before the
        // controls are written again.
        if (done_ || !w_.isOpen()) break;
        display();
        enableControls();
    }
    // Reached on every way out of the loop, made or cancelled, but not when prepare() refused.
    ended();
    return created_;
}

void TourneySetupForm::handle(const ui::Event& e)
{
    if (e.is(ui::EventKind::OpenWindow)) {
        opening();
        formatList_.resetTo(DefaultFormatPointer);
        w_.select(kName);
    } else if (e.is(ui::EventKind::CloseWindow) || e.accepted(kCancel)) {
        done_ = true;
    } else if (e.accepted(kOk)) {
        ok();
    } else if (e.accepted(kUp) || e.accepted(kDown)) {
        // Failed gets no signal here; only a missing neighbour goes to the hook.
        if (lists_.move(e.control == kUp ? -1 : +1) == WeightMove::NoNeighbour) noNeighbour();
    } else if (e.accepted(kSetAll)) {
        lists_.setAll();
    } else if (e.accepted(kSetOne)) {
        lists_.setOne();
    } else if (e.accepted(kSample)) {
        // Called to read the highlighted format again before the sample is built; its position is
        // not used, and with no format highlighted nothing opens.
        if (lists_.highlightedFormat()) SetupSampleTourney(app);
    } else if (e.accepted(kStart)) {
        // Must come before the general Accepted branch, which would otherwise take the start
        // number past its range check.
        startAccepted();
    } else if (e.is(ui::EventKind::Accepted)) {
        accepted(e.control);
    }
}

void TourneySetupForm::store(ui::Id id)
{
    for (const core::FormField& f : fields_)
        if (f.control == id && f.store) f.store(w_.value(id));
}

void TourneySetupForm::display()
{
    for (const core::FormField& f : fields_) w_.setValue(f.control, f.load());
}

// Bout numbers are SHORTs: a start outside 1 to 32767 is refused as a misfit entry is.
void TourneySetupForm::startAccepted()
{
    const double typed = w_.number(kStart);
    // Compared as a double, before any narrowing. With start_ at 1, typing 0 or 40000 beeps and
    // skips store(), so start_ stays 1 and display() puts 1 back in the control.
    if (typed < 1 || typed > brackets::HighestBoutNumber) {
        app.rt.beep();
        w_.select(kStart);
        return;
    }
    store(kStart);
}

}  // namespace tourney
