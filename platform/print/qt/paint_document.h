// Painting a whole document on a paged device (PDF writer or printer); shared by the
// outputs (internal).
#pragma once

#include "print/document.h"
#include "print/qt/output_result.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace print {

// Fonts and pictures need the Qt GUI application; the outputs refuse to run without it.
bool guiApplicationRunning();
inline constexpr const char* noGuiApplication = "Printing needs the application's window system to be started.";

// The paper of a page with no margins: the painter's origin is the paper's corner.
QPageLayout pageLayoutOf(const PageSetup& setup);

// Paints every page, `passes` times over (copies the device does not make itself).
OutputResult paintDocument(QPagedPaintDevice& device, const Document& document, int passes);

}  // namespace print
