// The preview that every printed report passes through, and its two small windows.
//
//   print::Document pages = report.finish();
//   PrintPreview(app, pages, [&] { return PrintPages(app, pages); });
#pragma once

#include "print/document.h"
#include "core/app/app.h"
#include "ui/window_spec.h"

#include <functional>

namespace core {

enum class PreviewChoice { Print, Exit };

// The image controls of "Report Preview" that a click acts on, for scripts to name: the
// thumbnails (100 ids from the first, row by row) and the zoomed page.
inline constexpr ui::Id previewFirstThumbnail = 24;
inline constexpr ui::Id previewZoomedPage = 7;

// Shows the pages in the window "Report Preview", as large as the screen allows, as thumbnails
// or one zoomed page until the user chooses Print or Exit. ResponseCode := 1 for Print, 2
// otherwise. With `print`, Print hands the pages to it while the window still shows and
// closes the window only when it printed them: a refused print (reported by `print`) leaves
// the window on its page and zoom. A document without pages (or with a page of no width)
// opens nothing and gives Exit.
PreviewChoice PrintPreview(App& app, const print::Document& pages, const std::function<bool()>& print = {});

// "Jump to a Report Page": the page chosen, or currentPage when cancelled.
int PreviewJumpToPage(App& app, int currentPage, int pages);

// "Change the Report Display": the thumbnails across and down (1..10 each).
void PreviewChangeDisplay(App& app, int& across, int& down);

}  // namespace core
