// The HTML writer: every HTML page of the program (the HTML output of the lists, the bracket
// pages and the web site) is written through it into an open text file, one element at a time.
//
//   tf::TextFile page;
//   page.setName(app.TextFileName);                 // from AskHtmlFileName
//   page.create();
//   WriteHtml(app, page, HtmlKind::PageHead, "Bout List");
//   WriteHtml(app, page, HtmlKind::SectionBar, "Wt Class: 125");
//   WriteHtml(app, page, HtmlKind::TextLine, line);
//   WriteHtml(app, page, HtmlKind::PageFoot, "");
//   if (page.close() != tf::Ok) ...                 // the first failure of the file
//
// Pages are HTML5 in UTF-8 with their look in one style block: a grey-green page with a
// centred banner, red titles, green section bars and tables 80% wide. Every data value (the
// text argument, the tournament's fields, table cells, link texts and addresses) is escaped,
// so a name such as <script> shows as text. No written line passes 255 characters: the
// writer breaks lines between elements or at a blank of the text, never inside markup or an
// entity (only inside a pre block, where a line break shows, it breaks inside a start tag), and
// cuts a value to its field before it escapes it.
#pragma once

#include "core/app/app.h"
#include "textfile/textfile.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace core {

enum HtmlKind : int {
    PageHead = 1,       // the page's head, its title the text, under a banner of the tournament's
                        // location, name, the text again and its date
    SectionBar = 2,     // a bar across the page holding the text
    SubHeading = 3,     // the text as a third-level heading (an empty one holds a blank)
    BoldParagraph = 4,  // the text in bold as a paragraph
    TextLine = 5,       // the text followed by a line break
    PageFoot = 6,       // the tournament's contact block, the publisher's, and the end of the
                        // page (the text is not used): 15 lines, 16 with a second address line,
                        // one less without an e-mail address
    NavigationBar = 7,  // the web site's links; the text is the site's name prefix
    TableHeader = 8,    // opens a table with its heading row: "N|w1|h1|...|wN|hN"
    TableRow = 9,       // one row of the open table: "N|c1|...|cN"
    TableEnd = 10,      // closes the table that TableHeader or StandingsTable opened
    StandingsTable = 21,  // opens the table of team standings (the text is not used)
    StandingsRow = 22,    // one team of it: "place|tie|score|name", the tie text in red
};

// Appends the lines of one element to `file` (created and open for writing); the tournament's
// fields come from the Misc buffer. Any other kind writes nothing. A failed write is kept by
// the file and reported by its close.
void WriteHtml(App& app, tf::TextFile& file, int kind, std::string_view text);

// A page of its own (the HTML bracket file): its head without the banner, `title` its title and
// the tournament's name, location and date a centred heading over a rule; its foot the
// publisher's block, centred, and the end of the page.
void WriteHtmlPlainHead(App& app, tf::TextFile& file, std::string_view title);
void WriteHtmlPlainFoot(tf::TextFile& file);

// A drawing in fixed-width type (a bracket): a pre block whose lines are rows of columns.
// Each column's text is cut or filled with blanks to its width in characters, then escaped;
// the columns after the first stand in spans, and a line longer than a file line carries on
// in the next one broken inside a span's start tag, which a browser reads as one line.
struct PreColumn {
    std::string_view text;  // UTF-8
    std::size_t width;      // characters
};
void WriteHtmlPreStart(tf::TextFile& file, bool smallType);  // smallType: a wide drawing
void WriteHtmlPreLine(tf::TextFile& file, std::span<const PreColumn> columns);
void WriteHtmlPreEnd(tf::TextFile& file);

// A line of markup that the caller built from escaped values (HtmlEscape, HtmlLink) and the
// page's classes ("center" on a heading; "w50", "w75" on a rule), written as it is.
void WriteHtmlMarkup(tf::TextFile& file, std::string_view markup);

// An anchor: the text (at most 100 characters) linked to the address (at most 100 characters
// once encoded), both escaped, the address quoted with its blanks percent-encoded. It is
// always whole: at most 235 characters.
std::string HtmlLink(std::string_view text, std::string_view url);

// Text as HTML shows it: & < > " and ' as entities, control characters as blanks.
std::string HtmlEscape(std::string_view text);

}  // namespace core
