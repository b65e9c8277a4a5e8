#include "core/output/list_output.h"

#include "core/output/comma_fields.h"
#include "core/output/html_writer.h"
#include "core/output/output_file_dialogs.h"
#include "core/output/print_spool_lines.h"
#include "core/records/output_kind.h"

#include <optional>

namespace core {
namespace {

using namespace records::OutputKind;

void writeSpooled(App& app, int kind, const ListRoad& road)
{
    SpoolFile spool(app);
    {
        std::optional<ui::BusyCursor> busy(std::in_place, app.rt);
        if (!spool.create()) return;
        ListOutput out(app, kind, spool);
        if (kind == PrinterAP) out.headingLines();
        if (kind == PrinterAP && road.emptyLineAfterHeading) out.line("");
        if (road.lines) road.lines(out);
        busy.reset();
        if (out.abandoned() || !spool.finish()) return;
    }
    if (kind == PrinterAP)
        PrintSpoolLines(app);
    else if (road.printerReport)
        road.printerReport(app);
}

void writeFile(App& app, int kind, const ListRoad& road)
{
    if (kind == Html)
        AskHtmlFileName(app);
    else if (kind == CommaDelimited)
        SelectCsvFile(app);
    else
        SelectTextFile(app);
    if (app.TextFileName.empty()) return;

    // A text file dropped while it is written leaves nothing behind, an older file untouched.
    tf::TextFile file;
    file.setName(app.TextFileName);
    if (file.create() != tf::Ok) {
        ShowFileWriteError(app, app.TextFileName, file.error());
        return;
    }
    {
        ui::BusyCursor busy(app.rt);
        ListOutput out(app, kind, file);
        if (kind == Html) {
            WriteHtml(app, file, PageHead, road.htmlTitle);
        } else {
            out.headingLines();
            if (road.emptyLineAfterHeading) out.line("");
        }
        if (road.lines) road.lines(out);
        // A list cut short by a failed read (already reported) is no list.
        if (out.abandoned()) return;
        if (kind == Html) WriteHtml(app, file, PageFoot, " ");
    }
    // The close gives the first failure of any line.
    if (file.close() != tf::Ok) ShowFileWriteError(app, app.TextFileName, file.error());
}

}  // namespace

ListOutput::ListOutput(App& app, int kind, SpoolFile& spool) : app_(app), kind_(kind), spool_(&spool) {}

ListOutput::ListOutput(App& app, int kind, tf::TextFile& file) : app_(app), kind_(kind), file_(&file) {}

bool ListOutput::commaForm() const { return kind_ == CommaDelimited; }

bool ListOutput::html() const { return kind_ == Html; }

records::ShowBrackets* ListOutput::spoolRecord() { return spool_ ? &app_.ShowBrackets.rec : nullptr; }

void ListOutput::write(std::string_view text)
{
    if (spool_) {
        app_.ShowBrackets.rec.BIG_LINE = text;
        spool_->append();
    } else if (kind_ == Html) {
        WriteHtml(app_, *file_, TextLine, text);
    } else {
        file_->add(text);
    }
}

// In the comma form a plain line (a heading, a caption) is a row of one field, so a comma or a
// quote in it cannot split it.
void ListOutput::line(std::string_view text) { write(commaForm() ? CommaField(text) : std::string(text)); }

void ListOutput::fields(const std::vector<std::string>& fields) { write(JoinCommaFields(fields)); }

void ListOutput::heading(std::string_view text)
{
    if (kind_ == Html)
        WriteHtml(app_, *file_, SubHeading, text);
    else
        line(text);
}

void ListOutput::group(std::string_view heading, std::string_view group)
{
    if (kind_ == Printer) {
        records::ShowBrackets& r = app_.ShowBrackets.rec;
        r.WTCLASS = group;
        r.TRNYNAME = app_.Misc.rec.NAME.view();
        r.TRNYDATE = app_.Misc.rec.DATE.view();
        ++r.PAGEBREAK;
    } else if (kind_ == Html) {
        WriteHtml(app_, *file_, SectionBar, heading);
    } else {
        line(heading);
    }
}

void ListOutput::htmlElement(int htmlKind, std::string_view text)
{
    if (kind_ == Html) WriteHtml(app_, *file_, htmlKind, text);
}

void ListOutput::headingLines()
{
    const records::Misc& m = app_.Misc.rec;
    line(m.NAME.view());
    line(m.LOCATION.view());
    line(m.DATE.view());
}

void WriteListOutput(App& app, int kind, const ListRoad& road)
{
    switch (kind) {
    case Printer:
    case PrinterAP: writeSpooled(app, kind, road); break;
    case Html:
    case TextFile:
    case TextFileAP:
    case CommaDelimited: writeFile(app, kind, road); break;
    default: break;
    }
}

void ShowFileWriteError(App& app, const std::filesystem::path& name, const tf::Error& error)
{
    const std::string e = error.code == tf::FileSystem
                              ? error.fileText + " (" + std::to_string(error.fileCode) + ")"
                              : error.text + " (" + std::to_string(error.code) + ")";
    app.rt.message("File Write Error",
                   "Error: (" + e + ") writing " + name.string() +
                       ".  Nothing was written; a file of that name is left as it was.",
                   ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace core
