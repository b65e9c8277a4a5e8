// A printed document: pages of positioned items (texts, lines, boxes, images), all in
// mils from the paper's top-left corner. Reports build documents; the Qt side renders
// them; tests read them.
//
//   print::Document doc;
//   print::Page& page = doc.addPage();                       // US Letter, portrait
//   page.add(print::TextItem{{1000, 1000, 6000, 200}, "Bout List",
//                            print::bold(print::sans(12)), print::Align::Centre});
//   page.add(print::LineItem{{1000, 1250}, {7000, 1250}});
//
//   const print::TextItem* t = doc.pages[0].findText("Bout List");   // in a test
//   EXPECT_EQ(t->box.y, 1000);
#pragma once

#include "print/font.h"
#include "print/geometry.h"
#include "print/paper.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace print {

// Stroke of the reports' rules and boxes unless a layout says otherwise.
inline constexpr Mils thinLine = 10;

enum class Align { Left, Centre, Right };

// A text drawn in one line from the top of its box, aligned within the box's width and
// clipped to the box. A text too long for its box starts at the box's left edge.
struct TextItem {
    Rect box;
    std::string text;  // UTF-8
    Font font;
    Align align = Align::Left;
    friend bool operator==(const TextItem&, const TextItem&) = default;
};

struct LineItem {
    Point from;
    Point to;
    Mils stroke = thinLine;
    friend bool operator==(const LineItem&, const LineItem&) = default;
};

// The outline of a rectangle.
struct BoxItem {
    Rect rect;
    Mils stroke = thinLine;
    friend bool operator==(const BoxItem&, const BoxItem&) = default;
};

// A picture file scaled into its rectangle.
struct ImageItem {
    Rect rect;
    std::filesystem::path file;
    friend bool operator==(const ImageItem&, const ImageItem&) = default;
};

using Item = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct Page {
    PageSetup setup;
    std::vector<Item> items;  // in drawing order

    void add(Item item) { items.push_back(std::move(item)); }

    std::vector<const TextItem*> texts() const;
    std::vector<const LineItem*> lines() const;
    std::vector<const BoxItem*> boxes() const;
    std::vector<const ImageItem*> images() const;

    // The first text that reads exactly `text`, or null.
    const TextItem* findText(std::string_view text) const;
    // The first text whose box starts at `topLeft`, or null.
    const TextItem* textAt(Point topLeft) const;
    // The page read as lines: texts with the same top, left to right, joined by a
    // blank; lines top to bottom. Empty texts are left out.
    std::vector<std::string> readLines() const;
};

struct Document {
    std::string title;  // the print job's name
    std::vector<Page> pages;

    Page& addPage(PageSetup setup = {});
    std::size_t pageCount() const { return pages.size(); }
    bool empty() const { return pages.empty(); }
};

// One line per item, for messages of failing tests and for debugging a layout.
std::string describe(const Page& page);

}  // namespace print
