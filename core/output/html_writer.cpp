#include "core/output/html_writer.h"

#include "keyedfile/fields.h"
#include "text/utf8.h"

#include <array>
#include <cstdio>
#include <optional>

namespace core {
namespace {

// Longest data a value may bring: a list line, a title, a heading.
constexpr std::size_t textField = tf::MaxLineChars;
constexpr std::size_t widthField = 7;
constexpr std::size_t cellField = 40;
constexpr std::size_t linkTextField = 100;
constexpr std::size_t linkTextBudget = 120;  // escaped
constexpr std::size_t linkUrlBudget = 100;   // encoded

// The publisher's block at the foot of every page.
struct Publisher {
    const char* name;
    const char* webAddress;
    const char* street;
    const char* town;
    const char* phone;
    const char* email;
    const char* notice;
};
constexpr Publisher publisher{
    "Delmarsh",
    "https://delmarsh.example/korvath/",
    "The Korvath project",
    "Tournament software",
    "none",
    "korvath@delmarsh.example",
    "Published with Korvath, tournament software by Delmarsh",
};

// The look of every page, written once into its head.
constexpr std::array styleLines{
    "body { background-color: #D3DCD5; }",
    "table.banner { width: 80%; margin: 0 auto; border-collapse: collapse; background-color: #B3BCB5; }",
    "table.banner td { padding: 0; }",
    "table.banner tr.gap { height: 20px; }",
    "td.w10 { width: 10%; } td.w20 { width: 20%; } td.w40 { width: 40%; }",
    "td.location, td.name, td.title, td.date { background-color: #D3DCD5; }",
    "td.location { text-align: left; font-size: medium; }",
    "td.name { text-align: center; font-size: xx-large; color: #FF0000; }",
    "td.title { text-align: center; font-size: large; color: #FF0000; }",
    "td.date { text-align: right; font-size: medium; }",
    "table.bar { width: 100%; border-collapse: collapse; }",
    "table.bar td { background-color: #83BCA5; font-size: large; font-weight: bold; padding: 0; }",
    "table.nav { width: 80%; margin: 0 auto; border-collapse: collapse; font-size: x-large; }",
    "td.nav5 { width: 20%; text-align: center; } td.nav7 { width: 12%; text-align: center; }",
    "table.list { width: 80%; margin: 0 auto; border-collapse: collapse; }",
    "table.list tr.head { background-color: #B3BCB5; }",
    "table.contact { width: 100%; font-size: small; }",
    "table.contact td { vertical-align: top; }",
    "td.contact { width: 40%; } td.spacer { width: 20%; } td.publisher { width: 40%; text-align: right; }",
    "p.notice { text-align: center; font-size: small; color: #FF0000; }",
    "table.standings { width: 66%; margin: 0 auto; border-collapse: collapse; }",
    "td.place { width: 5%; text-align: right; } td.tie { width: 10%; text-align: center; color: #FF0000; }",
    "td.team { width: 65%; } td.score { width: 20%; text-align: right; }",
    "h2.center, h3.center, address.center { text-align: center; }",
    "hr.w50 { width: 50%; } hr.w75 { width: 75%; }",
    "pre.small { font-size: x-small; }",
};

// The characters of a text one at a time, each as a whole UTF-8 sequence.
template <class F>
void forEachCharacter(std::string_view s, F&& f)
{
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t from = at;
        text::next(s, at);
        f(s.substr(from, at - from));
    }
}

std::string escapedCharacter(std::string_view c)
{
    if (c.size() != 1) return std::string(c);
    switch (c[0]) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: break;
    }
    const auto byte = static_cast<unsigned char>(c[0]);
    return byte < 0x20 || byte == 0x7f ? std::string(" ") : std::string(c);
}

std::string encodedUrlCharacter(std::string_view c)
{
    if (c.size() != 1) return std::string(c);
    const auto byte = static_cast<unsigned char>(c[0]);
    if (c[0] == '&') return "&amp;";
    if (byte <= 0x20 || byte == 0x7f || c[0] == '"' || c[0] == '\'' || c[0] == '<' || c[0] == '>') {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", byte);
        return hex;
    }
    return std::string(c);
}

// The characters of `s`, each in the form `form` gives it, as long as the whole stays within
// `budget` characters: a cut falls between two characters, never inside an entity.
template <class Form>
std::string within(std::string_view s, std::size_t budget, Form form)
{
    std::string out;
    std::size_t used = 0;
    bool full = false;
    forEachCharacter(s, [&](std::string_view c) {
        if (full) return;
        const std::string f = form(c);
        const std::size_t n = text::length(f);
        if (used + n > budget) {
            full = true;
            return;
        }
        out += f;
        used += n;
    });
    return out;
}

// A value as the writer takes it: without trailing blanks, cut to its field.
std::string_view field(std::string_view value, std::size_t chars)
{
    return kf::clip(text::prefix(kf::clip(value), chars));
}

// Packs markup and escaped text into lines of at most 255 characters. A line breaks at the
// last blank of text that came before the overflow (the blank becomes the line break, which
// HTML reads alike), else between two pieces: markup and entities are never cut.
class HtmlLines {
public:
    explicit HtmlLines(tf::TextFile& file) : file_(file) {}
    ~HtmlLines() { end(); }
    HtmlLines(const HtmlLines&) = delete;
    HtmlLines& operator=(const HtmlLines&) = delete;

    HtmlLines& markup(std::string_view m)
    {
        put(m, false);
        return *this;
    }
    // Data: escaped character by character.
    HtmlLines& text(std::string_view data)
    {
        forEachCharacter(data, [&](std::string_view c) { put(escapedCharacter(c), c == " "); });
        return *this;
    }
    // Ends the current line.
    HtmlLines& end()
    {
        if (!line_.empty()) file_.add(line_);
        line_.clear();
        chars_ = 0;
        blank_.reset();
        return *this;
    }

private:
    void put(std::string_view piece, bool blank)
    {
        const std::size_t n = text::length(piece);
        while (!line_.empty() && chars_ + n > tf::MaxLineChars) {
            if (blank_) {
                file_.add(std::string_view(line_).substr(0, *blank_));
                line_.erase(0, *blank_ + 1);
                chars_ = text::length(line_);
                blank_.reset();
            } else {
                end();
            }
        }
        if (blank) {
            if (line_.empty()) return;  // a blank that would open a line says nothing
            blank_ = line_.size();
        }
        line_ += piece;
        chars_ += n;
    }

    tf::TextFile& file_;
    std::string line_;
    std::size_t chars_ = 0;
    std::optional<std::size_t> blank_;  // where the last blank of text stands in line_
};

// Fields of a table description: "N|a|b|...". take() gives the next field and drops it
// with its "|"; the last field is the rest.
class TableFields {
public:
    explicit TableFields(std::string_view table) : rest_(table) {}
    std::string_view take()
    {
        const std::size_t bar = rest_.find('|');
        const std::string_view f = rest_.substr(0, bar);
        rest_ = bar == std::string_view::npos ? std::string_view() : rest_.substr(bar + 1);
        return f;
    }
    std::string_view rest() const { return rest_; }

    // The cell count: a field of one or two digits, else 0.
    int count()
    {
        const std::string_view f = take();
        if (f.empty() || f.size() > 2) return 0;
        int n = 0;
        for (char c : f) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n;
    }

private:
    std::string_view rest_;
};

// A heading's width as CSS: digits with an optional "%" (plain digits are pixels), an empty
// field "0%"; anything else gives no width at all, so no text can reach the style.
std::string widthStyle(std::string_view width)
{
    width = field(width, widthField);
    if (width.empty()) return " style=\"width: 0%\"";
    const bool percent = width.back() == '%';
    const std::string_view digits = percent ? width.substr(0, width.size() - 1) : width;
    if (digits.empty()) return {};
    for (char c : digits)
        if (c < '0' || c > '9') return {};
    return " style=\"width: " + std::string(digits) + (percent ? "%" : "px") + "\"";
}

// What every page starts with: the head with its title and the one style block, the body opened.
void writeDocumentStart(HtmlLines& out, std::string_view title)
{
    out.markup("<!DOCTYPE html>").end();
    out.markup("<html lang=\"en\">").end();
    out.markup("<head>").end();
    out.markup("<meta charset=\"utf-8\">").end();
    out.markup("<title>").text(title).markup("</title>").end();
    out.markup("<style>").end();
    for (const char* line : styleLines) out.markup(line).end();
    out.markup("</style>").end();
    out.markup("</head>").end();
    out.markup("<body>").end();
}

void writePageHead(App& app, HtmlLines& out, std::string_view title)
{
    const records::Misc& m = app.Misc.rec;
    writeDocumentStart(out, title);
    out.markup("<table class=\"banner\">").end();
    out.markup("<tr class=\"gap\"><td class=\"w10\"></td><td class=\"w20\"></td><td class=\"w40\"></td>"
               "<td class=\"w20\"></td><td class=\"w10\"></td></tr>")
        .end();
    out.markup("<tr><td></td><td colspan=\"2\" class=\"location\">")
        .text(m.LOCATION.view())
        .markup("</td><td colspan=\"2\"></td></tr>")
        .end();
    out.markup("<tr><td></td><td colspan=\"3\" class=\"name\">").text(m.NAME.view()).markup("</td><td></td></tr>").end();
    out.markup("<tr><td></td><td colspan=\"3\" class=\"title\">").text(title).markup("</td><td></td></tr>").end();
    out.markup("<tr><td colspan=\"2\"></td><td colspan=\"2\" class=\"date\">")
        .text(m.DATE.view())
        .markup("</td><td></td></tr>")
        .end();
    out.markup("<tr class=\"gap\"><td colspan=\"5\"></td></tr>").end();
    out.markup("</table>").end();
    out.markup("<hr>").end();
}

void writePageFoot(App& app, HtmlLines& out)
{
    const records::Misc& m = app.Misc.rec;
    // A postal code is five digits with its leading zeros; none entered shows nothing.
    std::string town = m.CITY.str() + " " + m.STATE.str();
    if (m.ZIP != 0) {
        char zip[16];
        std::snprintf(zip, sizeof zip, "%05ld", long(m.ZIP));
        town += std::string(" ") + zip;
    }
    out.markup("<table class=\"contact\"><tr><td class=\"contact\">").end();
    out.markup("<address><b>Tourney Contact</b><br>").end();
    out.text(m.TOURNEYMGR.view()).markup("<br>").end();
    out.text(m.ORGANIZATION.view()).markup("<br>").end();
    out.text(m.ADDRESS1.view()).markup("<br>").end();
    if (!m.ADDRESS2.blank()) out.text(m.ADDRESS2.view()).markup("<br>").end();
    out.text(std::string(kf::clip(town))).markup("<br>").end();
    // No address entered shows no line, not a link that mails nobody.
    if (!m.EMAIL.blank()) out.markup("e-mail: ").markup(HtmlLink(m.EMAIL.view(), "mailto:" + m.EMAIL.str())).end();
    out.markup("</address></td><td class=\"spacer\"></td><td class=\"publisher\">").end();
    out.markup("<address><b>Publisher</b><br><b>")
        .markup(HtmlLink(publisher.name, publisher.webAddress))
        .markup("</b><br>")
        .end();
    out.text(publisher.street).markup("<br>").end();
    out.text(publisher.town).markup("<br>").end();
    out.markup("Phone: ").text(publisher.phone).markup("<br>").end();
    out.markup("e-mail: ").markup(HtmlLink(publisher.email, std::string("mailto:") + publisher.email)).end();
    out.markup("</address></td></tr></table><p class=\"notice\">").text(publisher.notice).markup("</p>").end();
    out.markup("</body></html>").end();
}

// The head of a page of its own (the bracket file): no banner, the tournament centred.
void writePlainHead(App& app, HtmlLines& out, std::string_view title)
{
    const records::Misc& m = app.Misc.rec;
    writeDocumentStart(out, title);
    out.markup("<h2 class=\"center\">").text(m.NAME.view()).markup("<br>").end();
    out.text(m.LOCATION.view()).markup("<br>").text(m.DATE.view()).markup("</h2>").end();
    out.markup("<hr class=\"w75\">").end();
}

void writePlainFoot(HtmlLines& out)
{
    out.markup("<address class=\"center\"><b>")
        .markup(HtmlLink(publisher.name, publisher.webAddress))
        .markup("</b><br>")
        .end();
    out.text(publisher.street).markup("<br>").end();
    out.text(publisher.town).markup("<br>").end();
    out.markup("Phone: ").text(publisher.phone).markup("<br>").end();
    out.markup("e-mail: ").markup(HtmlLink(publisher.email, std::string("mailto:") + publisher.email)).markup("<br>").end();
    out.text(publisher.notice).markup("</address>").end();
    out.markup("</body></html>").end();
}

struct NavigationCell {
    const char* label;
    const char* page;
    bool sameFormatOnly;  // shown only when every weight class has the same format
};
constexpr std::array navigationCells{
    NavigationCell{"Home", "home.htm", false},   NavigationCell{"Pairings", "pr.htm", true},
    NavigationCell{"Brackets", "brk.htm", false}, NavigationCell{"Teams", "tm.htm", false},
    NavigationCell{"Weights", "wt.htm", false},  NavigationCell{"Results", "rtl.htm", true},
    NavigationCell{"Photos", "pht.htm", false},
};

void writeNavigationBar(App& app, HtmlLines& out, std::string_view site)
{
    const bool sameFormat = app.Misc.rec.ALLSAMEFORMAT != 0;
    const char* cell = sameFormat ? "<td class=\"nav7\">[" : "<td class=\"nav5\">[";
    out.markup("<table class=\"nav\"><tr>").end();
    for (const NavigationCell& c : navigationCells) {
        if (c.sameFormatOnly && !sameFormat) continue;
        out.markup(cell).markup(HtmlLink(c.label, std::string(site) + c.page)).markup("]</td>").end();
    }
    out.markup("</tr></table>").end();
    out.markup("<hr>").end();
}

void writeTableHeader(HtmlLines& out, std::string_view table)
{
    TableFields f(table);
    const int cells = f.count();
    out.markup("<table class=\"list\"><tr class=\"head\">").end();
    for (int i = 1; i < cells; ++i) {
        const std::string style = widthStyle(f.take());
        out.markup("<th" + style + ">").text(field(f.take(), cellField)).markup("</th>").end();
    }
    const std::string style = widthStyle(f.take());
    out.markup("<th" + style + ">").text(kf::clip(f.rest())).markup("</th></tr>").end();
}

void writeTableRow(HtmlLines& out, std::string_view table)
{
    TableFields f(table);
    const int cells = f.count();
    out.markup("<tr>").end();
    for (int i = 1; i < cells; ++i) out.markup("<td>").text(field(f.take(), cellField)).markup("</td>").end();
    out.markup("<td>").text(kf::clip(f.rest())).markup("</td></tr>").end();
}

// "place|tie|score|name": the name last, so that a "|" in it stays in it.
void writeStandingsRow(HtmlLines& out, std::string_view row)
{
    TableFields f(row);
    const std::string_view place = field(f.take(), cellField), tie = field(f.take(), cellField),
                           score = field(f.take(), cellField);
    out.markup("<tr>").end();
    out.markup("<td class=\"place\">").text(place).markup("</td>").end();
    out.markup("<td class=\"tie\">").text(tie).markup("</td>").end();
    out.markup("<td class=\"team\">").text(kf::clip(f.rest())).markup("</td>").end();
    out.markup("<td class=\"score\">").text(score).markup("</td></tr>").end();
}

}  // namespace

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    forEachCharacter(text, [&](std::string_view c) { out += escapedCharacter(c); });
    return out;
}

std::string HtmlLink(std::string_view text, std::string_view url)
{
    const std::string shown = within(field(text, linkTextField), linkTextBudget, escapedCharacter);
    const std::string address = within(kf::clip(url), linkUrlBudget, encodedUrlCharacter);
    return "<a href=\"" + address + "\">" + shown + "</a>";
}

void WriteHtml(App& app, tf::TextFile& file, int kind, std::string_view text)
{
    HtmlLines out(file);
    const std::string_view t = field(text, textField);
    switch (kind) {
    case PageHead: writePageHead(app, out, t); break;
    case SectionBar:
        out.markup("<table class=\"bar\"><tr><td>&nbsp;").text(t).markup("</td></tr></table>").end();
        out.markup("<br>").end();
        break;
    case SubHeading:
        // An empty heading holds a blank: an empty one is dropped by browsers and tools alike.
        if (t.empty())
            out.markup("<h3>&nbsp;</h3>");
        else
            out.markup("<h3>").text(t).markup("</h3>");
        break;
    case BoldParagraph:
        if (t.empty())
            out.markup("<p>&nbsp;</p>");
        else
            out.markup("<p><b>").text(t).markup("</b></p>");
        break;
    case TextLine: out.text(t).markup("<br>"); break;
    case PageFoot: writePageFoot(app, out); break;
    case NavigationBar: writeNavigationBar(app, out, t); break;
    case TableHeader: writeTableHeader(out, text); break;
    case TableRow: writeTableRow(out, text); break;
    case TableEnd: out.markup("</table>"); break;
    case StandingsTable: out.markup("<table class=\"standings\">"); break;
    case StandingsRow: writeStandingsRow(out, text); break;
    default: break;
    }
}

void WriteHtmlPlainHead(App& app, tf::TextFile& file, std::string_view title)
{
    HtmlLines out(file);
    writePlainHead(app, out, field(title, textField));
}

void WriteHtmlPlainFoot(tf::TextFile& file)
{
    HtmlLines out(file);
    writePlainFoot(out);
}

void WriteHtmlMarkup(tf::TextFile& file, std::string_view markup)
{
    HtmlLines(file).markup(markup);
}

void WriteHtmlPreStart(tf::TextFile& file, bool smallType)
{
    // A line break right after the start tag is not part of the block.
    file.add(smallType ? "<pre class=\"small\">" : "<pre>");
}

void WriteHtmlPreLine(tf::TextFile& file, std::span<const PreColumn> columns)
{
    // Inside pre every line break shows, and the file drops blanks at a line's end: a file
    // line may only end inside a start tag, where a break is whitespace of the tag.
    static constexpr std::string_view open = "<span", close = "</span>";
    std::string line;
    std::size_t chars = 0;
    bool first = true;
    for (const PreColumn& c : columns) {
        std::string shown(text::prefix(c.text, c.width));
        shown.append(c.width - text::length(shown), ' ');
        const std::string escaped = HtmlEscape(shown);
        const std::size_t n = text::length(escaped);
        if (first) {
            line = escaped;
            chars = n;
            first = false;
            continue;
        }
        // Room for this column and the start of the next one's tag.
        if (chars + open.size() + 1 + n + close.size() + open.size() > tf::MaxLineChars) {
            line += open;
            file.add(line);
            line = ">";
            chars = 1;
        } else {
            line += open;
            line += '>';
            chars += open.size() + 1;
        }
        line += escaped;
        line += close;
        chars += n + close.size();
    }
    file.add(line);
}

void WriteHtmlPreEnd(tf::TextFile& file) { file.add("</pre>"); }

}  // namespace core
