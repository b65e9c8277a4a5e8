// A document as a PDF file: always available, whatever printers there are.
//
//   print::OutputResult written = print::writePdf(doc, folder / "bouts.pdf");
//   if (!written) showMessage(written.message);
//
// Needs the Qt GUI application (fonts); with no display, run it on the offscreen platform.
#pragma once

#include "print/document.h"
#include "print/qt/output_result.h"

#include <filesystem>

namespace print {

// The file is written under a temporary name and takes its place only when every byte was written,
// so a full disk never leaves half a PDF nor spoils the file already there. `copies` repeats the
// pages, as a printer would.
OutputResult writePdf(const Document& document, const std::filesystem::path& file, int copies = 1);

}  // namespace print
