// The krv7-script command itself: its exit codes, and what it says when the command, the
// script or a line of it cannot be used.
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

using testing::HasSubstr;
using testing::Not;

namespace {

// The code stays -1 unless an exit status was really obtained, so a command that could not be
// started never matches the 0, 1 or 2 a test expects.
struct Ran {
    int code = -1;
    std::string output;  // standard output and error together
};

class Krv7ScriptCommand : public testing_support::InTempFolder {
protected:
    // Goes through a shell, so the arguments are pasted in as they stand: callers quote paths and
    // values with spaces themselves, and 2>&1 folds error messages into the one stream popen
    // reads.
    Ran krv7Script(const std::string& arguments)
    {
        const std::string command = std::string("'") + KRV7_SCRIPT + "' " + arguments + " 2>&1";
        Ran ran;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return ran;
        char buffer[4096];
        // Read to the end before pclose, so the command cannot stall on a full pipe. The buffer
        // has no terminator, hence the append by count.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) ran.output.append(buffer, n);
        const int status = ::pclose(out);
        // pclose gives a wait status, not the exit code itself; an ending other than a normal exit
        // becomes -1.
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return ran;
    }

    // Returns the path already in single quotes, ready to paste into krv7Script's arguments. The
    // unnamed stream is destroyed at the end of its statement, so the text is flushed and closed
    // before any command reads it.
    std::string file(const std::string& name, const std::string& text)
    {
        std::ofstream(temp / name, std::ios::binary) << text;
        return "'" + (temp / name).string() + "'";
    }
};

}  // namespace

TEST_F(Krv7ScriptCommand, ExitsZeroWhenTheScriptRanWholeAndOneWhenItFailed)
{
    const Ran passed = krv7Script(file("exit.txt", "menu \"File > Exit\"\n") + " --transcript '" +
                                  (temp / "t.txt").string() + "' --clock \"2024-03-02 08:30\" --seed 3");
    EXPECT_EQ(passed.code, 0) << passed.output;
    // Without --folder the program runs in a fresh temporary folder, which is named.
    ASSERT_THAT(passed.output, HasSubstr("Program folder: "));
    // "Program folder: " is 16 characters, so the path runs from index 16 to the first newline.
    // This relies on that line coming first in the output.
    const std::filesystem::path folder = passed.output.substr(16, passed.output.find('\n') - 16);
    EXPECT_TRUE(std::filesystem::exists(folder / "data/formats.tps"));  // the catalogue, installed as krv7 does
    // The folder outlives the command, as the check above needs, so the test removes it itself.
    std::filesystem::remove_all(folder);
    std::ifstream transcript(temp / "t.txt");
    std::string all((std::istreambuf_iterator<char>(transcript)), {});
    EXPECT_THAT(all, HasSubstr("  status 3 = \"Saturday, March 2, 2024\"\n"));
    EXPECT_FALSE(std::filesystem::exists(temp / "t.txt.partial"));

    // The script reads well but names a menu item the window lacks, so it fails while running:
    // exit code 1, not the 2 of unusable input.
    const Ran failed = krv7Script(file("wrong.txt", "menu \"File > New Tourny\"\n") + " --folder '" +
                                  (temp / "wrong").string() + "'");
    EXPECT_EQ(failed.code, 1);
    EXPECT_THAT(failed.output, HasSubstr("wrong.txt failed.\nThe window \"Korvath [Untitled]\" has no menu item"));
    EXPECT_THAT(failed.output, Not(HasSubstr("Program folder: ")));
}

// The live transcript holds, line for line, what the transcript holds, also when the run fails
// midway; one that cannot be made stops the command before anything runs.
TEST_F(Krv7ScriptCommand, TheLiveTranscriptIsTheTranscriptAsItGrew)
{
    // A file that is missing reads as an empty string, which is why the tests check that the
    // transcript is not empty before comparing: two missing files would be equal.
    auto read = [&](const char* name) {
        std::ifstream in(temp / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string script = file("about.txt", "menu \"File > Exit\"\n");
    const Ran ran = krv7Script(script + " --folder '" + (temp / "f").string() + "' --transcript '" +
                               (temp / "t.txt").string() + "' --live '" + (temp / "live.txt").string() + "'");
    EXPECT_EQ(ran.code, 0) << ran.output;
    EXPECT_FALSE(read("t.txt").empty());
    EXPECT_EQ(read("live.txt"), read("t.txt"));

    // New transcript names keep the first run's files from satisfying these checks.
    const Ran failed = krv7Script(file("wrong.txt", "menu \"File > New Tourny\"\n") + " --folder '" +
                                  (temp / "f").string() + "' --transcript '" + (temp / "t2.txt").string() +
                                  "' --live '" + (temp / "live2.txt").string() + "'");
    EXPECT_EQ(failed.code, 1);
    EXPECT_FALSE(read("t2.txt").empty());
    EXPECT_EQ(read("live2.txt"), read("t2.txt"));

    // The folder "no" is never made, so the live file cannot be opened. Without --folder a run
    // would announce its program folder; the absence of that line shows it stopped earlier.
    const Ran refused = krv7Script(script + " --live '" + (temp / "no" / "live.txt").string() + "'");
    EXPECT_EQ(refused.code, 2);
    EXPECT_THAT(refused.output, HasSubstr("the live transcript " + (temp / "no" / "live.txt").string() + " cannot be written"));
    EXPECT_THAT(refused.output, Not(HasSubstr("Program folder: ")));
}

TEST_F(Krv7ScriptCommand, UnusableInputExitsTwoWithAClearMessageAndRunsNothing)
{
    struct Case {
        const char* what;
        std::string arguments;
        std::string says;
    };
    const std::string folder = " --folder '" + (temp / "program").string() + "'";
    const Case cases[] = {
        {"no script", "", "krv7-script: no script named\nusage: krv7-script SCRIPT"},
        {"a missing script", "'" + (temp / "none.txt").string() + "'" + folder, "none.txt does not exist"},
        {"a folder for a script", "'" + temp.path().string() + "'" + folder, "is not a file"},
        {"a script that is not text", file("ls.txt", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12)) + folder,
         "ls.txt is not a text file (UTF-8 text expected)"},
        {"unreadable lines",
         file("bad.txt", "menu \"File > Exit\"\n\n  presss Ok\ntype x\n") + folder,
         "bad.txt, line 3: \"presss\" is not a word of the language"},
        {"an unknown option", file("ok1.txt", "menu \"File > Exit\"\n") + " --fast", "\"--fast\" is not understood"},
        {"an option without its value", file("ok2.txt", "menu \"File > Exit\"\n") + " --folder", "--folder needs a value"},
        {"a clock that is not one", file("ok3.txt", "menu \"File > Exit\"\n") + " --clock 2024-02-30" + folder,
         "--clock is a real date and time"},
        {"a seed that is not one", file("ok4.txt", "menu \"File > Exit\"\n") + " --seed -4" + folder,
         "--seed is a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = krv7Script(c.arguments);
        EXPECT_EQ(ran.code, 2) << ran.output;
        EXPECT_THAT(ran.output, HasSubstr(c.says));
        // Cases that pass --folder name this path, so its absence shows that the command stopped
        // before creating it.
        EXPECT_FALSE(std::filesystem::exists(temp / "program"));
    }
    // Both lines are bad and both must be reported in one run: reading goes on after the first
    // error.
    const Ran both = krv7Script(file("two.txt", "presss Ok\ntype x\n"));
    EXPECT_THAT(both.output, HasSubstr("two.txt, line 1: "));
    EXPECT_THAT(both.output, HasSubstr("two.txt, line 2: "));
    EXPECT_THAT(both.output, HasSubstr("nothing was run"));
}
