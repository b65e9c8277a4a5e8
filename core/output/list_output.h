// The six roads of a printed or written list: where its lines go for each "Output To" choice
// (records::OutputKind), with the heading lines, the file dialogs, the spool and the page of an
// HTML output around them. A list gives its lines once, in a form that suits every road:
//
//   WriteListOutput(app, app.OutputChoice, {
//       .htmlTitle = "Bout List",
//       .lines = [&](ListOutput& out) {
//           out.group("Wt Class: 125", "125");              // a section bar in HTML
//           if (out.commaForm()) out.fields({"  1 125", "Ann Lee", "Central"});
//           else out.line("     1 125   Ann Lee, Central");
//       },
//       .printerReport = PrintBoutListReport,              // prints the spool of "Printer"
//   });
//
// "Printer" and "Printer (AP)" spool the lines into ShowBrackets and print them (the list's
// report, or the plain line report of PrintSpoolLines after the three heading lines); "HTML",
// "Text File", "Text File (AP)" and "Comma Delimited" write a file chosen in a dialog, the
// text files after the tournament's name, location and date. A cancelled dialog writes
// nothing. A file or spool that cannot be created or written is reported with its name and
// the error, and nothing is printed; a file of that name is then left as it was.
#pragma once

#include "core/app/app.h"
#include "core/output/spool_file.h"
#include "textfile/textfile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ListOutput {
public:
    ListOutput(App& app, int kind, SpoolFile& spool);
    ListOutput(App& app, int kind, tf::TextFile& file);

    int kind() const { return kind_; }
    // "Comma Delimited": the list writes its lines as fields.
    bool commaForm() const;
    bool html() const;

    // One line of the list in its plain form (in HTML a text line; in the comma form a row of
    // one field).
    void line(std::string_view text);
    // One line in the comma form, its fields joined by JoinCommaFields.
    void fields(const std::vector<std::string>& fields);
    // A heading within the list: its own line, in HTML a sub-heading.
    void heading(std::string_view text);
    // The start of a group (a weight class): in "Printer" no line, but the spool lines that
    // follow carry `group` in SHO:WTCLASS, the tournament's name and date, and a new
    // SHO:PAGEBREAK; in HTML a section bar holding `heading`; elsewhere `heading` as a line.
    void group(std::string_view heading, std::string_view group);
    // The tournament's name, location and date, one line each.
    void headingLines();
    // An element of the HTML page (WriteHtml's kind and text); nothing on the other roads.
    void htmlElement(int htmlKind, std::string_view text);

    // Ends the output without result: a read failed (the list reported it). Nothing is printed
    // and no file is written.
    void abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

    // The spool record the next line goes into ("Printer" and "Printer (AP)"), for a list that
    // carries more in it; null for the file roads.
    records::ShowBrackets* spoolRecord();

private:
    void write(std::string_view text);

    App& app_;
    int kind_;
    SpoolFile* spool_ = nullptr;
    tf::TextFile* file_ = nullptr;
    bool abandoned_ = false;
};

struct ListRoad {
    std::string htmlTitle{};             // the title of the HTML page
    bool emptyLineAfterHeading = false;  // a fourth heading line, empty, in the text files and "Printer (AP)"
    std::function<void(ListOutput&)> lines{};
    std::function<void(App&)> printerReport{};  // the report of "Printer", over the filled spool
};

// Runs the road of `kind` (1 to 6); any other kind does nothing. The busy cursor shows while
// the lines are written.
void WriteListOutput(App& app, int kind, const ListRoad& road);

// Reports a text file that could not be created or written: its name and the error.
void ShowFileWriteError(App& app, const std::filesystem::path& name, const tf::Error& error);

}  // namespace core
