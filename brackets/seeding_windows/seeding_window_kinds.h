// What sets the four seeding windows apart, as data: captions and button texts, the chart's
// columns, how the buttons are triggered and enabled, the steps and the Done each runs.
#pragma once

#include "core/records/show_brackets_layout.h"
#include "ui/window_spec.h"

namespace brackets {

enum SeedingWindowId : ui::Id {
    kClass = 1,
    kPickList,
    kChartList,
    kNumberLabel,
    kNumber,
    kNotice,
    kSet,
    kUndo,
    kClearAll,
    kDone,
    kCancel,
    kExit,
    kPrint,
};

struct SeedingWindowKind {
    enum class Trigger {
        OnFocus,       // acts when it receives the focus; the press that follows adds nothing
        OnPress,       // acts on a completed press only
        OnEveryEvent,  // on the focus and on a press, once per click
    };
    enum class Done { AutoSeed, SeedChart, PositionChart, RoundRobin };

    const char* caption;
    const char* numberLabel;
    const char* setText;
    const char* clearText;
    const char* doneText;
    const char* cancelText;
    const char* noticeText;
    bool noticeAlways;  // else shown for a weight class seeded before
    int teamWidth;
    // The manual windows: the list holds one entry per open line and every number up to the
    // limit is set before Done; Set and Cancel act on a press, the others on every event; the
    // pick list comes first and the chart is wider.
    bool manual;
    bool setBoundIsEntryCount;  // Set while the number is within the entries, not the limit
    bool seedSteps;             // numbers go to the seed table's lines, else to line = number
    Done done;
    bool fixedSize;  // the window does not grow with the format
    bool opensMisc;
    bool buttonsActOnFocus;
};

extern const SeedingWindowKind AutomaticSeedingKind, ManualBySeedKind, ManualByPositionKind, LastRoundPairsKind;

// How much taller the window and its lists are for a format of this size (WT:SIZE): the chart
// of a bracket of up to 16 lines shows whole.
int SeedingWindowGrowth(int formatSize);

// The window of a kind, `growth` dialog units taller than its least height.
ui::WindowSpec SeedingWindowSpec(const SeedingWindowKind& kind, int growth);

// The chart list's row of a chart line.
ui::Row SeedingChartRow(const SeedingWindowKind& kind, const records::ShowBrackets& line);

}  // namespace brackets
