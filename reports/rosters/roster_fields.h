// What both rosters print of a wrestler, and the records they must leave as they found them.
#pragma once

#include "core/app/app.h"
#include "core/records/show_brackets_layout.h"
#include "print/report.h"
#include "reports/report_text/report_text.h"

#include <string>
#include <string_view>

namespace reports {

// A whole number right-aligned in three characters ("n3").
std::string Count3(long n);
// Season wins and losses: brought in plus this tournament.
long SeasonWins(const records::WrestlerLayout& w);
long SeasonLosses(const records::WrestlerLayout& w);
bool HasBouts(const records::WrestlerLayout& w);
// WRS:WINLOSEPCT rounded to `decimals` places, right-aligned in 7 characters.
std::string PercentText(const records::WrestlerLayout& w, int decimals);
// The full name of the team with this abbreviation; blank when there is none.
std::string TeamNameOf(core::App& app, std::string_view abbreviation);

// MIS:NAME (bold), MIS:LOCATION and MIS:DATE on a report's page header, centred in their boxes.
struct HeadingPlaces {
    print::Rect name, location, date;
};
void LayOutTourneyHeading(core::App& app, print::Band<records::ShowBrackets>& header, const HeadingPlaces& places);

// The scope a roster output was asked for: RequestCode as the caller left it.
inline long RosterScope(const core::App& app) { return app.RequestCode; }

// Keeps a file's record buffer and walking place while a roster reads the file, and puts them
// back when it ends: the window (or entry list) that asked keeps its row and buffer.
template <class R>
class KeptRecord {
public:
    explicit KeptRecord(core::DataFile<R>& file) : file_(file), rec_(file.rec), place_(file.savePlace()) {}
    ~KeptRecord()
    {
        file_.rec = rec_;
        file_.restorePlace(place_);
    }
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

private:
    core::DataFile<R>& file_;
    R rec_;
    kf::Place place_;
};

}  // namespace reports
