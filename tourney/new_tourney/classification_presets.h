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

// The classifications in radio order: the first is number 1.
std::span<const WeightClassification> NewTourneyWeightPresets();

// The classification a new tournament starts with: "Scholastic (14)".
inline constexpr int DefaultClassification = 2;
// The classification that builds no weight classes: the user adds them.
inline constexpr int CustomClassification = 9;

}  // namespace tourney
