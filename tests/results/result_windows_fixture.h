// The result windows driven through the scripted UI: the rows a list shows, and the result
// form's answers for one bout.
#pragma once

#include "points_fixture.h"
#include "results/changes_windows/change_result_form.h"
#include "results/match_entry/result_form_controls.h"

#include <string>
#include <vector>

namespace results_test {

inline std::vector<std::string> ListRows(const ui::WindowModel& w, ui::Id list)
{
    std::vector<std::string> shown;
    for (const ui::Row& r : w.find(list)->rows) {
        std::string line;
        for (const ui::Value& v : r.cells) line += (line.empty() ? "" : " | ") + v.asText();
        shown.push_back(line);
    }
    return shown;
}

// One column of a list's rows, as shown.
inline std::vector<std::string> ListColumn(const ui::WindowModel& w, ui::Id list, std::size_t column)
{
    std::vector<std::string> shown;
    for (const ui::Row& r : w.find(list)->rows) shown.push_back(r.cells.at(column).asText());
    return shown;
}

// The radio of a winner side (3: the double forfeit) and of a way a match ended.
inline ui::Id WinnerRadio(kf::Byte winner)
{
    return winner == 1 ? results::kTopRadio : winner == 2 ? results::kBottomRadio : results::kDoubleForfeitRadio;
}
inline ui::Id HowEndedRadio(kf::Byte howEnded) { return ui::Id(results::kDecisionRadio + howEnded - 1); }

// Opens the form "Change Results" on the match that is the current record of Results (held
// open by the caller), as the change list does: the record read again, watched.
inline void OpenChangeResultForm(core::App& app)
{
    core::FileUse results(app, app.Results);
    app.Results.watch();
    ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
    app.RequestCode = core::ChangeRecord;
    results::ChangeResultForm(app);
}

}  // namespace results_test
