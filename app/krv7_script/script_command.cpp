/*
 * Takes a script runner from its command line to its exit code. RunScriptCommand reads the
 * options, the script's text and its steps, prepares the live transcript and the program folder,
 * and only then calls the runner it was given. Helpers report trouble through the string why,
 * which becomes a complaint with exit code 2. Options on the command line replace the clock and
 * seed of the script. The whole transcript is written after the run and before the verdict is
 * returned.
 */
#include "script_command.h"

#include "text/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace krv7script {
namespace {

// An empty member means that the option was not given, which is why readCommand refuses an empty
// value.
struct Command {
    std::filesystem::path script, folder, transcript, live;
    std::string clock, seed;
};

// Prints the complaint and gives the exit code of unusable input.
int complain(const std::string& command, const std::string& what)
{
    std::cerr << command << ": " << what << "\n";
    return 2;
}

std::optional<Command> readCommand(int argc, char** argv, std::string& why)
{
    Command c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i onto the value, so the loop does not take it for an argument of its own. It
        // returns false when the option is the last word.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--folder" || a == "--transcript" || a == "--live" || a == "--clock" || a == "--seed") {
            if (!value(v) || v.empty()) {
                why = a + " needs a value";
                return std::nullopt;
            }
            if (a == "--folder") c.folder = v;
            if (a == "--transcript") c.transcript = v;
            if (a == "--live") c.live = v;
            if (a == "--clock") c.clock = v;
            if (a == "--seed") c.seed = v;
        } else if (a.starts_with("--") || !c.script.empty()) {
            // A second script name ends here as well as an unknown option: after a.txt, the word
            // b.txt is not understood.
            why = "\"" + a + "\" is not understood";
            return std::nullopt;
        } else {
            c.script = a;
        }
    }
    if (c.script.empty()) {
        why = "no script named";
        return std::nullopt;
    }
    return c;
}

// The script's text; blank with `why` set when it is missing, unreadable or not text.
std::string readScriptText(const std::filesystem::path& file, std::string& why)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        why = "the script " + file.string() + " does not exist";
        return {};
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "the script " + file.string() + " is not a file";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !text) {
        why = "the script " + file.string() + " cannot be read";
        return {};
    }
    const std::string s = text.str();
    // A zero byte is valid UTF-8, so it has to be looked for separately.
    if (s.find('\0') != std::string::npos || !text::isUtf8(s)) {
        why = "the script " + file.string() + " is not a text file (UTF-8 text expected)";
        return {};
    }
    return s;
}

std::filesystem::path executableFolder(const char* argv0)
{
    std::error_code ec;
    // The link names the running program even when argv0 is a bare name found through PATH; argv0
    // is used when the link cannot be read.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

// A fresh folder of its own under the system's temporary folder.
std::filesystem::path freshFolder(const std::string& name, std::string& why)
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (name + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place and creates the folder, so pattern holds the real name
    // afterwards.
    if (ec || !::mkdtemp(pattern.data())) {
        why = "no temporary program folder can be made";
        return {};
    }
    return pattern;
}

// Written whole or not at all: into a file beside it, then renamed over it.
bool writeTranscript(const std::filesystem::path& file, const std::vector<std::string>& lines, std::string& why)
{
    // The partial file lies in the same folder as the transcript, run.txt.partial beside run.txt,
    // because a rename cannot cross file systems.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << '\n';
        // Flushing brings a late write error, such as a full disk, to light before the stream is
        // tested. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            why = "the transcript " + file.string() + " cannot be written";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        why = "the transcript " + file.string() + " cannot be written: " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

// The live transcript: each line goes to the file by its own write, so that the system holds it
// even when the run is killed right after.
class LiveTranscript {
public:
    // O_TRUNC drops what an earlier run left in the file as soon as it is opened.
    explicit LiveTranscript(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644))
    {
    }
    ~LiveTranscript()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns the descriptor; a copy would close it a second time.
    LiveTranscript(const LiveTranscript&) = delete;
    LiveTranscript& operator=(const LiveTranscript&) = delete;
    bool opened() const { return fd_ >= 0; }
    bool write(const std::string& line) const
    {
        const std::string text = line + '\n';
        // The system may take only part of the text, so the loop goes on from done. A write
        // interrupted by a signal is repeated, and another failure gives false.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += std::size_t(n);
        }
        return true;
    }

private:
    int fd_;
};

}  // namespace

int RunScriptCommand(int argc, char** argv, const std::string& name, const ScriptRunner& run)
{
    const std::string usage =
        "usage: " + name + " SCRIPT [--folder DIR] [--transcript FILE] [--live FILE] [--clock \"YYYY-MM-DD HH:MM\"] [--seed N]";
    auto badInput = [&](const std::string& what) { return complain(name, what); };
    std::string why;
    const std::optional<Command> command = readCommand(argc, argv, why);
    if (!command) return badInput(why + "\n" + usage);

    const std::string text = readScriptText(command->script, why);
    if (!why.empty()) return badInput(why);
    Script script = ReadScript(text);
    if (!script.errors.empty()) {
        // Every unreadable line is printed before giving up, so the script can be corrected in one
        // go.
        for (const std::string& e : script.errors) std::cerr << command->script.string() << ", " << e << "\n";
        return badInput("nothing was run: the script has lines that cannot be read");
    }
    if (!command->clock.empty()) {
        // The first blank parts the date from the time: 2024-03-02 08:30 gives 2024-03-02 and
        // 08:30. Without a blank there is no valid clock.
        const std::size_t blank = command->clock.find(' ');
        const auto at = blank == std::string::npos
                            ? std::nullopt
                            : ReadClock(std::string_view(command->clock).substr(0, blank),
                                        std::string_view(command->clock).substr(blank + 1));
        if (!at) return badInput("--clock is a real date and time: --clock \"2024-03-02 08:30\"");
        script.day = at->first;
        script.time = at->second;
    }
    if (!command->seed.empty()) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(command->seed.c_str(), &end, 10);
        // end must have reached the end of the text, so 12x is refused. A leading minus is tested
        // because strtoul would accept it and wrap the value. The largest seed is 4294967295.
        if (*end != '\0' || command->seed[0] == '-' || seed > 0xFFFFFFFFUL) return badInput("--seed is a whole number");
        script.seed = unsigned(seed);
    }

    std::optional<LiveTranscript> live;
    if (!command->live.empty()) {
        // Opening the file before the run means that an unwritable path is reported while nothing
        // has been run yet.
        live.emplace(command->live);
        if (!live->opened()) return badInput("the live transcript " + command->live.string() + " cannot be written");
    }
    std::filesystem::path folder = command->folder;
    if (folder.empty()) {
        folder = freshFolder(name, why);
        if (folder.empty()) return badInput(why);
        // endl flushes, so the folder's name is out even if the run ends abruptly. This function
        // does not remove the folder.
        std::cout << "Program folder: " << folder.string() << std::endl;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder, ec))
            return badInput("the program folder " + folder.string() + " cannot be made");
    }

    // The live callback refers to the local live, so it may be called only while this function
    // runs. Without --live the runner gets an empty function.
    const RunOutcome outcome =
        run(script, {.folder = folder,
                     .shipped = executableFolder(argv[0]),
                     .transcript = !command->transcript.empty(),
                     .live = live ? std::function<bool(const std::string&)>(
                                        [&](const std::string& line) { return live->write(line); })
                                  : nullptr});
    // The transcript is written before the verdict is looked at, so a failed run leaves one too.
    // If it cannot be written, the exit code is 2 whatever the verdict.
    if (!command->transcript.empty() && !writeTranscript(command->transcript, outcome.transcript, why))
        return badInput(why);
    if (!outcome.passed) {
        std::cerr << name << ": " << command->script.string() << " failed.\n" << outcome.failure << "\n";
        return 1;
    }
    return 0;
}

}  // namespace krv7script
