// The rounds the by-round prints cover over every weight class at once. Classes on different
// formats name their sessions differently and number them differently ("Quarterfinals" is the
// 2nd session of one format and the 4th of another), so a round is gathered by its name: each
// class brings the bouts of its own sessions of that name, and no bout is printed under another
// class's round name.
#pragma once

#include "core/app/app.h"

#include <string>
#include <utility>
#include <vector>

namespace tourney {

// One weight class's part of a round: the first and last match of each of its sessions in it
// (none when its format has no such session).
struct ClassRound {
    std::string cls;
    std::vector<std::pair<int, int>> ranges;

    bool holds(int match) const;
};

// A round under its name, with every weight class in the text order of its class name.
struct NamedRound {
    std::string name;
    std::vector<ClassRound> classes;
};

// Every round of every weight class in use, in the order of the first session that bears each
// name; the classes are read through WT:WEIGHTKEY (Weights open, its buffer left on the last
// class). Returns the keyed-file code of a failed read, kf::Ok otherwise.
int RoundsOfEveryClass(core::App& app, std::vector<NamedRound>& rounds);

// Session `session` of every weight class under the name `name`: one round of the list a
// single class's sessions were listed from.
int SessionOfEveryClass(core::App& app, int session, const std::string& name, NamedRound& round);

}  // namespace tourney
