// What a change of a result's winner moves, and so whether it may still change: one walk that
// the form's lock, the save and the save's take-back all follow. A changed winner rewrites the
// slots its result filled (not the loser's, when a first-session loser is out: a bye goes down
// whoever won), and from each bout it reaches the wrestlers move on again: through a linked bout
// (which sends its own wrestlers on as its chain decided), through a bout completed as a bye
// (which passes its present wrestler on, and a bye to its loser either way; one whose bye is
// replaced is decided no more, and empties what it and its links sent on), and, when the change
// turns the chain the other way, along every link of a chain the changed bout starts, however
// many links deep, but a link completed as a bye, which passes on the same wrestler whoever won
// the start. The walk stops where nothing moves on. The change is refused ("Cannot change
// winner") as soon as any bout so reached has a result of its own: nothing that was wrestled is
// ever taken back.
#pragma once

#include "results/advancing/step_files.h"

#include <set>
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

// What a change of the winner of the match in the Results buffer moves.
struct ChangeMoves {
    std::vector<int> links;     // the links of its chain the change turns (LinksMovedByChange)
    std::set<int> bouts;        // the bouts whose slots the change rewrites, places left out
    kf::Short decidedBout = 0;  // the first of them found with a result (0: none); the walk ends there
};

// The walk of a change of the winner of the match in the Results buffer from `was` to `now`,
// its weight class in the Weights buffer. The Results buffer and walking place are as they were.
// Returns 0 or the error code of the read that failed.
int WhatChangeMoves(StepFiles& files, kf::Byte was, kf::Byte now, ChangeMoves& moves);

// The match in the Results buffer, its winner changing from `was` to `now`: `locked` is true
// when its own winner is locked (RTL:WINNERCHANGE 0) or when the change would reach a bout with
// a result; that bout's number goes into `decidedBout` (0 for the lock of its own), and what the
// change moves into `moves`. Reads the
// match's weight class into the Weights buffer; the Results buffer and walking place are as they
// were. Returns 0 or the error code of the read that failed (the StepFiles keep it).
int WinnerChangeLocked(StepFiles& files, kf::Byte was, kf::Byte now, bool& locked, kf::Short* decidedBout = nullptr,
                       ChangeMoves* moves = nullptr);

}  // namespace results
