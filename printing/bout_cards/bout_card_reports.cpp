/*
 * Runs the bout-card reports and their samples: reads the whole BoutCard file, makes one page per
 * record in a single layout, and hands the pages on. CardPages collects the pages while makePages
 * drives it behind a progress window, stopping when the user cancels. Card reports pass their
 * pages to a BoutCardJob, which prints them at once or gathers them for one PDF until finish() is
 * called; samples go to a preview instead. A table ties each layout to its card report and its
 * sample, and PrintBoutCard and PrintBoutCardSample pick the row from the BoutCard record in
 * memory.
 */
#include "printing/bout_cards/bout_card_reports.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "print/report_progress.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <array>

namespace printing {
namespace {

using core::App;

// The pages of one report run: a page per BoutCard record, read in record order.
class CardPages final : public print::ReportRun {
public:
    // Copies the tournament's fields from the Misc record in memory, so that record must already
    // be the right one. A negative record count is raised to 0 first, because converting -1 to
    // std::size_t would give an enormous total.
    CardPages(App& app, CardLayout layout, CardUse use)
        : app_(app), layout_(layout), use_(use),
          tourney_{app.Misc.rec.NAME.str(), app.Misc.rec.DATE.str(), app.Misc.rec.USERDEFINED.str()},
          total_(std::size_t(std::max(0LL, app.BoutCard.records())))
    {
    }

    print::BatchProgress printBatch(std::size_t count) override
    {
        // Each turn reads one record, and meeting the end takes a turn of its own. With three
        // records and a count of 1, three calls add a page each and the fourth only sets
        // finished_.
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            const int e = app_.BoutCard.next();
            if (e == kf::Ok) {
                pages_.pages.push_back(BoutCardPage(layout_, use_, app_.BoutCard.rec, tourney_));
                continue;
            }
            // Any result but Ok ends the reading. NoRecord is the normal end; another code also
            // marks the run as failed, which makes a card report drop the pages already made.
            finished_ = true;
            if (e != kf::NoRecord) {
                failed_ = true;
                core::ShowRetrievalError(app_, "BoutCard");
            }
        }
        // The page count is the running total since the start, not the number made in this batch.
        return {pages_.pages.size(), total_, finished_, failed_};
    }

    print::Document& pages() { return pages_; }
    bool failed() const { return failed_; }

private:
    App& app_;
    CardLayout layout_;
    CardUse use_;
    CardTourney tourney_;
    std::size_t total_;
    print::Document pages_{"Bout Card", {}};
    bool finished_ = false;
    bool failed_ = false;
};

// Places the reading at the file's start and feeds the pages behind the progress window;
// false when the run was cancelled.
bool makePages(App& app, CardPages& run, std::string_view caption)
{
    ui::ProgressWindow progress(app.rt, std::string(caption), "0% Completed");
    progress.open();
    if (app.BoutCard.set() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessagePlain(app, 36);
    }
    print::BatchDriver driver(run, 1);
    while (!driver.over()) {
        // The window is asked before every tick, so a cancel takes effect before more records are
        // read.
        if (!progress.nextTick()) {
            driver.cancel();
            return false;
        }
        // The text is set only when the percentage moves, which spares needless updates on long
        // files.
        if (driver.tick().percentChanged) progress.setText(driver.text());
    }
    return true;
}

using CardReport = void (*)(App&, BoutCardJob&);
using SampleReport = void (*)(App&);

struct Reports {
    CardLayout layout;
    CardReport card;
    SampleReport sample;
};
// Every CardLayout needs a row here. A new layout means raising the size as well; a size larger
// than the rows given would leave entries with null function pointers.
constexpr std::array<Reports, 10> reports{{
    {CardLayout::F1Portrait, PrintBoutCardF1Portrait, BoutCardSampleHorizPortrait},
    {CardLayout::F1PortraitNames, PrintBoutCardF1PortraitNames, BoutCardSampleHorizPortraitNames},
    {CardLayout::F1Landscape, PrintBoutCardF1Landscape, BoutCardSampleHorizLandscape},
    {CardLayout::F1LandscapeNames, PrintBoutCardF1LandscapeNames, BoutCardSampleHorizLandscapeNames},
    {CardLayout::F2Portrait, PrintBoutCardF2Portrait, BoutCardSampleVertPortrait},
    {CardLayout::F2PortraitNames, PrintBoutCardF2PortraitNames, BoutCardSampleVertPortraitNames},
    {CardLayout::F2Landscape, PrintBoutCardF2Landscape, BoutCardSampleVertLandscape},
    {CardLayout::F2LandscapeNames, PrintBoutCardF2LandscapeNames, BoutCardSampleVertLandscapeNames},
    {CardLayout::F3Portrait, PrintBoutCardF3Portrait, BoutCardSampleCustomPortrait},
    {CardLayout::F3Landscape, PrintBoutCardF3Landscape, BoutCardSampleCustomLandscape},
}};

// The search result is dereferenced without a check for the end, so the layout must have a row in
// the table.
const Reports& reportsOf(CardLayout layout)
{
    return *std::find_if(reports.begin(), reports.end(), [layout](const Reports& r) { return r.layout == layout; });
}

}  // namespace

// ---- the job ---------------------------------------------------------------------------

void BoutCardJob::send(const print::Document& card)
{
    if (stopped_ || card.empty()) return;
    // Without a PDF file name each report is printed as its own document. With one, the pages are
    // appended to pdf_, so two reports of 3 and 2 pages become one document of 5.
    if (app_.Printer.pdfFile.empty()) {
        if (!core::PrintPages(app_, card)) stopped_ = true;
        return;
    }
    pdf_.pages.insert(pdf_.pages.end(), card.pages.begin(), card.pages.end());
}

void BoutCardJob::finish()
{
    if (pdf_.empty()) return;
    if (!core::PrintPages(app_, pdf_)) stopped_ = true;
    // Emptied even when printing failed, so a second finish() prints nothing again.
    pdf_.pages.clear();
}

// ---- the card reports ------------------------------------------------------------------

void RunBoutCardReport(App& app, CardLayout layout, BoutCardJob& job)
{
    core::Handshake call(app);
    core::FileUse cards(app, app.BoutCard);
    core::FileUse misc(app, app.Misc);
    // Built after both files are in use, since its constructor reads the record count and the Misc
    // record.
    CardPages run(app, layout, CardUse::Card);
    static_cast<void>(app.BoutCard.send("QUICKSCAN=on"));  // a read-ahead hint: nothing depends on its outcome
    const bool completed = makePages(app, run, print::printingReportCaption);
    // Sent before the outcome is examined, so a cancelled run switches the hint off too.
    static_cast<void>(app.BoutCard.send("QUICKSCAN=off"));
    if (!completed) {
        // Stopping the job makes send() ignore the pages of later reports as well.
        job.stop();
        return;
    }
    // A failed or empty run sends nothing and leaves the response unset, but does not stop the
    // job.
    if (run.failed() || run.pages().empty()) return;
    job.send(run.pages());
    if (!job.stopped()) call.response = core::RequestCompleted;
}

void PrintBoutCardF1Portrait(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F1Portrait, job); }
void PrintBoutCardF1PortraitNames(App& app, BoutCardJob& job)
{
    RunBoutCardReport(app, CardLayout::F1PortraitNames, job);
}
void PrintBoutCardF1Landscape(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F1Landscape, job); }
void PrintBoutCardF1LandscapeNames(App& app, BoutCardJob& job)
{
    RunBoutCardReport(app, CardLayout::F1LandscapeNames, job);
}
void PrintBoutCardF2Portrait(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F2Portrait, job); }
void PrintBoutCardF2PortraitNames(App& app, BoutCardJob& job)
{
    RunBoutCardReport(app, CardLayout::F2PortraitNames, job);
}
void PrintBoutCardF2Landscape(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F2Landscape, job); }
void PrintBoutCardF2LandscapeNames(App& app, BoutCardJob& job)
{
    RunBoutCardReport(app, CardLayout::F2LandscapeNames, job);
}
void PrintBoutCardF3Portrait(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F3Portrait, job); }
void PrintBoutCardF3Landscape(App& app, BoutCardJob& job) { RunBoutCardReport(app, CardLayout::F3Landscape, job); }

// The layout is chosen before the report starts reading, because the run replaces the record in
// memory. It then holds for all cards, whatever the later records say. A placement of 4 gives no
// layout, and nothing is printed.
void PrintBoutCard(App& app, BoutCardJob& job)
{
    if (const std::optional<CardLayout> layout = CardLayoutFor(app.BoutCard.rec)) reportsOf(*layout).card(app, job);
}

// ---- the samples -----------------------------------------------------------------------

void RunBoutCardSample(App& app, CardLayout layout)
{
    core::Handshake call(app);
    core::FileUse cards(app, app.BoutCard);
    core::FileUse misc(app, app.Misc);
    CardPages run(app, layout, CardUse::Sample);
    if (!makePages(app, run, print::generatingReportCaption) || run.pages().empty()) return;
    // Set before the preview opens, so what happens there does not alter the response.
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, run.pages());
}

void BoutCardSampleHorizPortrait(App& app) { RunBoutCardSample(app, CardLayout::F1Portrait); }
void BoutCardSampleHorizPortraitNames(App& app) { RunBoutCardSample(app, CardLayout::F1PortraitNames); }
void BoutCardSampleHorizLandscape(App& app) { RunBoutCardSample(app, CardLayout::F1Landscape); }
void BoutCardSampleHorizLandscapeNames(App& app) { RunBoutCardSample(app, CardLayout::F1LandscapeNames); }
void BoutCardSampleVertPortrait(App& app) { RunBoutCardSample(app, CardLayout::F2Portrait); }
void BoutCardSampleVertPortraitNames(App& app) { RunBoutCardSample(app, CardLayout::F2PortraitNames); }
void BoutCardSampleVertLandscape(App& app) { RunBoutCardSample(app, CardLayout::F2Landscape); }
void BoutCardSampleVertLandscapeNames(App& app) { RunBoutCardSample(app, CardLayout::F2LandscapeNames); }
void BoutCardSampleCustomPortrait(App& app) { RunBoutCardSample(app, CardLayout::F3Portrait); }
void BoutCardSampleCustomLandscape(App& app) { RunBoutCardSample(app, CardLayout::F3Landscape); }

void PrintBoutCardSample(App& app)
{
    if (const std::optional<CardLayout> layout = CardLayoutFor(app.BoutCard.rec)) reportsOf(*layout).sample(app);
}

}  // namespace printing
