// Reading a weight class's copy of its bracket format as advancing and the queue read it. Every
// lookup is bounded, so a damaged copy reads as "none" where the tables end instead of failing.
#pragma once

#include "core/records/misc_layout.h"
#include "core/records/weights_layout.h"

namespace results {

// A bracket slot named by the format: a match (or place slot) and a side; match 0 names none.
struct SlotRef {
    int match = 0;
    int side = 0;
    friend bool operator==(const SlotRef&, const SlotRef&) = default;
};

// The last match of the format's last session. Above it lie the place slots and a round
// robin's winner slots: slots without a match record.
int LastBout(const records::Weights& weight);

SlotRef WinnerDestination(const records::Weights& weight, int match);  // WT:WA
SlotRef LoserDestination(const records::Weights& weight, int match);   // WT:LA; none: the loser is out
int LinkedMatch(const records::Weights& weight, int match);            // WT:AUTO; 0: none

// WT:SKIP. Only matches 1 to 128 can be marked: 0, a place slot or a higher match is not.
bool MarkedLeftOut(const records::Weights& weight, int match);

// A session the format leaves unused (its first match number negative). A session number
// outside the format's tables names no such session.
bool EmptySession(const records::Weights& weight, int session);

// A bout for 5th or 7th place that the tournament does not wrestle (MIS:SKIP5TH, MIS:SKIP7TH).
bool IsSkippedPlaceBout(const records::Weights& weight, const records::Misc& misc, int match);

}  // namespace results
