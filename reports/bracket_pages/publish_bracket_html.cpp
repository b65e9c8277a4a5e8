/*
 * Writes the brackets of one weight class, or of all of them, into a single HTML file the user
 * names. The win-loss records are recounted first and the class positions collected next; only
 * then is the page created, so a failure in either step leaves no page begun. The drawing runs
 * with the data files streaming, and the streams are ended before the caller's Weights record is
 * put back. The page gets its foot and is closed only when the drawing and the ending of the
 * streams both succeeded.
 */
#include "reports/bracket_pages/publish_bracket_html.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/html_writer.h"
#include "core/output/list_output.h"
#include "core/output/output_file_dialogs.h"
#include "reports/bracket_pages/bracket_text.h"
#include "reports/bracket_pages/streamed_reads.h"
#include "results/points/win_loss_records.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <vector>

namespace reports {
namespace {

using Position = kf::FileBase::Position;

// The weight classes in list order; false after message 35.
bool classesInOrder(core::App& app, std::vector<Position>& classes)
{
    app.Weights.clearBuffer();
    int e = app.Weights.set(records::WT_WTNUMBERKEY);
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) classes.push_back(app.Weights.position());
    // The loop stops at the first code other than Ok. NoRecord is the ordinary end, so a file
    // without classes gives an empty list and true.
    if (e == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Weights");
    return false;
}

// The classes' brackets into the page; false after a reported failure.
bool writeClasses(core::App& app, tf::TextFile& page, const std::vector<Position>& classes, bool every)
{
    ui::BusyCursor busy(app.rt);
    ui::ProgressWindow progress(app.rt, "Setting up Bracket ...", "Setting up - " + app.Weights.rec.CLASS.str(),
                                ui::ProgressWindow::Options{.cancel = false, .bar = true});
    progress.open();
    auto one = [&] {
        progress.setText("Setting up - " + app.Weights.rec.CLASS.str());
        progress.setPercent(0);
        progress.display();
        // At least 1, so that a class with no lines cannot make the percentage below divide by
        // zero.
        const int lines = std::max<int>(app.Weights.rec.LINES, 1);
        int shown = 0;
        WriteBracketText(app, page, PublishedText, [&](int line) {
            const int percent = line * 100 / lines;
            if (percent == shown) return;
            shown = percent;
            progress.setPercent(percent);
            progress.display();
        });
    };
    bool ok = true;
    if (!every) {
        // Draws the record already in the Weights buffer, which PublishBracketHtml has put back
        // after the recount.
        one();
    } else {
        for (Position at : classes) {
            if (app.Weights.getAt(at) != kf::Ok) {
                core::ShowRetrievalError(app, "Weights");
                ok = false;
                break;
            }
            one();
        }
    }
    progress.close();
    return ok;
}

}  // namespace

void PublishBracketHtml(core::App& app)
{
    core::AskHtmlFileName(app);
    if (app.TextFileName.empty()) return;
    const std::filesystem::path name = app.TextFileName;

    const records::Weights caller = app.Weights.rec;
    const Position callerAt = app.Weights.position();
    const bool every = app.PrintAllWeights == 1;
    core::FileUse slots(app, app.xRef), weights(app, app.Weights), wrestlers(app, app.wrestlers),
        results(app, app.Results);
    // A run over every class has moved the file position too, so the record is read again where it
    // was. For a single class, without an old position, or when that read fails, the saved copy
    // goes back into the buffer alone.
    auto restore = [&] {
        if (!every || callerAt == 0 || app.Weights.getAt(callerAt) != kf::Ok) app.Weights.rec = caller;
    };

    // The records the place winners show are counted from the results first.
    const bool counted = results::UpdateWinLossRecords(app);
    // Stands before the test of the count, so the caller's record is back even when the count
    // failed.
    app.Weights.rec = caller;
    if (!counted) return;
    std::vector<Position> classes;
    if (every && !classesInOrder(app, classes)) {
        restore();
        return;
    }

    // Until it is closed the page is a file of its own: any road out leaves an older one as it was.
    tf::TextFile page;
    page.setName(name);
    if (page.create() != tf::Ok) {
        core::ShowFileWriteError(app, name, page.error());
        restore();
        return;
    }
    core::WriteHtmlPlainHead(app, page, "Brackets");
    bool written = false;
    {
        StreamedReads streams{&app.xRef, &app.Weights, &app.wrestlers, &app.Results};
        written = writeClasses(app, page, classes, every);
        // The streams are ended whatever writeClasses returned, but a failure here is told only if
        // the classes were written: otherwise a message has already been shown.
        if (kf::FileBase* failed = streams.end(); failed && written) {
            core::ShowRetrievalError(app, failed->label());
            written = false;
        }
    }
    restore();
    if (!written) return;
    core::WriteHtmlPlainFoot(page);
    if (page.close() != tf::Ok) core::ShowFileWriteError(app, name, page.error());
}

}  // namespace reports
