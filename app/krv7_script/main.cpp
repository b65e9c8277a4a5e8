// krv7-script: runs krv7 from a text script, for end-to-end scenario tests.
//
//   krv7-script SCRIPT [--folder DIR] [--transcript FILE] [--live FILE] [--clock "2024-03-02 08:30"] [--seed N]
//
// Exit codes: 0 the script ran whole and every check held; 1 it failed (what failed is
// printed); 2 the command, the script or a file it names could not be used.
#include "script_command.h"
#include "script_run.h"

int main(int argc, char** argv)
{
    return krv7script::RunScriptCommand(argc, argv, "krv7-script", krv7script::RunScript);
}
