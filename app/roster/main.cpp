// The coaches' roster program: the Qt runtime named "Mirrowell", the program's own folder,
// then the start-up. Its program folder is the folder current at start.
#include "roster/frame/roster_app_start.h"
#include "ui/qt/qt_runtime.h"

#include <filesystem>
#include <system_error>

namespace {

// The icon lies beside the executable.
std::filesystem::path executableFolder(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv)
{
    ui::qt::QtRuntime rt(argc, argv, "Mirrowell");
    roster::RosterState state(rt);
    state.app.ShippedFolder = executableFolder(argv[0]);
    return ui::runProgram([&] { roster::RosterAppStart(state); });
}
