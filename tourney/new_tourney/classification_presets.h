// The nine weight classifications a new tournament's weight classes are built from.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tourney {

inline constexpr int MaxPresetClasses = 25;

struct WeightClassification {
    std::string_view radioText;
    // The weight-class names in WT:NUMBER order; the unused places stay empty.
    std::array<std::string_view, MaxPresetClasses> classes{};

    int count() const
    {
        int n = 0;
        while (n < MaxPresetClasses && !classes[std::size_t(n)].empty()) ++n;
        return n;
    }
};

// The classifications in radio order: the first is number 1. New Tourney's and Change
// Formats' tables differ in the heaviest classes and in the junior-high list.
std::span<const WeightClassification> NewTourneyWeightPresets();
std::span<const WeightClassification> ChangeFormatsWeightPresets();

// The classification a new tournament starts with: "Scholastic (14)"; a copy starts on
// "Custom (?)", keeping the weight classes it was copied with.
inline constexpr int DefaultClassification = 2;
// The classification that builds no weight classes: the user adds them.
inline constexpr int CustomClassification = 9;

}  // namespace tourney
