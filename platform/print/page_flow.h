// Pagination of a band report: where the next band goes on the open page, when a page
// is full. Used by Report (report.h); most code never needs it directly.
#pragma once

#include "print/document.h"
#include "print/geometry.h"
#include "print/paper.h"

#include <cstddef>
#include <string>

namespace print {

// The paper of a report's pages and the body that its group and detail bands flow
// through, top to bottom; the page header and footer have areas of their own.
struct PageFrame {
    PageSetup paper;
    Rect body;
};

// Bands are placed in rows: a band as wide as the body fills a row; narrower bands
// (labels) stand side by side while they fit across the body, then start the next row.
class PageFlow {
public:
    explicit PageFlow(PageFrame frame);

    const PageFrame& frame() const { return frame_; }
    bool pageOpen() const { return open_; }
    // True while the open page has no band in its body yet.
    bool pageEmpty() const { return open_ && !placedAny_; }
    std::size_t pageCount() const { return document_.pageCount(); }

    Page& startPage();
    Page& page() { return document_.pages.back(); }
    void endPage();

    // Whether a band of this size (width 0: the body's width) fits on the open page.
    bool fits(Mils width, Mils height) const;
    // The band's top-left corner on the paper; the flow moves past it.
    Point place(Mils width, Mils height);

    // The pages so far; the flow starts again empty.
    Document takeDocument(std::string title);

private:
    Mils widthOf(Mils width) const { return width > 0 ? width : frame_.body.width; }
    Point slotFor(Mils width) const;

    PageFrame frame_;
    Document document_;
    bool open_ = false;
    bool placedAny_ = false;
    Mils rowTop_ = 0;     // within the body
    Mils rowHeight_ = 0;
    Mils nextX_ = 0;      // where the next band of the row would start
};

}  // namespace print
