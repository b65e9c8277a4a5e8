/*
 * Runs a program against a read script and turns whatever happens into one RunOutcome.
 * RunProgramScript enters the program folder, sets up the scripted runtime, loads the passing
 * windows and then the script's steps, and only then starts the program. Halts, unused script
 * lines and exceptions each become the failure text, and an empty text means the run passed.
 */
#include "script_runner.h"

#include "pdf_printer.h"

#include <exception>
#include <system_error>

namespace krv7script {
namespace {

// The program folder is the current folder while the program runs.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
    {
        before_ = std::filesystem::current_path(ec_);
        // Skipped when the old folder could not be read, since a successful call would clear that
        // error; before_ is then empty and the destructor changes nothing.
        if (!ec_) std::filesystem::current_path(folder, ec_);
    }
    ~InFolder()
    {
        std::error_code ignored;  // the run is over; nothing depends on where it ends
        if (!before_.empty()) std::filesystem::current_path(before_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    const std::error_code& error() const { return ec_; }

private:
    std::filesystem::path before_;
    std::error_code ec_;
};

std::string openedWindows(const ui::ScriptedRuntime& rt)
{
    std::string out;
    for (const std::string& c : rt.opened()) out += "\n  \"" + c + "\"";
    return out.empty() ? " none" : out;
}

}  // namespace

RunOutcome RunProgramScript(const Script& script, const RunOptions& options, const ScriptedProgram& program)
{
    RunOutcome out;
    InFolder in(options.folder);
    if (in.error()) {
        out.failure = "The program folder " + options.folder.string() + " cannot be entered: " + in.error().message();
        return out;
    }
    std::error_code ec;
    // Read back after entering, so a relative options.folder becomes the full path.
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec) {
        out.failure = "The program folder cannot be read: " + ec.message();
        return out;
    }

    ScriptedPdfPrinter pdf;  // outlives the runtime that prints on it
    ui::ScriptedRuntime rt;
    if (options.transcript || options.live) rt.keepTranscript();
    // A script with a day but no time starts at midnight (0).
    if (script.day) rt.testClock().set(*script.day, script.time.value_or(0));
    if (script.seed) rt.seedRandom(*script.seed);
    RunPlace place(rt, folder, options.shipped);
    rt.writePdfWith([&pdf](const print::Document& d, const std::filesystem::path& file, int copies) {
        return pdf.write(d, file, copies);
    });
    bool liveKept = true;
    // The live call stands left of &&, so later lines are still handed over after one fails, while
    // liveKept stays false.
    if (options.live)
        rt.streamTranscript([&](const std::string& line) { liveKept = options.live(place.placeheld(line)) && liveKept; });

    if (program.passing) program.passing(rt);
    rt.window(program.frameCaption);
    Loading loading{place, program.frameCaption, program.frameCaption};
    for (const Step& s : script.steps) s.load(loading);

    try {
        program.run(rt, options.shipped);
        // Halts come before leftovers: a halted program may also leave lines unused, and the halt
        // is the cause to report.
        if (!rt.halts().empty()) {
            out.failure = "The program halted: " + rt.halts().front();
        } else if (const std::string left = rt.leftovers(); !left.empty()) {
            out.failure = "The program ended before the script was used up. Not used:\n" + left +
                          "Windows opened, in order:" + openedWindows(rt);
        }
    } catch (const ui::ScriptFailure& f) {
        out.failure = f.what();
        if (const std::string left = rt.leftovers(); !left.empty()) out.failure += "Still to come in the script:\n" + left;
    } catch (const std::exception& e) {
        out.failure = std::string("The program failed: ") + e.what();
    }
    // An earlier failure keeps its text; a lost live line fails only a run that otherwise passed.
    if (!liveKept && out.failure.empty()) out.failure = "The live transcript could not be written whole.";
    out.passed = out.failure.empty();
    for (const std::string& line : rt.transcript()) out.transcript.push_back(place.placeheld(line));
    return out;
}

}  // namespace krv7script
