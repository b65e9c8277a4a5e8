#include "core/output/output_file_dialogs.h"

#include <algorithm>

namespace core {
namespace {

constexpr int saveDialog = 1;
constexpr int keepFolder = 2;

void SelectOutputFile(App& app, const std::string& subfolder, const std::string& filter, const std::string& title,
                      const std::string& extension)
{
    app.TextFileName.clear();
    std::filesystem::path name = FileDialogInSubfolder(app, subfolder, filter, title, saveDialog | keepFolder);
    if (name.empty()) return;
    // Only the file part loses what follows its first dot: a dot in a folder name stays.
    std::string file = name.filename().string();
    file.erase(std::min(file.find('.'), file.size()));
    app.TextFileName = name.parent_path() / (file + extension);
}

}  // namespace

std::filesystem::path FileDialogInSubfolder(App& app, const std::string& subfolder, const std::string& filter,
                                            const std::string& title, int flags)
{
    // The dialog is told where to start, so the program's current folder never moves.
    ui::FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.folder = app.ProgramFolder / subfolder;
    dialog.save = (flags & saveDialog) != 0;
    return app.rt.chooseFile(dialog).value_or(std::filesystem::path());
}

void SelectTextFile(App& app)
{
    SelectOutputFile(app, "export", "Text File|*.txt|All Files|*.*", "Select Text File", ".txt");
}

void SelectCsvFile(App& app)
{
    SelectOutputFile(app, "export", "Comma Delimited|*.CSV|All Files|*.*", "Select File", ".CSV");
}

void AskHtmlFileName(App& app)
{
    SelectOutputFile(app, "web", "HTML File|*.HTM|HTML File|*.HTML|All Files|*.*", "Save HTML File", ".htm");
}

}  // namespace core
