// The web site's own markup beside the HTML writer's elements: table rows whose cells may hold
// any text, the grid of the index pages, link lists, long texts broken into lines, and picture
// addresses. Every value is escaped; no written line passes the text file's 255 characters.
#pragma once

#include "textfile/textfile.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports {

// One row of the table that core::TableHeader opened, a cell per text. Unlike the writer's
// "N|c1|..." rows, a cell may hold "|".
void WriteWebRow(tf::TextFile& page, const std::vector<std::string>& cells);

// A row across the table's `columns` that only spaces the rows around it.
void WriteWebSpacerRow(tf::TextFile& page, int columns);

// "<li>" and the link to `href` (already an address: percent-encoded) with `label` as its text.
void WriteLinkItem(tf::TextFile& page, std::string_view label, std::string_view href);
// A list of links; nothing at all when there is none (an empty list is no list).
void WriteLinkList(tf::TextFile& page, const std::vector<std::pair<std::string, std::string>>& links);

// A text that may run long (a caption): whole, escaped and broken into lines at its blanks,
// between `open` and `close` markup. A run without blanks longer than a line goes into spans
// whose line breaks fall inside their start tags, so a browser reads the run unbroken.
void WriteWrappedText(tf::TextFile& page, std::string_view open, std::string_view text, std::string_view close);

// The index pages' grid: entries three to a group, a row of bold headings over a row of their
// link lists; a last group of one or two leaves its other heading cells empty.
struct GridEntry {
    std::string heading;
    std::vector<std::pair<std::string, std::string>> links;  // label, address
};
void WriteIndexGrid(tf::TextFile& page, const std::vector<GridEntry>& entries);

// A picture's address relative to the web folder from a stored file name: every byte but
// letters, digits, "-._~" and the folder separator "/" percent-encoded.
std::string PictureAddress(std::string_view path);

// A season record: won and lost each right-aligned in three characters, joined by "-".
std::string RecordText(int won, int lost);

}  // namespace reports
