// The tournament program: the Qt runtime, the program's own folder, then the start-up.
#include "shell/shell.h"
#include "core/app/app.h"
#include "frame/start_program.h"
#include "ui/qt/qt_runtime.h"

#include <filesystem>
#include <system_error>

namespace {

// The delivered catalogue, the icon and the pages lie beside the executable.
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
    ui::qt::QtRuntime rt(argc, argv);
    shell::DesktopShell shell;
    core::App app(rt);
    app.ShippedFolder = executableFolder(argv[0]);
    return ui::runProgram([&] { krv7::StartProgram(app, shell); });
}
