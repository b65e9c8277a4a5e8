// A roster program state on a fresh temporary program folder, run by the scripted UI, with
// helpers that fill its files the way other programs would and read them back.
#pragma once

#include "temp_folder.h"
#include "core/app/open_data_file.h"
#include "roster/frame/roster_app_start.h"
#include "roster/state/roster_state.h"
#include "roster/tourney_ids/tourney_pair.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The current folder is the program folder while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

struct TeamRow {
    std::string abbreviation, name;
};
struct WrestlerRow {
    std::string team, name, weight = "103";
};

class RosterTest : public InTempFolder {
protected:
    RosterTest()
    {
        roster::RosterAppInitGlobals(s);
        std::filesystem::create_directories(program);
        s.app.ProgramFolder = program;
        s.Misc.setName(program / "roster.tps");
        roster::UnbindTourneyPair(s);
        if (s.Misc.create() != kf::Ok) throw std::runtime_error("roster.tps cannot be made");
    }

    // The identifiers, added as records of roster.tps (no files made for them).
    void addIds(const std::vector<std::string>& ids)
    {
        core::FileUse use(s.app, s.Misc);
        for (const std::string& id : ids) {
            s.Misc.clearBuffer();
            s.Misc.rec.NAME = id;
            ASSERT_EQ(s.Misc.add(), kf::Ok) << id;
        }
        s.Misc.clearBuffer();
    }

    // The identifiers stored, in key order, "A B C".
    std::string storedIds()
    {
        kf::Session session;
        kf::KeyedFile<records::TourneyId> misc(session, records::TourneyIdFile);
        misc.setName(s.Misc.name());
        if (misc.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return "(unreadable)";
        std::string out;
        EXPECT_EQ(misc.set(records::MIS_MISC_KEY), kf::Ok);
        while (misc.next() == kf::Ok) out += (out.empty() ? "" : " ") + misc.rec.NAME.str();
        return out;
    }

    std::filesystem::path teamFile(const std::string& id) const { return program / (id + ".xTm"); }
    std::filesystem::path wrestlerFile(const std::string& id) const { return program / (id + ".xWr"); }

    // The identifier with its pair of files holding these teams and wrestlers.
    void makePair(const std::string& id, const std::vector<TeamRow>& teams, const std::vector<WrestlerRow>& wrestlers)
    {
        kf::Session session;
        kf::KeyedFile<records::TeamLayout> team(session, records::RosterTeamFile);
        team.setName(teamFile(id));
        ASSERT_EQ(team.create(), kf::Ok);
        ASSERT_EQ(team.open(), kf::Ok);
        for (const TeamRow& t : teams) {
            team.clearBuffer();
            team.rec.ABBRV = t.abbreviation;
            team.rec.NAME = t.name;
            ASSERT_EQ(team.add(), kf::Ok);
        }
        team.close();
        kf::KeyedFile<records::WrestlerLayout> wrs(session, records::RosterWrestlerFile);
        wrs.setName(wrestlerFile(id));
        ASSERT_EQ(wrs.create(), kf::Ok);
        ASSERT_EQ(wrs.open(), kf::Ok);
        for (const WrestlerRow& w : wrestlers) {
            wrs.clearBuffer();
            wrs.rec.TEAM = w.team;
            wrs.rec.NAME = w.name;
            wrs.rec.WEIGHT = w.weight;
            ASSERT_EQ(wrs.add(), kf::Ok);
        }
        wrs.close();
    }

    // "ABC:Abbot XYZ:Zion" in record order.
    std::string teamsIn(const std::filesystem::path& file)
    {
        kf::Session session;
        kf::KeyedFile<records::TeamLayout> team(session, records::RosterTeamFile);
        team.setName(file);
        if (team.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return "(unreadable)";
        std::string out;
        EXPECT_EQ(team.set(), kf::Ok);
        while (team.next() == kf::Ok) out += (out.empty() ? "" : " ") + team.rec.ABBRV.str() + ":" + team.rec.NAME.str();
        return out;
    }

    // "ABC:Ames XYZ:Young" in record order.
    std::string wrestlersIn(const std::filesystem::path& file)
    {
        kf::Session session;
        kf::KeyedFile<records::WrestlerLayout> wrs(session, records::RosterWrestlerFile);
        wrs.setName(file);
        if (wrs.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return "(unreadable)";
        std::string out;
        EXPECT_EQ(wrs.set(), kf::Ok);
        while (wrs.next() == kf::Ok) out += (out.empty() ? "" : " ") + wrs.rec.TEAM.str() + ":" + wrs.rec.NAME.str();
        return out;
    }

    // Every name in a folder, sorted, "a b c"; subfolders end in "/".
    static std::string namesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string() + (e.is_directory() ? "/" : ""));
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

    // The captions and texts of the messages shown, "Caption: text" one per line.
    std::string messagesShown() const
    {
        std::string out;
        for (const ui::ShownMessage& m : ui.messages()) out += m.box.caption + ": " + m.box.text + "\n";
        return out;
    }

    // The program folder, inside the test's own folder so that nothing may land beside it.
    const std::filesystem::path program = temp / "program";
    ui::ScriptedRuntime ui;
    roster::RosterState s{ui};
};

}  // namespace testing_support
