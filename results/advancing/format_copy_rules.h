// Reading a weight class's copy of its bracket format as advancing and the queue read it. Every
// lookup is bounded, so a damaged copy reads as "none" where the tables end instead of failing.
#pragma once

#include "core/records/misc_layout.h"
#include "core/records/weights_layout.h"

#include <vector>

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

// Whether m starts a chain its result carries: it has a link, no link names it, and it is not
// a place bout the tournament skips. Such a bout is never wrestled, so its chain decides
// nothing: its links are bouts of their own, wrestled as any other.
bool StartsChain(const records::Weights& weight, const records::Misc& misc, int m);

// Every linked match that a result of m (or its completion as a bye) carries along: the walk
// from m and the walk from m's own link (AdvanceAutoChain), each taking every second link of
// the chain until a link is 0, the walk passes the last bout, or a link's winner goes to a
// match left out. None when m starts no chain: every link of a chain follows its start, so a
// link completed as a bye carries nothing on.
std::vector<int> LinksCarriedBy(const records::Weights& weight, const records::Misc& misc, int m);

// The start of the chain that carries `match` along: the match no link names whose result
// carries it (LinksCarriedBy); 0 when no chain does, the links running in a circle included.
int ChainStart(const records::Weights& weight, const records::Misc& misc, int match);

// A match that a link resolves: once its chain's start is decided and both its wrestlers are
// known, they are carried on as if the side that won the start had won it, so it is never
// wrestled on its own (a bye in it completes it as every bye does).
bool ResolvedByLink(const records::Weights& weight, const records::Misc& misc, int match);

// The queue rule's exceptions: a skipped place bout, and a match a link resolves. Neither waits
// to be wrestled, whatever its slots hold.
bool KeptOutOfQueue(const records::Weights& weight, const records::Misc& misc, int match);

}  // namespace results
