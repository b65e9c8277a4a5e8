// The checks of a krv7-script script: what a window shows, which messages appeared, which
// files the program left under its folder and what they and the printouts say. Each returns
// nothing when it holds, else what was found instead.
#pragma once

#include "ui/scripted_runtime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace krv7script {

// What the checks read while the program runs.
struct RunPlace {
    RunPlace(ui::ScriptedRuntime& runtime, std::filesystem::path programFolder, std::filesystem::path shippedFolder);

    ui::ScriptedRuntime& rt;
    std::filesystem::path folder;   // the program folder
    std::filesystem::path shipped;  // krv7's own files: the catalogue, the icon, the pages
    std::size_t messagesTaken = 0;  // `expect message` takes the messages in order

    // The text with the two folders written as {folder} and {shipped}, so that what a run
    // shows does not depend on where it ran.
    std::string placeheld(const std::string& text) const;
    // A path of the script: relative ones lie in the program folder.
    std::filesystem::path inFolder(const std::filesystem::path& p) const;
};

using Found = std::optional<std::string>;

Found CheckCaption(const RunPlace& place, const ui::WindowModel& w, const std::string& caption);
// The control's shown value.
Found CheckField(const RunPlace& place, const ui::WindowModel& w, const ui::Target& control, const std::string& text);
// A row of one of the window's lists, its cells joined by " | ".
Found CheckRow(const RunPlace& place, const ui::WindowModel& w, const std::string& text);
// A message with this caption and text came after the one the last such check took.
Found CheckMessage(RunPlace& place, const std::string& caption, const std::string& text);
Found CheckFile(const RunPlace& place, const std::filesystem::path& file, bool exists);
// A text file or a PDF (by its extension) holds the line; a PDF's text is read by pdftotext
// (poppler-utils) and compared with its runs of blanks as one blank, as page lines read.
Found CheckLine(const RunPlace& place, const std::filesystem::path& file, const std::string& line);
// A page sent to the printer holds the line (print::Page::readLines).
Found CheckPrinted(const RunPlace& place, const std::string& line);

}  // namespace krv7script
