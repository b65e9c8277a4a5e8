/*
 * Each button action reads the highlighted row again, notes the weight class's file position, has
 * the records changed and then shows the weight list at that position.
 */
#include "tourney/new_tourney/weight_format_lists.h"

namespace tourney {

std::optional<long> WeightFormatLists::highlightedFormat()
{
    if (!formats_.makeCurrent()) return std::nullopt;
    return long(app_.Formats.position());
}

void WeightFormatLists::showWeightsAt(WeightPosition weight)
{
    if (weight == 0)
        weights_.firstPage();
    else
        weights_.resetTo(weight);
}

void WeightFormatLists::setAll()
{
    const std::optional<long> format = highlightedFormat();
    if (!format) return;
    const WeightPosition kept = weights_.selectedPosition();
    SetFormatOfAllWeights(app_, *format, notice_);
    showWeightsAt(kept);
}

void WeightFormatLists::setOne()
{
    if (!weights_.makeCurrent()) return;
    const WeightPosition weight = weights_.selectedPosition();
    const std::optional<long> format = highlightedFormat();
    if (!format) return;
    // The result is dropped because failures are already reported; the list is shown again either
    // way.
    SetFormatOfWeight(app_, weight, *format, notice_);
    showWeightsAt(weight);
}

WeightMove WeightFormatLists::move(int direction)
{
    if (!weights_.makeCurrent()) return WeightMove::Failed;
    const WeightPosition weight = weights_.selectedPosition();
    const WeightMove moved = MoveWeightClass(app_, weight, direction);
    // Goes by record position, not number: when class 3 becomes 2, the highlight moves up with it.
    showWeightsAt(weight);
    return moved;
}

}  // namespace tourney
