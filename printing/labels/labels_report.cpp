/*
 * Prints the records of the ShowBrackets spool on label sheets. After the prompt, the record feed
 * pulls labels through ReadLabel in batches and the report places them by the layout set
 * beforehand. The finished pages go to the preview only if the run was completed and produced
 * some.
 */
#include "printing/labels/labels_report.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "print/record_feed.h"
#include "print/report.h"

#include <algorithm>
#include <array>
#include <string>

namespace printing {
namespace {

using core::App;

constexpr std::size_t labelsPerTick = 25;
const print::PageFrame labelSheet{print::letterPortrait, {500, 500, 8500, 10500}};
// Three labels across take 8250 of the frame's 8500 mils, and ten down take 10000 of its 10500.
constexpr print::Mils labelWidth = 2750, labelHeight = 1000;
// Offsets from the top of a label; the last line ends at 677 + 198 = 875, inside the 1000 of the
// label.
constexpr std::array<print::Mils, 4> lineTops{73, 271, 479, 677};

using Label = std::array<std::string, 4>;

print::ReadResult ReadLabel(App& app, Label& label)
{
    const int code = app.ShowBrackets.next();
    if (code == kf::Ok) {
        for (int i = 0; i < 4; ++i) label[std::size_t(i)] = app.ShowBrackets.rec.LINE(i + 1).str();
        return print::ReadResult::Record;
    }
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "ShowBrackets");
    }
    // A failed read ends the lines as their end would: what was read before it still prints.
    return print::ReadResult::End;
}

void LayOutLabel(print::Report<Label>& report)
{
    print::Band<Label>& label = report.detail(labelHeight, labelWidth);
    for (std::size_t i = 0; i < lineTops.size(); ++i) {
        const print::Font font = i == 0 ? print::bold(print::sans(10)) : print::sans(10);
        label.text({146, lineTops[i], labelWidth - 146, 198}, font, print::Align::Left,
                   [i](const Label& l) { return l[i]; });
    }
}

}  // namespace

void PrintLabelsReport(App& app)
{
    core::Handshake call(app);
    // Asked before the spool is opened or read, so Cancel leaves nothing to undo.
    if (app.rt.message("Insert labels", "Insert labels & click Ok", ui::Icon::Exclamation, ui::Ok | ui::Cancel,
                       ui::Ok) != ui::Ok) {
        call.response = 0;
        return;
    }
    core::FileUse spool(app, app.ShowBrackets);
    print::Report<Label> report(labelSheet, "Labels");
    LayOutLabel(report);
    // A negative count would turn into a huge total in the unsigned cast, so it is raised to zero
    // first.
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    print::RecordFeed<Label> feed(report, total, [&app](Label& label) { return ReadLabel(app, label); });
    const bool complete = core::RunReportBatches(app, feed, labelsPerTick, [&] {
        // Without its key the spool is still read, in the file's own order. The error is saved
        // first, ahead of the message and the second set().
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            static_cast<void>(app.ShowBrackets.set());  // the feed's reads report a file they cannot walk
        }
        return true;
    });
    if (!complete) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    // Set only once there are pages, so a cancelled or empty run keeps the response the handshake
    // started with.
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, pages);
}

}  // namespace printing
