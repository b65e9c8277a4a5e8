// A list and a form over the Team file, declared as any window declares them, for the tests
// of the list and form machinery.
#pragma once

#include "app_fixture.h"
#include "tourney/app/open_data_file.h"
#include "tourney/browse/browse_list.h"
#include "tourney/browse/update_form.h"
#include "tourney/saves/record_saves.h"

#include <functional>
#include <string>

namespace testing_support::team_browse {

// TeamList shows the Team file in a window and offers each event to a BrowseList first; the list's
// buttons pair a request with the form callback, by default TeamForm, which runs an UpdateForm on
// the same file. Tests vary the pieces through the two option structs. TeamTest supplies the data:
// makeTeams rebuilds the file and closes it, storedTeams reads it back in key order, and
// makeCurrent loads one record for a form run without a list. They all share the record buffer
// app.Team.rec, so each read replaces what the last one left there.
enum : ui::Id { kList = 1, kSelect, kDelete, kInsert, kOther, kClose, kName, kAbbrv, kComment, kOk, kCancel };

// The column order must match the texts built by the row callback in TeamList; shownColumn counts
// the same columns from 0, so 1 is Abbrv.
inline const ui::WindowSpec kListWindow{
    .caption = "Teams",
    .controls = {
        ui::list(kList, {ui::column("Name", 80, "s40"), ui::column("Abbrv", 40, "s8")})
            .lines(5)
            .pageLoaded()
            .alert(tourney::BrowseListKeys),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kDelete, "&Delete"),
        ui::button(kInsert, "&Insert"),
        ui::button(kOther, "&Other"),
        ui::button(kClose, "Close"),
    }};

inline const ui::WindowSpec kFormWindow{
    .caption = "Team",
    .controls = {
        ui::entry(kName, "Name:", "s40"),
        ui::entry(kAbbrv, "Abbrv:", "s8"),
        ui::memo(kComment, "Comment:"),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    },
    .statusZones = {-1}};

// The defaults make TeamForm(app) complete by itself, so a test sets just the member it wants to
// differ.
struct FormOptions {
    std::vector<long> serves{tourney::InsertRecord, tourney::ChangeRecord, tourney::DeleteRecord};
    std::function<kf::Byte(tourney::App&, kf::Byte)> save = tourney::UpdateTeamRecord;
    std::function<kf::Byte(tourney::App&)> remove = tourney::DeleteTeamRecord;
    std::function<bool(tourney::UpdateForm&, ui::Id)> check{};
};

inline void TeamForm(tourney::App& app, const FormOptions& o = {})
{
    tourney::UpdateForm form(app, {
        .window = kFormWindow,
        .file = app.Team,
        .fields = {{kName, app.Team.rec.NAME}, {kAbbrv, app.Team.rec.ABBRV}, {kComment, app.Team.rec.COMMENT}},
        .ok = kOk,
        .cancel = kCancel,
        .serves = o.serves,
        .save = o.save,
        .remove = o.remove,
        .snapshot = tourney::SnapTeamKey,
        .keyNames = {{&records::TM_TMABBRVKEY, "TM:TmAbbrvKey"}},
        .check = o.check,
    });
    form.run();
}

struct ListOptions {
    tourney::ThumbKind thumb = tourney::ThumbKind::Fixed;
    bool locator = false;
    // The lambda is needed because TeamForm takes two parameters and its default argument is not
    // part of its type.
    std::function<void(tourney::App&)> form = [](tourney::App& app) { TeamForm(app); };
    std::function<void(tourney::BrowseList&)> other{};  // what "&Other" does
};

inline void TeamList(tourney::App& app, const ListOptions& o = {})
{
    // The list is built from the handshake and the window, so both are declared first and are
    // destroyed after it.
    tourney::Handshake call(app);
    ui::Window w(app.rt, kListWindow);
    tourney::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str(), app.Team.rec.ABBRV.str()}}; },
        .thumb = o.thumb,
        .locator = o.locator,
        .buttons = {{kSelect, tourney::ChangeRecord, o.form},
                    {kDelete, tourney::DeleteRecord, o.form},
                    {kInsert, tourney::InsertRecord, o.form}},
        .menu = {kInsert, kSelect, kDelete},
    });
    w.open();
    while (w.isOpen()) {
        ui::Event e = w.waitEvent();
        // An event the list takes goes no further; the checks below see the rest.
        if (list.take(e)) continue;
        // An empty callback is tested first, since calling an empty std::function throws.
        if (e.accepted(kOther) && o.other) o.other(list);
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

// The abbreviations a list window shows, "T01 T02 ...".
inline std::string shownColumn(const ui::WindowModel& m, ui::Id list, int column)
{
    std::string out;
    const ui::ControlState* c = m.find(list);
    // Rows count from 1, and a missing control gives an empty string.
    for (int row = 1; c && row <= int(c->rows.size()); ++row)
        out += (out.empty() ? "" : " ") + m.rowTexts(list, row).at(std::size_t(column));
    return out;
}

// An App whose Team file holds teams named after their abbreviations.
class TeamTest : public AppTest {
protected:
    TeamTest() { tourney::SetTourneyFileNames(app, 1); }

    // Replaces the Team file with teams "T01", "T02", ... (or the abbreviations given).
    void makeTeams(int count) { makeTeams(numbered("T", count)); }
    // ASSERT_EQ needs a void function, and its failure returns from this helper alone, not from
    // the calling test.
    void makeTeams(const std::vector<std::string>& abbreviations)
    {
        tourney::CreateDataFile(app, app.Team);
        ASSERT_EQ(app.Team.stream(), kf::Ok);
        for (const std::string& a : abbreviations) {
            // Clearing keeps the previous team's fields out of the next record.
            app.Team.clearBuffer();
            app.Team.rec.ABBRV = a;
            app.Team.rec.NAME = "Team " + a;
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
        ASSERT_EQ(app.Team.flush(), kf::Ok);
        app.Team.close();
    }

    static std::vector<std::string> numbered(const std::string& prefix, int count)
    {
        std::vector<std::string> out;
        // Padding to two digits keeps text order equal to number order up to 99: 1 gives "T01" and
        // 10 gives "T10", but "T100" would sort before "T11".
        for (int i = 1; i <= count; ++i) out.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
        return out;
    }

    // The abbreviations stored, in key order.
    std::string storedTeams()
    {
        tourney::FileUse use(app, app.Team);
        std::string out;
        // Reading starts at the beginning of the key, and any status other than Ok ends the loop.
        app.Team.set(records::TM_TMABBRVKEY);
        while (app.Team.next() == kf::Ok) out += (out.empty() ? "" : " ") + app.Team.rec.ABBRV.str();
        return out;
    }

    // Reads a team into the buffer, as a list does before it calls a form.
    void makeCurrent(const std::string& abbreviation)
    {
        // The key lookup takes its value from the buffer, so ABBRV is filled in before get.
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
        // The watch is set between the two reads, so it is in place when the record is read again
        // by position.
        app.Team.watch();
        ASSERT_EQ(app.Team.getAt(app.Team.position()), kf::Ok);
    }
};

}  // namespace testing_support::team_browse
