/*
 * Writes and reads comma-delimited lines, with quoting on one side undone by the splitter on the
 * other. The splitter takes one field per turn of its loop, and a single position, at, moves
 * through the line and rests on a comma or the end after each field. On a fault it returns at once
 * with the fields read so far, so callers must look at fault before using them.
 */
#include "core/output/comma_fields.h"

namespace core {

std::string CommaField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

template <class Fields>
std::string JoinFields(const Fields& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CommaField(fields[i]);
    }
    return line;
}

}  // namespace

std::string JoinCommaFields(const std::vector<std::string_view>& fields) { return JoinFields(fields); }
std::string JoinCommaFields(const std::vector<std::string>& fields) { return JoinFields(fields); }

std::string CommaCount(long count)
{
    std::string digits = std::to_string(count);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
    return digits;
}

CommaLine SplitCommaLine(std::string_view line)
{
    CommaLine out;
    std::size_t at = 0;
    for (;;) {
        // Blanks are skipped only when a quote follows them; a bare field keeps its leading
        // blanks.
        std::string field;
        // A spreadsheet user may put a blank after the comma, before the quote.
        if (const std::size_t first = line.find_first_not_of(' ', at); first < line.size() && line[first] == '"')
            at = first;
        if (at < line.size() && line[at] == '"') {
            const std::size_t opened = at + 1;
            // A doubled quote adds one quote and skips both characters, while a single one closes
            // the field: "a""b",c yields a"b and leaves at on the comma.
            for (++at;; ++at) {
                if (at >= line.size()) {
                    out.fault = "the quote opened at character " + std::to_string(opened) + " is not closed";
                    return out;
                }
                if (line[at] != '"') {
                    field += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
            while (at < line.size() && line[at] == ' ') ++at;
            if (at < line.size() && line[at] != ',') {
                out.fault = "text follows a closing quote at character " + std::to_string(at + 1);
                return out;
            }
        } else {
            // Without a further comma find gives npos, which min turns into the end of the line.
            const std::size_t comma = std::min(line.find(',', at), line.size());
            field.assign(line.substr(at, comma - at));
            at = comma;
        }
        out.fields.push_back(std::move(field));
        // For "a," the first turn stops on the comma and steps past it, then the second adds an
        // empty field and returns. An empty line likewise gives one empty field, not none.
        if (at >= line.size()) return out;
        ++at;  // past the comma: a field follows, empty when the line ends here
    }
}

bool IsEmptyCommaLine(std::string_view line)
{
    return line.find_first_not_of(" ,") == std::string_view::npos;
}

}  // namespace core
