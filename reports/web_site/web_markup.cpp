/*
 * Turns plain values into lines of HTML for the site's pages. Long text is handled by
 * WriteWrappedText, which cuts it into words of escaped characters and feeds them to a
 * WrappedLines object; that object gathers a line and adds it to the page when the next word would
 * not fit. Rows are built on this, and the index grid on the link list, so a caller supplies
 * unescaped labels and cell texts. The functions keep nothing between calls: the only state is the
 * line inside WrappedLines, which close() must flush.
 */
#include "reports/web_site/web_markup.h"

#include "core/output/html_writer.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "text/utf8.h"

#include <cstdio>

namespace reports {
namespace {

// Room for text on a line of its own, with the markup that may share it.
constexpr std::size_t lineRoom = 200;

// Holds one unfinished line. The order is the constructor with the opening markup, word() for each
// word, then close() once; without close() the last line would never reach the page.
class WrappedLines {
public:
    WrappedLines(tf::TextFile& page, std::string_view open) : page_(page), line_(open), chars_(text::length(open)) {}

    void word(const std::vector<std::string>& chars)
    {
        std::size_t n = 0;
        // Lengths are those of the escaped text: an "&" counts five characters, as it is written
        // "&amp;".
        for (const std::string& c : chars) n += text::length(c);
        if (n > lineRoom) {
            longRun(chars);
            return;
        }
        // The 1 stands for the blank before the word. With 190 characters on the line a word of 9
        // still fits (200), while a word of 10 makes 201 and starts a new line.
        if (chars_ + 1 + n > lineRoom) end();
        // No blank follows the opening markup or starts a line; between two words on separate
        // lines the line break does the separating.
        if (wordsOnLine_ > 0) {
            line_ += ' ';
            ++chars_;
        }
        for (const std::string& c : chars) line_ += c;
        chars_ += n;
        ++wordsOnLine_;
    }

    void close(std::string_view markup)
    {
        // The closing markup may run past lineRoom up to the file's own limit, so it mostly shares
        // the last word's line.
        if (chars_ + text::length(markup) > tf::MaxLineChars) end();
        line_ += markup;
        end();
    }

private:
    // Spans of at most a line's room each; a line ends inside the next span's start tag.
    void longRun(const std::vector<std::string>& chars)
    {
        // What is gathered so far is written first, as the run starts on its own line. A run of
        // 450 plain letters then gives two full lines of 200 letters, and the last 50 stay in
        // line_.
        end();
        std::string piece = "<span>";
        std::size_t used = 0;
        for (const std::string& c : chars) {
            const std::size_t n = text::length(c);
            if (used + n > lineRoom) {
                page_.add(piece + "</span><span");
                piece = ">";
                used = 0;
            }
            piece += c;
            used += n;
        }
        line_ = piece + "</span>";
        chars_ = text::length(line_);
        // The run's tail counts as a word, so a following word is set off by a blank if it still
        // fits.
        wordsOnLine_ = 1;
    }

    void end()
    {
        if (!line_.empty()) page_.add(line_);
        line_.clear();
        chars_ = 0;
        wordsOnLine_ = 0;
    }

    tf::TextFile& page_;
    std::string line_;
    std::size_t chars_;
    int wordsOnLine_ = 0;
};

}  // namespace

void WriteWebRow(tf::TextFile& page, const std::vector<std::string>& cells)
{
    page.add("<tr>");
    // An empty text still gives an empty cell, which keeps the later cells under their headings.
    for (const std::string& cell : cells) WriteWrappedText(page, "<td>", cell, "</td>");
    page.add("</tr>");
}

void WriteWebSpacerRow(tf::TextFile& page, int columns)
{
    page.add("<tr><td colspan=\"" + std::to_string(columns) + "\" style=\"height: 15px\"></td></tr>");
}

void WriteLinkItem(tf::TextFile& page, std::string_view label, std::string_view href)
{
    page.add("<li>" + core::HtmlLink(label, href) + "</li>");
}

void WriteLinkList(tf::TextFile& page, const std::vector<std::pair<std::string, std::string>>& links)
{
    if (links.empty()) return;
    page.add("<ul>");
    for (const auto& [label, href] : links) WriteLinkItem(page, label, href);
    page.add("</ul>");
}

void WriteWrappedText(tf::TextFile& page, std::string_view open, std::string_view text, std::string_view close)
{
    WrappedLines lines(page, open);
    std::vector<std::string> chars;
    // Control characters (a memo's line ends) separate words as blanks do.
    auto separates = [](std::string_view c) { return c.size() == 1 && static_cast<unsigned char>(c[0]) <= 0x20; };
    std::size_t at = 0;
    // Each character is escaped by itself and kept as one piece, so a long run can be split
    // between characters but not inside an entity. "A & B" yields the words "A", "&amp;" and "B";
    // repeated blanks yield no empty words.
    while (at < text.size()) {
        const std::size_t from = at;
        text::next(text, at);
        const std::string_view c = text.substr(from, at - from);
        if (separates(c)) {
            if (!chars.empty()) lines.word(chars);
            chars.clear();
        } else {
            chars.push_back(core::HtmlEscape(c));
        }
    }
    if (!chars.empty()) lines.word(chars);
    lines.close(close);
}

void WriteIndexGrid(tf::TextFile& page, const std::vector<GridEntry>& entries)
{
    if (entries.empty()) return;
    page.add("<table class=\"list\">");
    for (std::size_t first = 0; first < entries.size(); first += 3) {
        const std::size_t last = std::min(entries.size(), first + 3);
        page.add("<tr style=\"background-color: #83BCA5\">");
        for (std::size_t i = first; i < last; ++i) {
            page.add("<td style=\"width: 33%\"><b>&nbsp;");
            page.add(core::HtmlEscape(entries[i].heading));
            page.add("</b></td>");
        }
        // With four entries the second group has first 3 and last 4, so two empty cells fill the
        // heading row to three.
        for (std::size_t i = last; i < first + 3; ++i) page.add("<td style=\"width: 33%\"></td>");
        page.add("</tr>");
        page.add("<tr>");
        for (std::size_t i = first; i < last; ++i) {
            page.add("<td>");
            WriteLinkList(page, entries[i].links);
            page.add("</td>");
        }
        page.add("</tr>");
    }
    page.add("</table>");
}

std::string PictureAddress(std::string_view path)
{
    std::string out;
    std::size_t from = 0;
    // Folder names are encoded one by one so that the "/" between them stays as it is; a path
    // without "/" takes a single pass.
    for (;;) {
        const std::size_t slash = path.find('/', from);
        out += PercentEncoded(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) return out;
        out += '/';
        from = slash + 1;
    }
}

std::string RecordText(int won, int lost)
{
    // Each int takes at most 11 characters with its sign, and the "-" and the end mark make 24.
    // RecordText(5, 12) gives "  5- 12".
    char text[24];  // room for any two ints, so nothing is ever cut
    std::snprintf(text, sizeof text, "%3d-%3d", won, lost);
    return text;
}

}  // namespace reports
