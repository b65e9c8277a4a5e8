/*
 * Hands RunProgramScript the three things that differ for krv7: the frame's caption, the windows
 * that pass without script lines, and a function that builds the app and starts it. That function
 * runs after the passing windows and the script's steps are loaded, on the same runtime. Pages the
 * program would open become transcript notes through NotingShell.
 */
#include "script_run.h"

#include "core/app/app.h"
#include "frame/identity_windows.h"
#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "shell/shell.h"

namespace krv7script {
namespace {

// The OnLine items open pages through the shell: the transcript says which.
class NotingShell : public shell::Shell {
public:
    explicit NotingShell(ui::ScriptedRuntime& rt) : rt_(rt) {}
    shell::OpenResult open(const std::string& addressOrPath, Ended) override
    {
        rt_.note("shell opens \"" + addressOrPath + "\"");
        return {};
    }

private:
    ui::ScriptedRuntime& rt_;
};

}  // namespace

RunOutcome RunScript(const Script& script, const RunOptions& options)
{
    return RunProgramScript(script, options,
                            {.frameCaption = krv7::FrameCaption,
                             // A click passes the splash; the closing notice passes when its time is up.
                             .passing =
                                 [](ui::ScriptedRuntime& rt) {
                                     rt.window(krv7::SplashCaption).click();
                                     rt.window(krv7::UpdateInfoCaption).tickUntilClosed();
                                 },
                             .run =
                                 [](ui::ScriptedRuntime& rt, const std::filesystem::path& shipped) {
                                     // App and shell are locals of this call and outlive
                                     // StartProgram, which uses both by reference; ShippedFolder
                                     // is set before the start-up so that it is there from the
                                     // first step.
                                     core::App app(rt);
                                     app.ShippedFolder = shipped;
                                     NotingShell shell(rt);
                                     ui::runProgram([&] { krv7::StartProgram(app, shell); });
                                 }});
}

}  // namespace krv7script
