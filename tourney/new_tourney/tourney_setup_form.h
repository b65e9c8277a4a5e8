// What the forms of New Tourney and Change Formats share: the tournament's name, place and
// date, the starting bout number, the weight classes with their formats and the
// classification they are built from, the window's loop and the controls' upkeep. What each
// form does its own way (its start, its choices, Ok) is a hook.
#pragma once

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/browse/form_field.h"
#include "tourney/new_tourney/new_weight_classes.h"
#include "tourney/new_tourney/weight_format_lists.h"
#include "ui/window.h"

#include <vector>

namespace tourney {

class TourneySetupForm {
public:
    // The controls of both forms; only New Tourney has the tourney format (kKind).
    enum Control : ui::Id {
        kName = 1, kLocation, kDate, kKind, kStart, kClassification,
        kInsert, kChange, kDelete, kSetAll, kSetOne, kSample, kOk, kCancel,
        kWeightList = 101, kFormatList, kUp, kDown,
    };

    TourneySetupForm(const TourneySetupForm&) = delete;
    TourneySetupForm& operator=(const TourneySetupForm&) = delete;

    // The Misc record added on Ok.
    long added() const { return added_; }

    // True when the tournament was made.
    bool run();

protected:
    // `withKind`: the form shows and stores the tourney format.
    TourneySetupForm(core::App& a, const ui::WindowSpec& window, short number, kf::Byte classification,
                     bool withKind);
    virtual ~TourneySetupForm() = default;

    // Before the window opens; false (after a message) ends the form.
    virtual bool prepare() = 0;
    // As the window opens, before the format list goes to the default format.
    virtual void opening() {}
    // After the window closed.
    virtual void ended() {}
    // An arrow button with no class to trade places with.
    virtual void noNeighbour() = 0;
    // A field accepted other than the starting bout number.
    virtual void accepted(ui::Id control) = 0;
    virtual bool okAllowed() = 0;
    virtual void enableControls() = 0;
    virtual void ok() = 0;

    void store(ui::Id id);

    core::App& app;
    const short number_;
    core::Handshake call_;
    core::FileUse formats_, misc_, weights_;
    ui::Window w_;
    kf::Byte classification_;
    long start_ = 1;
    core::BrowseList weightList_, formatList_;
    std::vector<core::FormField> fields_;
    ForcedByeNotice notice_;
    WeightFormatLists lists_{app, weightList_, formatList_, notice_};
    long added_ = 0;
    bool created_ = false;
    bool done_ = false;

private:
    void handle(const ui::Event& e);
    void display();
    void startAccepted();
};

}  // namespace tourney
