/*
 * Places bands in rows on the last page of a growing document, reckoning within the body until the
 * paper corner is returned. The caller starts a page and checks that a band fits before placing
 * it, since placing does neither.
 */
#include "print/page_flow.h"

#include <algorithm>

namespace print {

PageFlow::PageFlow(PageFrame frame) : frame_(frame) {}

Page& PageFlow::startPage()
{
    document_.addPage(frame_.paper);
    open_ = true;
    placedAny_ = false;
    rowTop_ = rowHeight_ = nextX_ = 0;
    return page();
}

void PageFlow::endPage() { open_ = false; }

Point PageFlow::slotFor(Mils width) const
{
    // In a body 6000 wide, bands of 2500 start at 0 and 2500; the third would end at 7500, so it
    // opens the next row.
    if (nextX_ > 0 && nextX_ + width <= frame_.body.width) return {nextX_, rowTop_};
    return {0, rowTop_ + rowHeight_};
}

bool PageFlow::fits(Mils width, Mils height) const
{
    return slotFor(widthOf(width)).y + height <= frame_.body.height;
}

Point PageFlow::place(Mils width, Mils height)
{
    width = widthOf(width);
    Point slot = slotFor(width);
    if (slot.y != rowTop_ || !placedAny_) {
        rowTop_ = slot.y;
        rowHeight_ = 0;
    }
    rowHeight_ = std::max(rowHeight_, height);
    nextX_ = slot.x + width;
    placedAny_ = true;
    return {frame_.body.x + slot.x, frame_.body.y + slot.y};
}

Document PageFlow::takeDocument(std::string title)
{
    Document done = std::move(document_);
    done.title = std::move(title);
    document_ = {};
    open_ = placedAny_ = false;
    return done;
}

}  // namespace print
