// The queue rule applied again to the matches of a weight class, after a result was changed, or
// to every class when nothing is queued while the tournament is not over: a match is queued when
// it has no result, both its slots hold wrestlers (a forfeit counts as one; a bye or a slot still
// waiting does not) and it is not a place bout the tournament skips nor a match that a link
// resolves.
#pragma once

#include "results/advancing/step_files.h"

#include <string_view>

namespace results {

// Applies the queue rule to the match in the Results buffer (the file's current record, its
// weight class in the Weights buffer) and stores its queue flag when it changes.
int SetMatchQueueFlag(StepFiles& files);

// Recomputes the queue flag of every match of the weight class, which becomes the one in the
// Weights buffer. Afterwards the Results buffer holds the record that was current before, as
// stored. The caller frames the writes.
int RebuildWeightQueue(StepFiles& files, std::string_view weightClass);

// The same for every weight class that has matches, one class after another, as a queue that
// lost a due match needs it. Afterwards the Results buffer holds the record that was current
// before, as stored, and the Weights buffer the last class. The caller frames the writes.
int RebuildEveryWeightQueue(StepFiles& files);

}  // namespace results
