// The selection window of a list family: the rows to print (weight classes, teams, rounds) or
// none, the "Output To" choice, and the buttons that run the family's dispatcher.
//
//   RunReportSelectionWindow(app, {
//       .caption = "Results by Weight",
//       .rows = ReportRows{.file = app.Weights, .key = &records::WT_WTNUMBERKEY,
//                          .columns = {ui::column("", 47, "s5", ui::Align::Center)},
//                          .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; }},
//       .dispatch = ResultsByWeightOutput,
//   });
//
// With rows: "&Print" (a double-click or Ctrl+Enter on a row does the same) makes the selected
// row's record current, sets RequestCode := 2 (PrintSelected) and runs the dispatcher; "Print
// &All" sets RequestCode := 1 (PrintAll) and runs it; the closing button closes the window.
// Without rows: "OK" runs the dispatcher and closes the window; "Cancel" closes it.
// OutputChoice := 1 when the window opens and follows the option; the window stays open for
// the next output unless `closesAfterOutput`. ResponseCode := 2 when it closes.
#pragma once

#include "core/app/app.h"
#include "core/browse/record_file.h"
#include "ui/window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

inline constexpr long PrintAll = 1;
inline constexpr long PrintSelected = 2;

struct ReportRows {
    RecordFile file;
    const kf::KeyDecl* key = nullptr;  // null: record order
    std::vector<ui::Column> columns{};
    std::function<ui::Row()> row{};  // the shown cells from the file's buffer
    int lines = 10;
};

struct ReportSelectionWindow {
    std::string caption{};
    std::optional<ReportRows> rows{};  // none: "OK" and "Cancel"
    std::string printOne = "&Print";
    bool printAll = true;
    std::string close = "Close";
    bool closesAfterOutput = false;
    // Further controls of the family (ids from firstFamilyControl), shown above "Output To",
    // and their check before an output: false runs nothing and keeps the window open.
    std::vector<ui::ControlSpec> fields{};
    std::function<bool(ui::Window&)> beforeOutput{};
    std::function<void(App&)> dispatch{};
};

inline constexpr ui::Id firstFamilyControl = 40;

void RunReportSelectionWindow(App& app, const ReportSelectionWindow& window);

}  // namespace core
