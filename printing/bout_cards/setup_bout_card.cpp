/*
 * Runs the form that edits the layout settings held in the one BoutCard record. SetupBoutCard
 * binds the controls to fields of the record buffer and routes events to BoutCardSetup, which
 * guards a change of placement, rebuilds the file with default settings, and prints a sample. The
 * table positionRows drives the window, the field bindings and the erasing of custom positions
 * alike, so a row added there reaches all three. Form and helper share the record buffer, and
 * whatever replaces its contents must leave it in step with the remembered placement and the
 * window.
 */
#include "printing/bout_cards/setup_bout_card.h"

#include "core/app/standard_messages.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "printing/bout_cards/bout_card_reports.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace printing {
namespace {

using core::App;
using records::NamePlacement::CustomPositions;

// The position spins are numbered upward from kFirstPosition, so it has to stay the last name
// here; an id added after it would collide with a spin.
enum : ui::Id {
    kPlacement = 1, kHorizontal, kCustom,
    kAlignment, kLandscape, kPortrait,
    kMessage, kComments, kNamesOnly,
    kPositions,
    kReset, kSample, kAction, kBoutCardOk, kBoutCardCancel,
    kFirstPosition,  // then one spin per position value, across and down of each row in turn
};

using CardPosition = kf::Decimal<3, 2>;

// One line of the position group. The accessors take the record as an argument and return a
// reference into it, so the same row serves for binding a field and for clearing it.
struct PositionRow {
    const char* label;
    CardPosition& (*across)(records::BoutCard&);
    CardPosition& (*down)(records::BoutCard&);
};

// The rows of the position group, in window order.
const std::array<PositionRow, 13> positionRows{{
    {"Trny Name", [](records::BoutCard& c) -> CardPosition& { return c.TRNYNAMEPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.TRNYNAMEPOS(2); }},
    {"Date", [](records::BoutCard& c) -> CardPosition& { return c.TRNYDATEPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.TRNYDATEPOS(2); }},
    {"Match #", [](records::BoutCard& c) -> CardPosition& { return c.MATCHPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.MATCHPOS(2); }},
    {"Wt Class", [](records::BoutCard& c) -> CardPosition& { return c.WTPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.WTPOS(2); }},
    {"Message", [](records::BoutCard& c) -> CardPosition& { return c.MSGPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.MSGPOS(2); }},
    {"Start Time", [](records::BoutCard& c) -> CardPosition& { return c.TIMEPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.TIMEPOS(2); }},
    {"Round Pos", [](records::BoutCard& c) -> CardPosition& { return c.ROUNDPOS(1); },
     [](records::BoutCard& c) -> CardPosition& { return c.ROUNDPOS(2); }},
    {"1st Wrestler Name", [](records::BoutCard& c) -> CardPosition& { return c.NAMEPOS(1, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.NAMEPOS(1, 2); }},
    {"1st School Name", [](records::BoutCard& c) -> CardPosition& { return c.SCHOOLPOS(1, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.SCHOOLPOS(1, 2); }},
    {"1st Comment Pos", [](records::BoutCard& c) -> CardPosition& { return c.WRSCOMMENTPOS(1, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.WRSCOMMENTPOS(1, 2); }},
    {"2nd Wrestler Name", [](records::BoutCard& c) -> CardPosition& { return c.NAMEPOS(2, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.NAMEPOS(2, 2); }},
    {"2nd School Name", [](records::BoutCard& c) -> CardPosition& { return c.SCHOOLPOS(2, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.SCHOOLPOS(2, 2); }},
    {"2nd Comment Pos", [](records::BoutCard& c) -> CardPosition& { return c.WRSCOMMENTPOS(2, 1); },
     [](records::BoutCard& c) -> CardPosition& { return c.WRSCOMMENTPOS(2, 2); }},
}};

// Two ids per row: row 0 takes kFirstPosition and the next id, row 2 takes kFirstPosition + 4 and
// + 5. The 13 rows use 26 ids.
constexpr ui::Id acrossSpin(std::size_t row) { return kFirstPosition + ui::Id(2 * row); }
constexpr ui::Id downSpin(std::size_t row) { return acrossSpin(row) + 1; }

ui::ControlSpec positionSpin(ui::Id id, std::string label)
{
    // Inches from 0 to 9.99, stepped by a quarter inch.
    return ui::spin(id, std::move(label), "n5.2", 0, 9.99, 0.25);
}

ui::WindowSpec setupWindow()
{
    std::vector<ui::ControlSpec> positions{ui::prompt(0, "Across"), ui::prompt(0, "Down")};
    // Pushes across before down, row by row, in step with the id arithmetic. The down spin has a
    // blank label because the row's label stands on the across spin.
    for (std::size_t row = 0; row < positionRows.size(); ++row) {
        positions.push_back(positionSpin(acrossSpin(row), positionRows[row].label));
        positions.push_back(positionSpin(downSpin(row), ""));
    }
    return {
        .caption = "Setup Bout Card ...",
        .controls = {
            ui::option(kPlacement, "Name Placement",
                       {ui::radio(kHorizontal, "Horizontal", records::NamePlacement::Horizontal),
                        ui::radio(kCustom, "Custom", CustomPositions)})
                .tip("name placement: 1 = hor, 2 = vert, 3 = custom"),
            ui::option(kAlignment, "Page Alignment",
                       {ui::radio(kLandscape, "Landscape", 1), ui::radio(kPortrait, "Portrait", 0)})
                .tip("0 = portrait, 1 = landscape"),
            ui::group(0, "General", {
                ui::entry(kMessage, "Message:", "s15").tip("Special message to print on bracket"),
                ui::check(kComments, "Print Wrestler's Comment on Bout Card"),
                ui::check(kNamesOnly, "Print Names Only").tip("0 = full card, 1 = names only"),
            }),
            ui::group(kPositions, "Custom Bracket Positions (inches from upper-left corner)", std::move(positions)),
            ui::button(kReset, "Reset Defaults"),
            ui::button(kSample, "Print &Sample"),
            ui::string(kAction, "", "s30"),
            ui::button(kBoutCardOk, "Ok").defaultButton(),
            ui::button(kBoutCardCancel, "Cancel"),
        }};
}

// Built from positionRows when the program starts, so it must stay below that table: objects at
// namespace scope in one source file are initialized in the order of their definitions.
const ui::WindowSpec kSetupWindow = setupWindow();

// Ties each control to its field in the record passed in. The caller passes the file's own buffer,
// so code that assigns to file.rec changes what the form edits, and needs a display to show it.
std::vector<core::FormField> setupFields(records::BoutCard& c)
{
    std::vector<core::FormField> fields{{kPlacement, c.FORMAT}, {kAlignment, c.LANDSCAPE}, {kMessage, c.MESSAGE},
                                        {kComments, c.PRNCOMMENT}, {kNamesOnly, c.NAMEONLY}};
    for (std::size_t row = 0; row < positionRows.size(); ++row) {
        fields.push_back({acrossSpin(row), positionRows[row].across(c)});
        fields.push_back({downSpin(row), positionRows[row].down(c)});
    }
    return fields;
}

// The actions of the setup form that go beyond plain editing. It remembers the placement last
// settled, because by the time a choice is checked FORMAT already holds the new value and the old
// one could not be told from the record.
class BoutCardSetup {
public:
    explicit BoutCardSetup(App& app) : app_(app), placement_(app.BoutCard.rec.FORMAT) {}

    // The positions are for custom cards alone, and names only has no meaning there.
    void applyEnabling(core::UpdateForm& f)
    {
        const bool custom = app_.BoutCard.rec.FORMAT == CustomPositions;
        f.window().setEnabled(kPositions, custom);
        f.window().setEnabled(kNamesOnly, !custom);
    }

    // A repeated event of the group finds the placement it remembered and changes nothing.
    void placementChosen(core::UpdateForm& f)
    {
        records::BoutCard& c = app_.BoutCard.rec;
        if (c.FORMAT == placement_) return;
        // Going to custom from another placement sets names only, whose check box applyEnabling
        // then disables.
        if (c.FORMAT == CustomPositions) {
            c.NAMEONLY = 1;
        } else if (placement_ == CustomPositions) {
            app_.rt.beep();
            if (app_.rt.message("W A R N I N G !!", "Are you sure you want to|erase all custom numbers?",
                                ui::Icon::Question, ui::Ok | ui::Cancel, ui::Cancel) != ui::Ok) {
                // On refusal FORMAT goes back to custom. The remembered placement was not touched,
                // so the two agree again, the positions are kept and the enabling needs no change.
                c.FORMAT = CustomPositions;
                return;
            }
            // Leaving custom sets both values of each row to zero in the buffer; the file is not
            // written here.
            for (const PositionRow& row : positionRows) {
                row.across(c) = CardPosition{};
                row.down(c) = CardPosition{};
            }
        }
        // Done last, once the change is settled: from here a repeated event for the same placement
        // returns at the top.
        placement_ = c.FORMAT;
        applyEnabling(f);
    }

    void resetDefaults(core::UpdateForm& f)
    {
        if (!replaceWithDefaultFile()) return;
        // Taken from the new record before the form is shown again; otherwise the next check of
        // the group would see the reset as a choice by the user and could ask about erasing custom
        // numbers.
        placement_ = app_.BoutCard.rec.FORMAT;
        f.display();
        applyEnabling(f);
    }

    // The sample reports read the card from the file, so the settings shown go there first.
    void printSample()
    {
        auto& file = app_.BoutCard;
        // Kept because the sample reads the same file and may leave another position or buffer;
        // the record is read again from here afterwards.
        const kf::FileBase::Position position = file.position();
        if (app_.Misc.rec.STATUS == records::TourneyStatus::UnOpened) app_.Misc.rec.DATE = "Today's Date";
        records::BoutCard& c = file.rec;
        // Sample data for the fields a real card gets from its bout. They are written to the file
        // with the settings and stay there until FillBoutCard clears them for the next card.
        c.MATCHNUM = 1234;
        c.WTCLASS = "WtCls";
        c.TIME = 4320000;
        c.ROUND = "Prelim";
        c.WRSNAME(1) = "1st Name";
        c.WRSNAME(2) = "2nd Name";
        c.WRSCOMMENT(1) = "1st Comment";
        c.WRSCOMMENT(2) = "2nd Comment";
        c.WRSSCHOOL(1) = "1st School";
        c.WRSSCHOOL(2) = "2nd School";
        c.WRSNUM(1) = 1;
        c.WRSNUM(2) = 2;
        // Without this write the sample would show the card stored before, so a failure ends the
        // action with a message.
        if (file.put() != kf::Ok) {
            report(15);
            return;
        }
        PrintBoutCardSample(app_);
        if (file.getAt(position) != kf::Ok) report(35);
    }

private:
    void report(long message)
    {
        // The error is kept before the message is shown, so that it is the one of the failed step.
        core::SaveFileError(app_);
        core::ShowStandardMessageFor(app_, message, "BoutCard");
    }

    // The new file is made beside the old one and moved over it in one step, so a file that
    // another station holds, or a step that fails, leaves the old file (and its one record) in
    // place and the form as it was.
    bool replaceWithDefaultFile()
    {
        auto& file = app_.BoutCard;
        int osError = 0;
        // A name beside the old file keeps both in one directory, which lets the rename below
        // replace the file without copying it.
        const std::filesystem::path fresh = kf::uniqueFileBeside(file.name(), "reset", osError);
        if (fresh.empty()) {
            // No file has been made or closed yet, so the form goes on unchanged. The system error
            // is handed to the session first, for report to pick up.
            app_.session.failFileSystem(osError, std::strerror(osError));
            report(15);
            return false;
        }
        // A copy of the buffer with the edits not yet saved, since reading the old file again
        // would overwrite them.
        const records::BoutCard shown = file.rec;
        bool replaced = writeDefaultFile(fresh);
        if (replaced) {
            // The old file is closed only once the new one is complete, and before the rename, so
            // that this program's own hold on it does not stand in the way.
            file.close();
            replaced = app_.session.rename(fresh, file.name()) == kf::Ok;
            if (!replaced) {
                // Kept before reopen, whose own file calls could put another result in place of
                // the rename's error.
                core::SaveFileError(app_);
                reopen(shown);
            }
        }
        if (!replaced) {
            std::error_code ignored;
            // The new file may not exist if its creation failed, so the result of the removal does
            // not matter. The message below uses the error already kept, which is why report,
            // which would keep it anew, is not called.
            std::filesystem::remove(fresh, ignored);
            core::ShowStandardMessageFor(app_, 15, "BoutCard");
            return false;
        }
        if (file.open(kf::Standard) != kf::Ok || file.getAt(records::BoutCardRecordPosition) != kf::Ok) {
            report(35);
            // The file on disk is already the new one, so the reset still counts as done: the
            // buffer gets the same defaults directly and the form shows them.
            file.rec = records::DefaultBoutCard();
        }
        return true;
    }

    // False with the error kept.
    bool writeDefaultFile(const std::filesystem::path& name)
    {
        kf::KeyedFile<records::BoutCard> fresh(app_.session, records::BoutCardFile);
        fresh.setName(name);
        if (fresh.create() == kf::Ok && fresh.open(kf::Standard) == kf::Ok) {
            fresh.rec = records::DefaultBoutCard();
            // Closing is part of the success test, because the caller moves the file into place
            // next. The chain stops at the first step that fails, and the error kept below is that
            // step's.
            if (fresh.add() == kf::Ok && fresh.close() == kf::Ok) return true;
        }
        core::SaveFileError(app_);
        return false;
    }

    // The old file back under the form, its current record the one the form edits.
    void reopen(const records::BoutCard& shown)
    {
        auto& file = app_.BoutCard;
        // A record that cannot be read again leaves no current one: the form's save then reports.
        if (file.open(kf::Standard) == kf::Ok) static_cast<void>(file.getAt(records::BoutCardRecordPosition));
        // Must follow the read, which fills the buffer from the file; this puts the user's unsaved
        // edits back over it.
        file.rec = shown;
    }

    App& app_;
    kf::Byte placement_;
};

}  // namespace

// The BoutCard record has to be in its buffer before the call, as the helper takes the starting
// placement from it. The helper is made before the form because the form's callbacks refer to it
// and must not outlive it.
void SetupBoutCard(App& app)
{
    BoutCardSetup setup(app);
    core::UpdateForm form(app, {
        .window = kSetupWindow,
        .file = app.BoutCard,
        .fields = setupFields(app.BoutCard.rec),
        .ok = kBoutCardOk,
        .cancel = kBoutCardCancel,
        .serves = {core::ChangeRecord},
        .save = core::UpdateBoutCardRecord,
        .showRecall = 0,
        .actionText = kAction,
        .opened = [&setup](core::UpdateForm& f) { setup.applyEnabling(f); },
        .check =
            [&setup](core::UpdateForm& f, ui::Id id) {
                if (id == kPlacement) setup.placementChosen(f);
                // No field is refused here; a declined placement has already been set back by
                // placementChosen.
                return true;
            },
        .event =
            [&app, &setup](core::UpdateForm& f, const ui::Event& e) {
                if (e.accepted(kReset)) {
                    setup.resetDefaults(f);
                } else if (e.accepted(kSample)) {
                    setup.printSample();
                } else if (e.accepted(kBoutCardCancel) || e.is(ui::EventKind::CloseWindow)) {
                    // The question is asked only when something was changed. Any answer but Yes
                    // keeps the form open at its first field.
                    if (!f.changed() || core::ShowStandardMessagePlain(app, 23) == ui::Yes)
                        f.end(core::RequestCancelled);
                    else
                        f.selectFirstField();
                } else {
                    // Tells the form that the event was not used here, which leaves Ok and the
                    // rest to its own handling.
                    return false;
                }
                return true;
            },
    });
    form.run();
}

}  // namespace printing
