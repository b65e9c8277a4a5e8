// The weight classes one action has read, each decoded once. A team's slots and a run of bouts
// change class from record to record, and a Weights record with its format tables is costly to
// read again and again. The classes are kept only while an action holds CachedWeightClasses
// (core/lookups/shared_lookups.h) and are dropped when it ends, when this program writes the
// Weights file or rolls a write back, and when the file is another one, so what other stations
// write is seen at the next action. Beside them, what the action found of each session's bye
// slots (whether its winners earn bye points), kept on the same terms over the slots file.
#pragma once

#include "core/records/weights_layout.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace core {

struct WeightClassCache {
    int holders = 0;
    std::filesystem::path file;            // the Weights file the classes were read from
    unsigned long long fileChanges = 0;    // its change count when they were read
    std::map<std::string, records::Weights> classes;  // by the class name in upper case

    std::filesystem::path slotsFile;       // the slots file the sessions were counted in
    unsigned long long slotsChanges = 0;   // its change count then
    std::map<std::pair<std::string, int>, bool> sessionByePoints;  // by class (upper case) and session
};

}  // namespace core
