// Whether a result's winner may still change. A changed winner rewrites the slots its result
// filled, and from each bout it reaches the wrestlers move on again: through a linked bout
// (which sends its own wrestlers on as its chain decided), through a bout completed as a bye
// (which passes its present wrestler on), and, when the change turns the chain the other way,
// along every link of a chain the changed bout starts, however many links deep, but a link
// completed as a bye, which passes on the same wrestler whoever won the start. The change is refused ("Cannot change winner") as soon as
// any bout so reached has a result of its own: nothing that was wrestled is ever taken back.
#pragma once

#include "results/advancing/step_files.h"

#include <vector>

namespace results {

// Ends the change of bout `changedBout`'s winner with the notice "Cannot change winner", naming
// the wrestled bout it reaches (0: its own winner is locked). Returns StepRefused.
int RefuseWinnerChange(StepFiles& files, kf::Short changedBout, kf::Short decidedBout);

// The side a result takes along its chain: its winner's, the top after a double forfeit (0 for
// no winner).
int ChainSide(kf::Byte winner);

// The links of m's chain that a change of its winner from `was` to `now` moves: none when the
// chain keeps its side (a double forfeit goes the top's way), else every link its result carries
// that is a bout not completed as a bye (a bye match passes on the same wrestler whoever won the
// start). The weight class is in the Weights buffer; the Results buffer and walking place are
// as they were. Returns 0 or the error code of the read that failed.
int LinksMovedByChange(StepFiles& files, int m, kf::Byte was, kf::Byte now, std::vector<int>& moved);

// The match in the Results buffer, its winner changing from `was` to `now`: `locked` is true
// when its own winner is locked (RTL:WINNERCHANGE 0) or when the change would reach a bout with
// a result; that bout's number goes into `decidedBout` (0 for the lock of its own). Reads the
// match's weight class into the Weights buffer; the Results buffer and walking place are as they
// were. Returns 0 or the error code of the read that failed (the StepFiles keep it).
int WinnerChangeLocked(StepFiles& files, kf::Byte was, kf::Byte now, bool& locked, kf::Short* decidedBout = nullptr);

}  // namespace results
