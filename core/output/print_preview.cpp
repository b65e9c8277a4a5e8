// The window "Report Preview": a grid of page thumbnails or one zoomed page, paging, the
// grid and zoom choices, and Print or Exit.
#include "core/output/print_preview.h"

#include "ui/window.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace core {
namespace {

constexpr int maxGrid = 10;  // thumbnails across and down
// All the thumbnails of the largest grid exist from the start, so a grid change never has to
// create a control.
constexpr int maxThumbs = maxGrid * maxGrid;
constexpr int gap = 3;       // between thumbnails, in the window's units
constexpr int foot = 18;     // kept free at the foot for the buttons and spins

// The order matters, since two of these ids are published in the header: counting from 1,
// kZoomedPage is 7 and kZoomItem1 is 17, which puts kThumb1 at 17 + 7 = 24. That 7 is the number
// of zoom modes; with an eighth mode its menu item would take the first thumbnail's id.
enum : ui::Id {
    kPreviewPrint = 1, kExit, kZoom, kPageSpin, kPreviewAcross, kPreviewDown, kZoomedPage,
    kFileMenu, kPrintItem, kExitItem,
    kViewMenu, kNextItem, kPreviousItem, kJumpItem, kChangeItem,
    kZoomMenu, kZoomItem1,                    // one item per zoom mode, in the table's order
    kThumb1 = kZoomItem1 + 7,                 // thumbnails 1 .. maxThumbs, row by row
};
// Stops the build when an id added or moved above shifts a control that scripts name by the
// header's constants.
static_assert(kThumb1 == previewFirstThumbnail && kZoomedPage == previewZoomedPage);

// One zoom mode with its wording for the Zoom menu, the status bar and the popup. In the table
// below, factor is set only for modes that fit by PageFit::Zoom.
struct ZoomMode {
    const char* menuText;
    const char* statusText;
    const char* popupText;
    ui::PageFit fit;
    double factor;
};
// These values index zoomModes and are added to kZoomItem1, so they must keep the order of the
// table.
enum Zoom { NoZoom, PageWidth, Zoom50, Zoom75, Zoom100, Zoom200, Zoom300 };
const ZoomMode zoomModes[] = {
    {"No &Zoom", "No Zoom", "No Zoom", ui::PageFit::Whole, 0},
    {"Page &Width", "Zoom (Page Width)", "Page Width", ui::PageFit::Width, 0},
    {"&50 Percent", "Zoom (50%)", "50%", ui::PageFit::Zoom, 0.5},
    {"&75 Percent", "Zoom (75%)", "75%", ui::PageFit::Zoom, 0.75},
    {"&100 Percent", "Zoom (100%)", "100%", ui::PageFit::Zoom, 1.0},
    {"&200 Percent", "Zoom (200%)", "200%", ui::PageFit::Zoom, 2.0},
    {"&300 Percent", "Zoom (300%)", "300%", ui::PageFit::Zoom, 3.0},
};
constexpr int zoomCount = int(std::size(zoomModes));

// Lays out every control once, with all images hidden at a dummy place; draw() later moves, fills
// and shows the ones it needs.
ui::WindowSpec previewWindow()
{
    std::vector<ui::MenuSpec> zoomItems;
    for (int z = 0; z < zoomCount; ++z) zoomItems.push_back(ui::item(kZoomItem1 + z, zoomModes[z].menuText).checkable());

    ui::WindowSpec windowSpec{
        .caption = "Report Preview",
        .menus = {
            ui::menu(kFileMenu, "&File",
                     {ui::item(kPrintItem, "&Print").tip("Print the report"),
                      ui::item(kExitItem, "E&xit").tip("Exit without printing the report")}),
            ui::menu(kViewMenu, "&View",
                     {ui::item(kNextItem, "&Next Page(s)").tip("View the next page or pages of the report"),
                      ui::item(kPreviousItem, "&Previous Page(s)").tip("View the next page or pages of the report"),
                      ui::item(kJumpItem, "&Jump to a page").tip("Jump to a specific page of the report"),
                      ui::item(kChangeItem, "&Change Display").tip("Change the number of pages displayed")}),
            ui::menu(kZoomMenu, "&Zoom", zoomItems),
        },
        .statusZones = {-1, 100, 80},
        .size = ui::Size{480, 330},
        .fillScreen = true,  // a page is read at its full width
        .alerts = {ui::Key::PageUp, ui::Key::PageDown},
    };
    // Every control has a place; drawing moves them as the window's size asks.
    for (int k = 0; k < maxThumbs; ++k)
        windowSpec.controls.push_back(ui::image(kThumb1 + k).at(0, 0, 1, 1).hidden().alert({ui::Key::MouseLeft}));
    windowSpec.controls.push_back(ui::image(kZoomedPage).at(0, 0, 1, 1).hidden().alert({ui::Key::MouseLeft}));
    windowSpec.controls.push_back(ui::button(kPreviewPrint, "Print").tip("Print this report").at(0, 0, 40, 14));
    windowSpec.controls.push_back(ui::button(kExit, "Exit").tip("Exit without printing the report").at(0, 0, 40, 14));
    windowSpec.controls.push_back(ui::button(kZoom, "Zoom").tip("Zoom in on a page of the report").at(0, 0, 40, 14));
    // The range 1 to 1 holds for a single page; open() widens it when there are more.
    windowSpec.controls.push_back(ui::spin(kPageSpin, "&Page:", "n5", 1, 1).clampToRange().value(1).at(0, 0, 70, 12));
    windowSpec.controls.push_back(ui::spin(kPreviewAcross, "&Across:", "n2", 1, maxGrid)
                                .clampToRange().value(1).tip("Select the number of thumbnails in a row").at(0, 0, 60, 12));
    windowSpec.controls.push_back(ui::spin(kPreviewDown, "&Down:", "n2", 1, maxGrid)
                                .clampToRange().value(1).tip("Select the number of thumbnails in a column").at(0, 0, 60, 12));
    return windowSpec;
}

// The preview's state is current_, across_, down_ and zoom_. run() changes it in answer to events,
// and draw() then brings the whole window into line with it, so a new command needs only to change
// the state and let the redraw follow.
class Preview {
public:
    // Needs a document with at least one page, because the first one is read here; PrintPreview
    // checks that beforehand. The document is copied once, into shared ownership.
    Preview(App& app, const print::Document& pages, const std::function<bool()>& print)
        : app_(app), document_(std::make_shared<const print::Document>(pages)), print_(print),
          w_(app.rt, previewWindow())
    {
        pageCount_ = int(document_->pages.size());
        // Every thumbnail keeps the first page's proportions.
        const print::PageSetup& first = document_->pages.front().setup;
        paperWidth_ = first.width();
        paperHeight_ = first.height();
    }

    PreviewChoice run();

private:
    std::shared_ptr<const print::Page> page(int number) const
    {
        // The returned pointer addresses one page but shares ownership of the whole document, so a
        // control holding it keeps the document alive without copying the page. Page numbers start
        // at 1, the vector at 0.
        return {document_, &document_->pages[std::size_t(number - 1)]};
    }
    int grid() const { return across_ * down_; }
    void open();
    void draw();
    void drawThumbnails(const ui::Size& size);
    void drawZoomed(const ui::Size& size);
    void placeFoot(const ui::Size& size);
    void next();
    void previous();
    // The clamp keeps zoom_ a valid index, as draw() and drawZoomed() look it up in zoomModes
    // unchecked.
    void setZoom(int zoom) { zoom_ = std::clamp(zoom, 0, zoomCount - 1); }
    std::string zoomPopup() const;

    App& app_;
    std::shared_ptr<const print::Document> document_;
    // A reference and not a copy, so the caller's function must outlive this object; it does, as
    // PrintPreview finishes run() before it returns.
    const std::function<bool()>& print_;
    ui::Window w_;
    int pageCount_ = 0;
    long long paperWidth_ = 1, paperHeight_ = 1;  // the ratio height / width
    int current_ = 1;
    int across_ = 1, down_ = 1;
    int zoom_ = NoZoom;
};

void Preview::open()
{
    w_.open();
    // A single page leaves nothing to turn to or arrange, so only Print, Exit and the zoom choices
    // stay usable.
    if (pageCount_ == 1) {
        w_.disable(kPageSpin);
        w_.disable(kPreviewAcross);
        w_.disable(kPreviewDown);
        w_.disable(kViewMenu);
    } else {
        w_.setRange(kPageSpin, 1, pageCount_);
        w_.setTip(kPageSpin, "Enter a page number from 1 to " + std::to_string(pageCount_));
    }
}

void Preview::draw()
{
    const ui::Size size = w_.model().size.value_or(ui::Size{});
    // Handlers may leave current_ out of range; it is corrected here, before page() uses it as an
    // index.
    current_ = std::clamp(current_, 1, pageCount_);
    placeFoot(size);
    if (zoom_ == NoZoom) drawThumbnails(size);
    else drawZoomed(size);

    if (pageCount_ > 1) {
        // With 10 pages and a grid of 4, starting at page 7 gives 7 + 4 = 11, past the end, so the
        // last page is showing; from page 6 the sum is 10 and page 10 is still to come. Zoomed,
        // only page 10 itself is the last.
        const bool lastShown = zoom_ == NoZoom ? current_ + grid() > pageCount_ : current_ >= pageCount_;
        w_.setEnabled(kPreviousItem, current_ > 1);
        w_.setEnabled(kNextItem, !lastShown);
    }
    // The spins are written back each time, since menus, keys and clicks change these values
    // without touching the spins.
    w_.setValue(kPageSpin, current_);
    w_.setValue(kPreviewAcross, across_);
    w_.setValue(kPreviewDown, down_);
    for (int z = 0; z < zoomCount; ++z) w_.setChecked(kZoomItem1 + z, z == zoom_);
    w_.setStatus(3, zoomModes[zoom_].statusText);
}

void Preview::placeFoot(const ui::Size& size)
{
    // In a window 330 high, y is 330 - 18 + 2 = 314, so the 14-unit buttons end at 328. The spins
    // are 12 high and sit one unit lower to be centred on the buttons.
    const int y = std::max(0, size.height - foot + 2);
    w_.setPosition(kPreviewPrint, {1, y, 40, 14});
    w_.setPosition(kExit, {44, y, 40, 14});
    w_.setPosition(kZoom, {87, y, 40, 14});
    w_.setPosition(kPageSpin, {140, y + 1, 70, 12});
    w_.setPosition(kPreviewAcross, {215, y + 1, 60, 12});
    w_.setPosition(kPreviewDown, {280, y + 1, 60, 12});
}

// Splits the area above the foot into equal cells, shrinks one side of the cell to the page's
// proportions, then places the pages from current_ on row by row and hides the thumbnails left
// over.
void Preview::drawThumbnails(const ui::Size& size)
{
    w_.hide(kZoomedPage);
    // For 4 across in a width of 480 this gives (480 - 11) / 4 = 117; four of these with three
    // gaps take 477, which fits after the left margin of 1.
    int width = (size.width - (gap * across_ - 1)) / across_;
    int height = (size.height - foot - (gap * down_ - 1)) / down_;
    // A window too small for the grid still gets thumbnails of a unit, never a division by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    // The page's proportions on the screen: a unit may stand higher than it is wide.
    const double ratio = double(paperHeight_) / (double(paperWidth_) * w_.model().unitAspect);
    constexpr double exact = 1e-9;  // a quotient meant to be whole is not cut a unit short
    // The side that would overflow gives way. With a ratio of 1.25, a cell of 117 by 100 would
    // need a height of 146.25, so the width drops to 100 / 1.25 = 80; in a cell of 117 by 153 the
    // height drops to 146 instead.
    if (ratio * width > height)
        width = std::max(1, int(std::floor(height / ratio + exact)));
    else
        height = std::max(1, int(std::floor(width * ratio + exact)));

    for (int k = 1; k <= maxThumbs; ++k) {
        const ui::Id thumb = kThumb1 + k - 1;
        const int number = current_ + k - 1;
        // Thumbnails outside the grid or past the last page may still show from an earlier draw,
        // so they are hidden explicitly.
        if (k > grid() || number > pageCount_) {
            w_.hide(thumb);
            continue;
        }
        // With 3 across, the fifth thumbnail gets row 4 / 3 = 1 and column 4 % 3 = 1: the second
        // place in the second row.
        const int row = (k - 1) / across_, column = (k - 1) % across_;
        w_.setPosition(thumb, {1 + column * (width + gap), 1 + row * (height + gap), width, height});
        w_.setPage(thumb, ui::PageView{page(number), ui::PageFit::Whole, 1});
        w_.unhide(thumb);
    }

    const int last = std::min(current_ + grid() - 1, pageCount_);
    std::string text;
    // On the last page a range would read "Pages 10-10", so the single form is used even in a
    // larger grid.
    if (grid() == 1 || current_ == pageCount_)
        text = "Page " + std::to_string(current_) + " of " + std::to_string(pageCount_);
    else
        text = "Pages " + std::to_string(current_) + "-" + std::to_string(last) + " of " + std::to_string(pageCount_);
    w_.setStatus(2, text);
}

void Preview::drawZoomed(const ui::Size& size)
{
    // The zoomed page covers the area of the whole grid, so every thumbnail has to go first.
    for (int k = 0; k < maxThumbs; ++k) w_.hide(kThumb1 + k);
    const ZoomMode& mode = zoomModes[zoom_];
    w_.setPosition(kZoomedPage, {0, 0, std::max(1, size.width), std::max(1, size.height - foot)});
    w_.setPage(kZoomedPage, ui::PageView{page(current_), mode.fit, mode.factor});
    w_.unhide(kZoomedPage);
    w_.setStatus(2, "Page " + std::to_string(current_) + " of " + std::to_string(pageCount_));
}

void Preview::next()
{
    if (zoom_ == NoZoom) {
        // Moves by a whole grid and stays put if that would start past the end: 10 pages in a grid
        // of 4 start at 1, 5 and 9, and go no further.
        if (current_ + grid() <= pageCount_) current_ += grid();
    } else if (current_ < pageCount_) {
        ++current_;
    }
}

void Preview::previous()
{
    // Going back from page 3 in a grid of 4 stops at page 1 instead of -1.
    if (zoom_ == NoZoom) current_ = std::max(1, current_ - grid());
    else if (current_ > 1) --current_;
}

// "-No Zoom|-|-Page Width|-50%|...": the mode that is on is marked.
std::string Preview::zoomPopup() const
{
    std::string text;
    for (int z = 0; z < zoomCount; ++z) {
        if (z > 0) text += "|";
        text += std::string(z == zoom_ ? "+" : "-") + zoomModes[z].popupText;
        if (z == NoZoom) text += "|-";
    }
    return text;
}

// Handles one event per turn until Print or Exit returns. Each branch changes only the state or
// returns, and the draw at the foot of the loop shows the result.
PreviewChoice Preview::run()
{
    open();
    for (;;) {
        ui::Event e = w_.waitEvent();
        bool redraw = true;
        if (e.is(ui::EventKind::OpenWindow) || e.is(ui::EventKind::Sized) || e.is(ui::EventKind::GainFocus)) {
            // drawn as the window now is
        } else if (e.accepted(kPreviewPrint) || e.chosen(kPrintItem)) {
            // A false from print_ falls through to the redraw, so the user can try again or exit.
            if (!print_ || print_()) return PreviewChoice::Print;
        } else if (e.accepted(kExit) || e.chosen(kExitItem) || e.is(ui::EventKind::CloseWindow)) {
            return PreviewChoice::Exit;
        } else if (e.chosen(kNextItem) || (e.alert(ui::Key::PageDown) && pageCount_ > 1)) {
            // The disabled View menu blocks its items for a single page, but PageDown and PageUp
            // do not pass through the menu, hence their own page count test.
            next();
        } else if (e.chosen(kPreviousItem) || (e.alert(ui::Key::PageUp) && pageCount_ > 1)) {
            previous();
        } else if (e.chosen(kJumpItem)) {
            current_ = PreviewJumpToPage(app_, current_, pageCount_);
        } else if (e.chosen(kChangeItem)) {
            PreviewChangeDisplay(app_, across_, down_);
        } else if (e.kind == ui::EventKind::MenuChosen && e.control >= kZoomItem1 && e.control < kZoomItem1 + zoomCount) {
            setZoom(e.control - kZoomItem1);
        } else if (e.accepted(kZoom)) {
            // Popup choices count from 1 and modes from 0; a result of 0 or less leaves the zoom
            // alone.
            if (int choice = w_.popup(zoomPopup()); choice > 0) setZoom(choice - 1);
        } else if (e.alert(ui::Key::MouseLeft) && e.control >= kThumb1 && e.control < kThumb1 + maxThumbs) {
            // The offset of the clicked thumbnail is its distance from the first page shown: with
            // page 5 first, a click on the third thumbnail opens page 5 + 2 = 7.
            current_ += e.control - kThumb1;
            setZoom(PageWidth);
        } else if (e.alert(ui::Key::MouseLeft) && e.control == kZoomedPage) {
            setZoom(NoZoom);
        } else if (e.accepted(kPageSpin)) {
            current_ = int(w_.number(kPageSpin));
        } else if (e.accepted(kPreviewAcross) || e.accepted(kPreviewDown)) {
            // Both counts are read whichever spin changed, and the zoom is switched off because
            // the grid shows only without it.
            across_ = std::clamp(int(w_.number(kPreviewAcross)), 1, maxGrid);
            down_ = std::clamp(int(w_.number(kPreviewDown)), 1, maxGrid);
            setZoom(NoZoom);
        } else {
            // Other events change nothing here, and a redraw would go through all the thumbnail
            // controls for no purpose.
            redraw = false;
        }
        if (redraw) draw();
    }
}

}  // namespace

PreviewChoice PrintPreview(App& app, const print::Document& pages, const std::function<bool()>& print)
{
    // Set before the early return below, so a document that cannot be shown also reports a
    // cancelled request.
    app.ResponseCode = RequestCancelled;
    // The first page's width becomes a divisor in the thumbnail proportions, so zero must not get
    // through.
    if (pages.empty() || pages.pages.front().setup.width() <= 0) return PreviewChoice::Exit;
    Preview preview(app, pages, print);
    const PreviewChoice choice = preview.run();
    app.ResponseCode = choice == PreviewChoice::Print ? RequestCompleted : RequestCancelled;
    return choice;
}

}  // namespace core
