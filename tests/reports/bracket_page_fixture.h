// The bracket pages of the sheet tests' tournament, read back as a browser shows them: the
// lines of each pre block with their tags removed and their entities decoded, cut into the
// columns of the drawing.
#pragma once

#include "core/output/html_writer.h"
#include "html_check.h"
#include "reports/bracket_pages/bracket_text.h"
#include "sheet_fixture.h"
#include "text/utf8.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace bracket_page_test {

constexpr std::size_t kColumn = 31;  // a column's text and the separator right of it

inline std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Decoded(std::string s)
{
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::string_view(to).size())
            s.replace(at, std::string_view(from).size(), to);
    return s;
}

// The lines of every pre block of the file, in order, one vector per block.
inline std::vector<std::vector<std::string>> PreBlocks(const std::filesystem::path& file)
{
    const std::string html = FileText(file);
    std::vector<std::vector<std::string>> blocks;
    static const std::regex tag("<[^>]*>");
    for (std::size_t at = 0; (at = html.find("<pre", at)) != std::string::npos;) {
        const std::size_t start = html.find('>', at) + 1;
        const std::size_t end = html.find("</pre>", start);
        // A line break right after the start tag is not part of the block.
        std::string inside = std::regex_replace(html.substr(start, end - start), tag, "");
        if (!inside.empty() && inside.front() == '\n') inside.erase(0, 1);
        std::vector<std::string> lines;
        std::istringstream in(inside);
        for (std::string line; std::getline(in, line);) lines.push_back(Decoded(line));
        blocks.push_back(lines);
        at = end;
    }
    return blocks;
}

// Characters `from` to `from + n - 1` (0-based) of a line, counted as characters.
inline std::string Chars(std::string_view line, std::size_t from, std::size_t n)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t index = 0; at < line.size() && index < from + n; ++index) {
        const std::size_t begin = at;
        text::next(line, at);
        if (index >= from) out += line.substr(begin, at - begin);
    }
    return out;
}

// Column c (1-based) of a drawn line: its 30 characters.
inline std::string Column(const std::string& line, int c) { return Chars(line, (c - 1) * kColumn, kColumn - 1); }
// The separator right of column c.
inline std::string Separator(const std::string& line, int c) { return Chars(line, (c - 1) * kColumn + kColumn - 1, 1); }

inline std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

class BracketPageTest : public sheet_test::SheetTest {
protected:
    // The class's bracket alone in a file, drawn as the form says; the lines of its block.
    std::vector<std::string> drawnText(const std::string& cls, const reports::BracketTextForm& form)
    {
        page = temp.path() / ("drawn-" + cls + ".htm");
        tf::TextFile out;
        out.setName(page);
        EXPECT_EQ(out.create(), tf::Ok);
        core::WriteHtmlPlainHead(app, out, "Brackets");
        {
            core::FileUse slots(app, app.xRef), weights(app, app.Weights), wrestlers(app, app.wrestlers),
                results(app, app.Results);
            app.Weights.rec.CLASS = cls;
            EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok) << cls;
            reports::WriteBracketText(app, out, form);
        }
        core::WriteHtmlPlainFoot(out);
        EXPECT_EQ(out.close(), tf::Ok);
        const auto blocks = PreBlocks(page);
        return blocks.empty() ? std::vector<std::string>{} : blocks.front();
    }

    std::filesystem::path page;
};

}  // namespace bracket_page_test
