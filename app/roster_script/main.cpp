// roster-script: runs the roster program from a text script, for end-to-end scenario tests.
// The language is krv7-script's (docs/krv7-script.md); `frame` lines go to the roster's
// frame, and the splash passes by itself.
//
//   roster-script SCRIPT [--folder DIR] [--transcript FILE] [--clock "2024-03-02 08:30"] [--seed N]
#include "roster/frame/roster_app_start.h"
#include "roster/frame/roster_frame.h"
#include "roster/frame/roster_identity_windows.h"
#include "script_command.h"

namespace {

krv7script::RunOutcome RunRosterScript(const krv7script::Script& script, const krv7script::RunOptions& options)
{
    return krv7script::RunProgramScript(script, options,
                                        {.frameCaption = roster::RosterFrameCaption,
                                         .passing = [](ui::ScriptedRuntime& rt) { rt.window(roster::RosterSplashCaption).click(); },
                                         .run =
                                             [](ui::ScriptedRuntime& rt, const std::filesystem::path& shipped) {
                                                 roster::RosterState state(rt);
                                                 state.app.ShippedFolder = shipped;
                                                 ui::runProgram([&] { roster::RosterAppStart(state); });
                                             }});
}

}  // namespace

int main(int argc, char** argv)
{
    return krv7script::RunScriptCommand(argc, argv, "roster-script", RunRosterScript);
}
