/*
 * Answers questions about a page by filtering its variant items by type on each call, so nothing
 * is cached and results keep the drawing order. The text look-ups and the line reading all go
 * through that filter, while the dump walks the items itself. The pointers handed out lead into
 * the page's own item vector, so adding an item can leave them dangling.
 */
#include "print/document.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace print {

namespace {

template <class T>
std::vector<const T*> itemsOf(const std::vector<Item>& items)
{
    std::vector<const T*> found;
    for (const Item& item : items)
        if (const T* t = std::get_if<T>(&item)) found.push_back(t);
    return found;
}

const char* familyName(FontFamily family)
{
    switch (family) {
    case FontFamily::Sans: return "sans";
    case FontFamily::NarrowSans: return "narrow";
    case FontFamily::Serif: return "serif";
    case FontFamily::Fixed: return "fixed";
    }
    // Reached only by a value outside the enumerators. Without a default label, a compiler can
    // warn when a family is added but not named here.
    return "?";
}

const char* alignName(Align align)
{
    switch (align) {
    case Align::Left: return "left";
    case Align::Centre: return "centre";
    case Align::Right: return "right";
    }
    return "?";
}

}  // namespace

std::vector<const TextItem*> Page::texts() const { return itemsOf<TextItem>(items); }
std::vector<const LineItem*> Page::lines() const { return itemsOf<LineItem>(items); }
std::vector<const BoxItem*> Page::boxes() const { return itemsOf<BoxItem>(items); }
std::vector<const ImageItem*> Page::images() const { return itemsOf<ImageItem>(items); }

const TextItem* Page::findText(std::string_view text) const
{
    for (const TextItem* t : texts())
        if (t->text == text) return t;
    return nullptr;
}

const TextItem* Page::textAt(Point topLeft) const
{
    for (const TextItem* t : texts())
        if (t->box.topLeft() == topLeft) return t;
    return nullptr;
}

std::vector<std::string> Page::readLines() const
{
    // Keyed by the exact top in mils with no tolerance, so texts at 1000 and 1001 make two lines.
    // The map iterates in ascending order, which puts the lines top to bottom.
    std::map<Mils, std::vector<const TextItem*>> byTop;
    for (const TextItem* t : texts())
        if (!t->text.empty()) byTop[t->box.y].push_back(t);
    std::vector<std::string> lines;
    for (auto& [top, row] : byTop) {
        // Texts may have been added in any order, so each row is sorted by left edge; being
        // stable, the sort keeps drawing order where edges are equal.
        std::stable_sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->box.x < b->box.x; });
        std::string line;
        // Empty texts were dropped above, so the line is empty only before its first text and gets
        // no leading blank.
        for (const TextItem* t : row) line += (line.empty() ? "" : " ") + t->text;
        lines.push_back(line);
    }
    return lines;
}

Page& Document::addPage(PageSetup setup)
{
    // The reference returned leads into the vector, so a later call may reallocate the pages and
    // invalidate it.
    pages.push_back(Page{setup, {}});
    return pages.back();
}

std::string describe(const Page& page)
{
    std::ostringstream out;
    out << "page " << page.setup.width() << "x" << page.setup.height() << "\n";
    for (const Item& item : page.items) {
        if (auto* t = std::get_if<TextItem>(&item)) {
            out << "  text (" << t->box.x << "," << t->box.y << " " << t->box.width << "x" << t->box.height << ") "
                << familyName(t->font.family) << " " << t->font.points << (t->font.bold ? " bold" : "")
                << (t->font.italic ? " italic" : "") << " " << alignName(t->align) << " \"" << t->text << "\"\n";
        } else if (auto* l = std::get_if<LineItem>(&item)) {
            out << "  line (" << l->from.x << "," << l->from.y << ")-(" << l->to.x << "," << l->to.y << ") "
                << l->stroke << "\n";
        } else if (auto* b = std::get_if<BoxItem>(&item)) {
            out << "  box (" << b->rect.x << "," << b->rect.y << " " << b->rect.width << "x" << b->rect.height << ") "
                << b->stroke << "\n";
        } else if (auto* i = std::get_if<ImageItem>(&item)) {
            out << "  image (" << i->rect.x << "," << i->rect.y << " " << i->rect.width << "x" << i->rect.height
                << ") " << i->file.string() << "\n";
        }
    }
    return out.str();
}

}  // namespace print
