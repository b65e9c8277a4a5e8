// The two lists of the windows that lay out a tournament's weight classes (New Tourney and
// Change Formats): the classes with their formats, the catalogue's formats, and what their
// Set All, Set One and arrow buttons do to the classes.
#pragma once

#include "core/browse/browse_list.h"
#include "tourney/new_tourney/new_weight_classes.h"

#include <optional>

namespace tourney {

class WeightFormatLists {
public:
    WeightFormatLists(core::App& app, core::BrowseList& weights, core::BrowseList& formats, ForcedByeNotice& notice)
        : app_(app), weights_(weights), formats_(formats), notice_(notice)
    {
    }

    // The format the list highlights, read again; nothing when the catalogue is empty.
    std::optional<long> highlightedFormat();
    // The weight list again, its highlight kept on `weight` (the first row for 0).
    void showWeightsAt(WeightPosition weight);
    // Every class, or the highlighted one, on the highlighted format.
    void setAll();
    void setOne();
    // The highlighted class one place up (-1) or down (+1); the caller sounds a refusal as its
    // window does. Failed when no class is highlighted.
    WeightMove move(int direction);

private:
    core::App& app_;
    core::BrowseList& weights_;
    core::BrowseList& formats_;
    ForcedByeNotice& notice_;
};

}  // namespace tourney
