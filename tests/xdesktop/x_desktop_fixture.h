// The fixture of the tests on a real X server: one X session (Xvfb and openbox) and the
// prepared tournaments, made once by the scripted programs, for every test of a suite; a fresh
// copy of a tournament's folder for each run; waits for the windows a person waits for.
#pragma once

#include "temp_folder.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

// A person who has read a window acts this long after it became active.
inline constexpr auto kDeliberate = std::chrono::milliseconds(1000);

// What the sqlite3 shell prints for a query on a data file ("" when the file cannot be read).
inline std::string query(const std::filesystem::path& file, const std::string& sql)
{
    const std::string command = "sqlite3 -readonly '" + file.string() + "' '" + sql + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

class XDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        session = new XSession;
        if (!session->ready()) return;
        // The tournaments are made once, by the scripted program, and copied for every run.
        prepared = new TempFolder;
        const std::pair<const char*, const char*> made[] = {
            {KRV7_SCRIPT, "seeded_tourney"}, {KRV7_SCRIPT, "started_tourney"}, {ROSTER_SCRIPT, "roster_team"}};
        for (const auto& [script, name] : made) {
            const std::string command = std::string("'") + script + "' '" + XDESKTOP_FOLDER + "/" + name +
                                        ".txt' --folder '" + (prepared->path() / name).string() + "' >/dev/null";
            preparedOk = preparedOk && std::system(command.c_str()) == 0;
        }
    }
    static void TearDownTestSuite()
    {
        delete prepared;
        delete session;
        prepared = nullptr;
        session = nullptr;
    }

    void SetUp() override
    {
        if (!session->ready()) GTEST_SKIP() << "no X server here: " << session->why();
        ASSERT_TRUE(preparedOk) << "krv7-script could not make the tournaments";
    }

    // A fresh copy of a prepared tournament's program folder.
    std::filesystem::path copyOf(const std::string& name, int gap)
    {
        const std::filesystem::path to = temp.path() / (name + "-" + std::to_string(gap));
        std::filesystem::copy(prepared->path() / name, to, std::filesystem::copy_options::recursive);
        return to;
    }

    // Waits until a person has read the window, and gives it as read; a window made active
    // again (the frame once the splash has gone) is read again.
    ActiveWindow read(ActiveWindow w)
    {
        if (w.id == 0) return w;
        for (;;) {
            std::this_thread::sleep_until(w.since + kDeliberate);
            if (session->stillActive(w)) return w;
            const std::string title = w.title;
            w = active(title);
            if (w.id == 0) return w;
        }
    }

    // The window, active; a failure (and the empty window) when it never comes.
    ActiveWindow active(const std::string& title, bool prefix = false)
    {
        if (HasFailure()) return {};  // one failure ends the run: what follows would only wait
        ActiveWindow w = session->waitActive(title, prefix, std::chrono::seconds(20));
        if (w.id == 0) {
            std::string seen;
            for (const std::string& t : session->activations()) seen += " \"" + t + "\"";
            ADD_FAILURE() << "\"" << title << "\" never became active; active were:" << seen;
        }
        return w;
    }

    // The next window with this title that is not `before` (a form of a series after the one
    // before it); a failure (and the empty window) when it never comes.
    ActiveWindow activeAfter(const ActiveWindow& before)
    {
        if (HasFailure()) return {};
        ActiveWindow w = session->waitActive(
            [&](const ActiveWindow& now) { return now.title == before.title && now.id != before.id; },
            std::chrono::seconds(20));
        if (w.id == 0) ADD_FAILURE() << "no new \"" << before.title << "\" became active";
        return w;
    }

    // The window `before` active again once another has had it (the list under a form that
    // opened and closed: the window manager names the list anew); a failure (and the empty
    // window) when it never is.
    ActiveWindow activeAgain(const ActiveWindow& before)
    {
        if (HasFailure()) return {};
        ActiveWindow w = session->waitActive(
            [&](const ActiveWindow& now) { return now.id == before.id && now.since != before.since; },
            std::chrono::seconds(20));
        if (w.id == 0) {
            std::string seen;
            for (const std::string& t : session->activations()) seen += " \"" + t + "\"";
            ADD_FAILURE() << "\"" << before.title << "\" never became active again; active were:" << seen;
        }
        return w;
    }

    // krv7 started in `folder` with its tournament open, the frame active.
    std::unique_ptr<XProgram> krv7WithTourneyOpen(const std::filesystem::path& folder)
    {
        auto program = std::make_unique<XProgram>(*session, KRV7, folder);
        read(active("Korvath [Untitled]"));
        session->key("alt+f");
        session->key("o");
        read(active("Select Tournament"));
        session->key("Return");
        active("Korvath [Valley Open]");
        return program;
    }

    // The roster program started in `folder` (a copy of roster_team) on its team's wrestler
    // list, read; the list is empty, its focus on "&Insert".
    std::unique_ptr<XProgram> rosterOnTheWrestlerList(const std::filesystem::path& folder)
    {
        auto program = std::make_unique<XProgram>(*session, ROSTER, folder);
        read(active("Mirrowell 1.1"));
        session->key("alt+s");
        session->key("i");
        read(active("Select Tourney ID ..."));
        session->key("Return");
        read(active("Mirrowell 1.1 [Central]"));
        session->key("alt+s");
        session->key("w");
        read(active("Select Team ..."));
        session->key("Return");
        read(active("Select Wrestler ..."));
        return program;
    }

    static inline XSession* session = nullptr;
    static inline TempFolder* prepared = nullptr;
    static inline bool preparedOk = true;
    TempFolder temp;
};

}  // namespace testing_support
