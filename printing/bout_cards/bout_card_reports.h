// The ten bout-card reports and the ten samples of the setup form: each reads the BoutCard
// file (one record, so one card) behind its progress window and makes a page per record in its
// layout. A card goes straight to the printer through the command's BoutCardJob; a sample
// goes to the print preview and to the printer only when the user chooses Print there.
#pragma once

#include "core/app/app.h"
#include "print/document.h"
#include "printing/bout_cards/bout_card_layouts.h"

namespace printing {

// Where the cards of one command go: each card a print job of its own on the chosen printer,
// or, on the PDF file printer, every card of the command in one PDF, a page each, written by
// finish(). A card cancelled in its progress window or a printer that fails (reported in a
// box) stops the command: no further card is sent.
class BoutCardJob {
public:
    explicit BoutCardJob(core::App& app) : app_(app) {}
    BoutCardJob(const BoutCardJob&) = delete;
    BoutCardJob& operator=(const BoutCardJob&) = delete;

    void send(const print::Document& card);
    // The PDF of the cards sent, on the PDF file printer; nothing otherwise.
    void finish();
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    core::App& app_;
    print::Document pdf_{"Bout Cards", {}};
    bool stopped_ = false;
};

// A card report: opens BoutCard and Misc through their use counters, reads BoutCard in record
// order behind "Printing Report" (with "QUICKSCAN=on" and "off" around the reading) and sends
// a page per record in the layout to the job. Takes RequestCode; ResponseCode := 1 when the
// cards were sent, 2 when the run was cancelled, failed (message 35) or had no record.
void RunBoutCardReport(core::App& app, CardLayout layout, BoutCardJob& job);

void PrintBoutCardF1Portrait(core::App& app, BoutCardJob& job);
void PrintBoutCardF1PortraitNames(core::App& app, BoutCardJob& job);
void PrintBoutCardF1Landscape(core::App& app, BoutCardJob& job);
void PrintBoutCardF1LandscapeNames(core::App& app, BoutCardJob& job);
void PrintBoutCardF2Portrait(core::App& app, BoutCardJob& job);
void PrintBoutCardF2PortraitNames(core::App& app, BoutCardJob& job);
void PrintBoutCardF2Landscape(core::App& app, BoutCardJob& job);
void PrintBoutCardF2LandscapeNames(core::App& app, BoutCardJob& job);
void PrintBoutCardF3Portrait(core::App& app, BoutCardJob& job);
void PrintBoutCardF3Landscape(core::App& app, BoutCardJob& job);

// Runs the card report that the BoutCard buffer's placement, page and names-only setting
// choose (the buffer as FillBoutCard left it); a placement outside 1 to 3 prints nothing.
void PrintBoutCard(core::App& app, BoutCardJob& job);

// A sample report: as a card report, behind "Generating Report" and without the QUICKSCAN
// commands, with the sample differences of its layout and both comments whatever
// BT:PRNCOMMENT says; its pages go to the preview. ResponseCode := 1 when it made its pages,
// 2 when it was cancelled or made none.
void RunBoutCardSample(core::App& app, CardLayout layout);

void BoutCardSampleHorizPortrait(core::App& app);
void BoutCardSampleHorizPortraitNames(core::App& app);
void BoutCardSampleHorizLandscape(core::App& app);
void BoutCardSampleHorizLandscapeNames(core::App& app);
void BoutCardSampleVertPortrait(core::App& app);
void BoutCardSampleVertPortraitNames(core::App& app);
void BoutCardSampleVertLandscape(core::App& app);
void BoutCardSampleVertLandscapeNames(core::App& app);
void BoutCardSampleCustomPortrait(core::App& app);
void BoutCardSampleCustomLandscape(core::App& app);

// Runs the sample that the BoutCard buffer's placement, page and names-only setting choose (a
// custom placement by its page alone); a placement outside 1 to 3 shows nothing.
void PrintBoutCardSample(core::App& app);

}  // namespace printing
