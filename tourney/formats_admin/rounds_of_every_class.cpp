/*
 * Loads every weight class into memory, then walks session numbers in the outer loop and classes
 * in the inner one, so a round's place in the list is set by the lowest session number that bears
 * its name. Each round holds one entry per class at the same index as the loaded classes, which
 * lets ranges be added by position.
 */
#include "tourney/formats_admin/rounds_of_every_class.h"

#include <algorithm>

namespace tourney {
namespace {

constexpr int MaxSessions = 32;

int ReadClasses(core::App& app, std::vector<records::Weights>& classes)
{
    auto& wt = app.Weights;
    int code = wt.set(records::WT_WEIGHTKEY);
    while (code == kf::Ok && (code = wt.next()) == kf::Ok) classes.push_back(wt.rec);
    // NoRecord is the normal end of the walk and becomes Ok; a failed set skips the loop and comes
    // back unchanged.
    return code == kf::NoRecord ? kf::Ok : code;
}

bool SessionOfClass(const records::Weights& w, int s)
{
    return s >= 1 && s <= std::min<int>(w.SESSIONS, MaxSessions) && records::SessionUsed(w, s);
}

NamedRound EmptyRound(std::string name, const std::vector<records::Weights>& classes)
{
    NamedRound round{std::move(name), {}};
    for (const records::Weights& w : classes) round.classes.push_back({w.CLASS.str(), {}});
    return round;
}

}  // namespace

bool ClassRound::holds(int match) const
{
    // Both ends count as inside; a class without ranges holds no match.
    return std::any_of(ranges.begin(), ranges.end(),
                       [match](const std::pair<int, int>& r) { return match >= r.first && match <= r.second; });
}

int RoundsOfEveryClass(core::App& app, std::vector<NamedRound>& rounds)
{
    std::vector<records::Weights> classes;
    if (int e = ReadClasses(app, classes); e != kf::Ok) return e;
    for (int s = 1; s <= MaxSessions; ++s)
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const records::Weights& w = classes[i];
            if (!SessionOfClass(w, s)) continue;
            const std::string name = w.SSNNAME(s).str();
            // If class A has "Quarterfinals" as session 2 and class B as session 4, the round is
            // made at s = 2 with A's range, and B's range joins it at s = 4.
            auto round = std::find_if(rounds.begin(), rounds.end(), [&](const NamedRound& r) { return r.name == name; });
            if (round == rounds.end()) round = rounds.insert(rounds.end(), EmptyRound(name, classes));
            round->classes[i].ranges.emplace_back(w.STARTSTOP(s, 1), w.STARTSTOP(s, 2));
        }
    return kf::Ok;
}

int SessionOfEveryClass(core::App& app, int session, const std::string& name, NamedRound& round)
{
    std::vector<records::Weights> classes;
    if (int e = ReadClasses(app, classes); e != kf::Ok) return e;
    // Replaces whatever the caller's round held; classes without this session keep an empty entry.
    round = EmptyRound(name, classes);
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (SessionOfClass(classes[i], session))
            round.classes[i].ranges.emplace_back(classes[i].STARTSTOP(session, 1), classes[i].STARTSTOP(session, 2));
    return kf::Ok;
}

}  // namespace tourney
