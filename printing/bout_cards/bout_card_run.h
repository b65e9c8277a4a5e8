// What the bout-card commands over queued bouts share (by bout range, by round): the start of
// a tournament not started yet, the warning when nothing is queued, and the run that fills and
// prints one card per bout.
#pragma once

#include "core/app/app.h"
#include "printing/bout_cards/bout_card_reports.h"

namespace printing {

// Starts the tournament when its status is 2 or less (StartTourney); then warns "No Bout Cards
// to Print " when no bout is queued. True when there are cards to print. The caller holds the
// files it prints from.
bool ReadyToPrintBoutCards(core::App& app);

// The cards of one command. The card data go into the BoutCard record through one stream on
// its file, committed by finish(): a durable write per card would cost more than its printing.
class BoutCardRun {
public:
    explicit BoutCardRun(core::App& app) : app_(app), job_(app) {}
    BoutCardRun(const BoutCardRun&) = delete;
    BoutCardRun& operator=(const BoutCardRun&) = delete;

    // The card of the queued bout in the Results buffer: its weight class made current, left
    // out when the class's WT:SKIP entry for the match is set (matches 1 to 128 have one),
    // filled and printed. False when the command must end: a card cancelled, a printer or a
    // file that failed (reported).
    bool printBout();
    // Commits the card data and sends the cards still held (the PDF file printer's).
    void finish();

private:
    bool fail(const char* label, long message);

    core::App& app_;
    BoutCardJob job_;
    bool streaming_ = false;
    bool failed_ = false;
};

// A match whose WT:SKIP entry is set gets no card, list line or label.
bool MatchLeftOut(const records::Weights& weight, int match);

}  // namespace printing
