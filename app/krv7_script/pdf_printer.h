// The PDF file printer of a scripted run: a printout a script sent to it (`pdf-printer`) is
// written as the Qt backend writes it, so that a scenario can read its pages back.
#pragma once

#include "print/document.h"
#include "print/qt/output_result.h"

#include <filesystem>
#include <memory>

class QGuiApplication;

namespace krv7script {

// Starts Qt's GUI application on the offscreen platform at its first PDF (fonts need it; a
// scripted run shows nothing) and ends it with the run.
class ScriptedPdfPrinter {
public:
    ScriptedPdfPrinter();
    ~ScriptedPdfPrinter();
    ScriptedPdfPrinter(const ScriptedPdfPrinter&) = delete;
    ScriptedPdfPrinter& operator=(const ScriptedPdfPrinter&) = delete;

    print::OutputResult write(const print::Document& document, const std::filesystem::path& file, int copies);

private:
    int argc_ = 1;
    char name_[12] = "krv7-script";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> gui_;
};

}  // namespace krv7script
