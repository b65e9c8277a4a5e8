// Small lookups that procedures of every part of the program call.
#pragma once

#include "core/app/app.h"

#include <functional>
#include <string>
#include <utility>

namespace core {

// Bracket lines of the weight class in the Weights buffer: its format's size, except that
// elimination formats of 12, 24 and 48 entries are drawn on 16, 32 and 64 lines.
kf::Byte FormatBracketSize(const App& app);
kf::Byte FormatBracketSize(const records::Weights& weight);

// A round-robin weight class: characters 4 to 8 of its format name read "ROUND", in any case.
bool IsRoundRobinWeight(const records::Weights& weight);

// Makes the weight class of the match in the Results buffer the current one. Returns false,
// without a message and with the Weights buffer as it was, when that class cannot be read.
// While an action holds CachedWeightClasses, each class is read from the file once.
[[nodiscard]] bool LoadResultWeight(App& app);

// Whether a session of the Results buffer's weight class earns its winners bye points, as
// `count` finds from the slots. While an action holds CachedWeightClasses each session is
// counted once, until this program writes the slots file.
bool SessionGivesByePoints(App& app, int session, const std::function<bool()>& count);

// Held by an action that makes the classes of many matches current in turn (a recount, a
// report over every team): LoadResultWeight then reads each class once. Nested holders share
// one cache, dropped when the outermost ends.
class CachedWeightClasses {
public:
    explicit CachedWeightClasses(App& app);
    ~CachedWeightClasses();
    CachedWeightClasses(const CachedWeightClasses&) = delete;
    CachedWeightClasses& operator=(const CachedWeightClasses&) = delete;

private:
    App& app_;
};

// "1st Place" .. "8th Place" for the wrestler at this record position, or blank: only a
// place slot (match 251 or later) held by that very wrestler gives a text.
std::string WrestlerPlaceText(App& app, long wrestler);

inline void SwapLongs(long& a, long& b) { std::swap(a, b); }

void TeamScoringDisabledNotice(App& app);

// 100 evenly spaced key values from low to high, for a list's scroll thumb.
struct ThumbSteps {
    double low = 0, high = 0, step = 0;
    int taken = 0;
};
ThumbSteps SetupThumbSteps(double low, double high);
double NextThumbStep(ThumbSteps& steps);

}  // namespace core
