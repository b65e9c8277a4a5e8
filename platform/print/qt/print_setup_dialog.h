// Print Setup's dialog is Qt's printer dialog; what this program changes in it so that its
// output file reads whole on a small screen.
//
//   QPrintDialog dialog(&printer, parent);
//   print::ShowOutputFileWhole(dialog);
//   dialog.exec();
#pragma once

class QPrintDialog;

namespace print {

// The output-file field of the PDF file printer is widened to the whole path of its file (the
// dialog grows with it, up to most of the screen's width), and a path set by the dialog shows
// from its start: the folder, which tells where the file goes, before the file's name.
void ShowOutputFileWhole(QPrintDialog& dialog);

}  // namespace print
