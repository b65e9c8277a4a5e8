// krv7-script against the scripted runtime driven directly: one scenario of a few hundred
// actions (a tournament made, then its information, its scoring and Open Tourney over and
// over), run through the krv7-script command and through C++ calls of the same actions, each
// in a fresh program folder, interleaved. Prints both times (medians) and their ratio. Not
// run by the tests.
//
//     build/bench/krv7_script_bench [rounds of the pair, default 5]
#include "run_folder.h"
#include "core/app/app.h"
#include "frame/identity_windows.h"
#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "shell/recording_shell.h"
#include "ui/scripted_runtime.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One thing the user does: an action in a window, or the answer to a message box.
struct Action {
    enum Kind { Menu, Type, Choose, Press, Answer } kind;
    std::string caption;  // of the window or the message box
    std::string target;
    std::string text;
};

std::vector<Action> scenario(int rounds)
{
    const std::string frame = krv7::FrameCaption;
    std::vector<Action> a{
        {Action::Menu, frame, "File > New Tourney", ""},
        {Action::Type, "New Tourney ...", "Name:", "Spring Open"},
        {Action::Type, "New Tourney ...", "Date:", "March 2"},
        {Action::Choose, "New Tourney ...", "Seniors (8)", ""},
        {Action::Press, "New Tourney ...", "Ok", ""},
        {Action::Press, "Tournament Verification ...", "Verified", ""},
    };
    for (int i = 1; i <= rounds; ++i) {
        const std::string n = std::to_string(i);
        a.push_back({Action::Menu, frame, "Setup > Tourney Info", ""});
        a.push_back({Action::Type, "Tourney Info ...", "Location:", "Gym " + n});
        a.push_back({Action::Type, "Tourney Info ...", "Min Time Between Matches:", std::to_string(20 + i % 40)});
        a.push_back({Action::Press, "Tourney Info ...", "Ok", ""});
        a.push_back({Action::Menu, frame, "Setup > Scoring", ""});
        a.push_back({Action::Type, "Team Scoring", "Fall:", std::to_string(5 + i % 3)});
        a.push_back({Action::Press, "Team Scoring", "Cancel", ""});
        a.push_back({Action::Answer, "Update Cancelled", "Yes", ""});
        a.push_back({Action::Menu, frame, "File > Open Tourney", ""});
        a.push_back({Action::Press, "Select Tournament", "Select", ""});
    }
    a.push_back({Action::Menu, frame, "File > Exit", ""});
    return a;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string scriptOf(const std::vector<Action>& actions)
{
    std::string out = "window \"Creating Tourney ...\"\n";
    std::string current;
    for (const Action& a : actions) {
        if (a.kind == Action::Answer) {
            out += "message " + quoted(a.caption) + " " + a.target + "\n";
            continue;
        }
        if (a.caption != current) {
            current = a.caption;
            out += a.caption == krv7::FrameCaption ? "frame\n" : "window " + quoted(a.caption) + "\n";
        }
        switch (a.kind) {
        case Action::Menu: out += "  menu " + quoted(a.target) + "\n"; break;
        case Action::Type: out += "  type " + quoted(a.target) + " " + quoted(a.text) + "\n"; break;
        case Action::Choose: out += "  choose " + quoted(a.target) + "\n"; break;
        case Action::Press: out += "  press " + quoted(a.target) + "\n"; break;
        case Action::Answer: break;
        }
    }
    return out;
}

fs::path freshFolder()
{
    fs::path folder = bench::MakeRunFolder(fs::temp_directory_path(), "krv-script-bench");
    if (folder.empty()) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return folder;
}

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double cpuSeconds(const rusage& u)
{
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}
double ownCpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return cpuSeconds(u);
}

// A run's elapsed time, and the processor time it used (user and system): the durable
// commits make the elapsed time wait on the disk, the processor time shows the work.
struct Took {
    double elapsed = 0, cpu = 0;
};

// The krv7-script command on the script, its transcript kept as the scenario tests keep it.
Took throughKrv7Script(const fs::path& script, const fs::path& folder)
{
    const std::string folderText = folder.string(), transcript = (folder / "transcript.txt").string();
    const std::string program = KRV7_SCRIPT, scriptText = script.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(scriptText.c_str()),
                            const_cast<char*>("--folder"),       const_cast<char*>(folderText.c_str()),
                            const_cast<char*>("--transcript"),   const_cast<char*>(transcript.c_str()),
                            nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage used{};
    ::wait4(pid, &status, 0, &used);
    const Took took{secondsSince(start), cpuSeconds(used)};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "krv7-script failed on the scenario (status %d)\n", status);
        std::exit(1);
    }
    return took;
}

// The same actions given to the scripted runtime by C++ calls, and krv7 run on it.
Took direct(const std::vector<Action>& actions, const fs::path& folder)
{
    const Clock::time_point start = Clock::now();
    const double cpuBefore = ownCpuSeconds();
    ui::ScriptedRuntime rt;
    rt.window(krv7::SplashCaption).click();
    rt.window(krv7::UpdateInfoCaption).tickUntilClosed();
    rt.window("Creating Tourney ...");
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Menu: rt.window(a.caption).menu(a.target); break;
        case Action::Type: rt.window(a.caption).type(a.target, a.text); break;
        case Action::Choose: rt.window(a.caption).choose(a.target); break;
        case Action::Press: rt.window(a.caption).press(a.target); break;
        case Action::Answer: rt.message(a.caption).answer(ui::Yes); break;
        }
    }
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    {
        core::App app(rt);
        app.ShippedFolder = KRV7_FOLDER;
        shell::RecordingShell shell;
        ui::runProgram([&] { krv7::StartProgram(app, shell); });
    }
    fs::current_path(before);
    const Took took{secondsSince(start), ownCpuSeconds() - cpuBefore};
    if (!rt.leftovers().empty() || !rt.halts().empty()) {
        std::fprintf(stderr, "the direct run did not use its actions up:\n%s", rt.leftovers().c_str());
        std::exit(1);
    }
    return took;
}

Took median(const std::vector<Took>& runs)
{
    std::vector<double> e, c;
    for (const Took& t : runs) e.push_back(t.elapsed), c.push_back(t.cpu);
    std::sort(e.begin(), e.end());
    std::sort(c.begin(), c.end());
    return {e[e.size() / 2], c[c.size() / 2]};
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::vector<Action> actions = scenario(30);
    const fs::path work = freshFolder();
    const fs::path script = work / "scenario.txt";
    std::ofstream(script) << scriptOf(actions);

    std::vector<Took> viaScript, viaCalls;
    for (int i = 0; i < pairs; ++i) {
        // Alternate which goes first, so that neither always runs on a warmer machine.
        for (int side = 0; side < 2; ++side) {
            const fs::path folder = freshFolder();
            if ((side == 0) == (i % 2 == 0))
                viaScript.push_back(throughKrv7Script(script, folder));
            else
                viaCalls.push_back(direct(actions, folder));
            fs::remove_all(folder);
        }
    }
    fs::remove_all(work);

    const Took s = median(viaScript), d = median(viaCalls);
    std::printf("%zu actions, %d runs each, interleaved; medians\n", actions.size(), pairs);
    std::printf("                                                          elapsed      processor\n");
    std::printf("  through krv7-script (process, script, transcript):  %8.1f ms    %8.1f ms\n", s.elapsed * 1000,
                s.cpu * 1000);
    std::printf("  the same actions through the scripted runtime:      %8.1f ms    %8.1f ms\n", d.elapsed * 1000,
                d.cpu * 1000);
    std::printf("  ratio (at most 1.2 asked):                          %8.3f       %8.3f\n", s.elapsed / d.elapsed,
                s.cpu / d.cpu);
    return 0;
}
