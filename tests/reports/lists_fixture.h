// The worked tournament of the team scoring (one class on "08:Dbl Elim 8 Places", wrestled
// out) as the lists of places, finals and team figures read it, with the files they write.
#pragma once

#include "html_check.h"
#include "reports_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reports_test {

using TextLines = std::vector<std::string>;
using testing_support::FileLines;
using testing_support::TidyWarnings;

class ListsTest : public ReportsTest {
protected:
    // The example, wrestled out, with a location and date for the file headings.
    void wrestled(std::vector<std::pair<std::string, std::string>> more = {})
    {
        buildExample(std::move(more));
        changeTourney([](records::Misc& m) {
            m.LOCATION = "Central Gym";
            m.DATE = "March 2";
        });
        wrestleExample();
        std::filesystem::create_directories(app.ProgramFolder / "export");
        std::filesystem::create_directories(app.ProgramFolder / "web");
    }

    void changeWrestler(const std::string& name, const std::function<void(records::WrestlerLayout&)>& change)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at(name)), kf::Ok);
        change(app.wrestlers.rec);
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }

    std::filesystem::path path(const std::string& name) const { return app.ProgramFolder / name; }

    // The lines of every page the scripted printer received.
    TextLines printedLines()
    {
        TextLines all;
        for (const auto& job : ui.printed())
            for (const print::Page& page : job.document.pages)
                for (const std::string& l : page.readLines()) all.push_back(l);
        return all;
    }
};

inline const TextLines kHead{"Spring Open", "Central Gym", "March 2"};

}  // namespace reports_test
