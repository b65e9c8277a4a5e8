// What the benchmarks time with and print: a steady clock, and the runs of one row with their
// minimum, median and maximum.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <numeric>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The middle run of a row (the upper of the two middle ones of an even count); 0 without runs.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The runs of one row, in milliseconds.
struct Timings {
    std::vector<double> ms;

    void add(double v) { ms.push_back(v); }
    std::size_t size() const { return ms.size(); }
    // The run at `share` of the way from the fastest (0) to the slowest (1); 0 without runs.
    double at(double share) const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::size_t(share * double(v.size() - 1) + 0.5)];
    }
    double min() const { return at(0); }
    double median() const { return at(0.5); }
    double max() const { return at(1); }
    double total() const { return std::accumulate(ms.begin(), ms.end(), 0.0); }
};

// A row of work beside its floor: both medians with their minimum and maximum, in ms with
// `decimals` places, and the ratio of the medians.
inline void PrintBesideFloor(const char* what, const Timings& work, const Timings& floor, int decimals = 2)
{
    std::printf("    %s: median %.*f ms (min %.*f, max %.*f); floor median %.*f ms (min %.*f, max %.*f); ratio %.2f\n", what,
                decimals, work.median(), decimals, work.min(), decimals, work.max(), decimals, floor.median(), decimals,
                floor.min(), decimals, floor.max(), work.median() / floor.median());
}

}  // namespace bench
